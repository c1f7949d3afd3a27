// runqlx-cli commands for the settings file: "settings", "ini get", "ini set".
#include <iostream>

#include "cli/commands.h"
#include "common/paths.h"
#include "run/optionform.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx::cli {

namespace {

int runSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string home;
    if (const int rc = readHomeArgument("settings", args, err, home))
        return rc;
    RunOptions located;
    located.Location.HomeDirectory = home;
    const auto f = readSettingsFile("settings", settingsPath(located), err);
    if (!f)
        return kExitUsage;
    // The program preferences as start-up reads them (without rewriting the
    // home folder), then the run options as the options dialog opens on
    // them: the same form, the same lists and rules, the same engine.
    const RunOptions main = startupRecord(home, *f);
    OptionForm form;
    form.open(FormSource{main, main.Options.QLXVersion}, OptionsVariant::Dialog, &*f);
    for (const auto& [name, value] : describeOptions(form.values()))
        out << name << "=" << value << "\n";
    return kExitOk;
}

int runIni(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 4 && args[0] == "get") {
        const InputFile in = readInputFile(args[1]);
        if (!in.bytes) {
            err << "ini: cannot read " << args[1] << ": " << in.reason << "\n";
            return kExitUsage;
        }
        std::string value;
        if (!lookupProfileValue(*in.bytes, args[2], args[3], value)) {
            err << "ini: no key '" << args[3] << "' in section '" << args[2] << "' of " << args[1] << "\n";
            return kExitInputErrors;
        }
        out << value << "\n";
        return kExitOk;
    }
    if (args.size() == 5 && args[0] == "set") {
        // A refusal (a text the file cannot hold, a file or folder that cannot
        // be written) is thrown to the command runner, which exits 2.
        SettingsFile(args[1]).writeString(args[2], args[3], args[4]);
        return kExitOk;
    }
    err << "Usage: runqlx-cli ini get FILE SECTION KEY | ini set FILE SECTION KEY VALUE\n";
    return kExitUsage;
}

}  // namespace

std::vector<Command> settingsCommands()
{
    return {
        {"settings", "settings [--home DIR]",
         "Prints every run option as the options dialog opens on DIR/dizaze.ini\n"
         "(default: the current folder), one Group.Field=value line each: team,\n"
         "schedule and series names looked up in the DAT directory's files (kept as\n"
         "they are while it cannot be listed), the N/Y/C values within what the\n"
         "saved engine version takes, the starters within their teams' pitcher lists.\n"
         "Without a dizaze.ini every option takes its default, as the program starts;\n"
         "a dizaze.ini that cannot be read (or a missing DIR) is told and exits 2.\n",
         runSettings},
        {"ini", "ini get FILE SECTION KEY | ini set FILE SECTION KEY VALUE",
         "Reads or writes one key of a profile file (dizaze.ini, a season file) with\n"
         "the program's own rules: names without regard to case, values cut to 2047\n"
         "characters, every other byte of the file kept.\n"
         "'get' prints the value; a key that is absent is told (\"no key ...\") and\n"
         "exits 1; a file that is missing or cannot be read is told with the system's\n"
         "reason and exits 2.\n"
         "'set' creates the file when it is missing. When the file cannot be written it\n"
         "prints \"Unable to write to FILE\", and when a section, key or value cannot be\n"
         "stored in a profile file it says why; both exit 2.\n",
         runIni},
    };
}

}  // namespace runqlx::cli
