// runqlx-cli commands of this subsystem: "cmdline".
#include <iostream>

#include "cli/commands.h"
#include "platform/blankfreepath.h"
#include "run/enginecommandline.h"
#include "run/optionform.h"
#include "run/runflow.h"
#include "settings/optionsstore.h"

namespace runqlx::cli {

namespace {

// What "Run QLX" would start after the options dialog had been opened for the
// saved option type and closed with "OK" unchanged. Nothing is written: no
// option type, no command file, no cleared statistical file, no link for a
// folder with a blank.
int runCmdline(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string home;
    if (const int rc = readHomeArgument("cmdline", args, err, home))
        return rc;
    RunOptions located;
    located.Location.HomeDirectory = home;
    const auto ini = readSettingsFile("cmdline", settingsPath(located), err);
    if (!ini)
        return kExitUsage;
    // The dialog's way: a reset, the lists of the DAT directory, the saved
    // options loaded with the dialog's rules, the engine of "QLX Version".
    OptionForm form;
    loadSavedForm(form, home, *ini);
    const RunOptions& o = form.values();
    const std::string engine = engineForVersion(o.Options.QLXVersion, kDefaultEngine);
    const std::vector<std::string> messages = form.takeRosterMessages();
    for (const auto& message : messages)
        err << message << "\n";
    const PitcherRows pitchers = form.selectedPitchers();
    const std::string switches = buildEngineSwitches(
        o, o.Options.QLXVersion, pitchers, [](const std::string& f) { return blankFreePathForUser(f, false); });
    if (o.StatFileOptions.UseCommandFile) {
        out << switches << "\n";
        out << engine << " /cmd:" << o.StatFileOptions.CommandFileName << "\n";
    } else {
        out << engine << switches << "\n";
    }
    return messages.empty() ? kExitOk : kExitInputErrors;
}

}  // namespace

std::vector<Command> runCommands()
{
    return {
        {"cmdline", "cmdline [--home DIR]",
         "Prints the engine command that \"Run QLX\" would start after the options dialog was opened\n"
         "for the saved option type and closed with \"OK\" unchanged: the options of dizaze.ini in\n"
         "DIR (default: the current folder) loaded as the dialog loads them, with its rules (a box\n"
         "that excludes another clears it as it loads), teams and rosters looked up in the DAT\n"
         "directory, the starting pitchers chosen by their saved positions, the engine of the\n"
         "saved \"QLX Version\".\n"
         "With \"Use Command File\" set it prints the line the command file would hold, then the\n"
         "command that would run. Nothing is written.\n"
         "With \"Show Detailed Error Messages\" set, the rosters' messages are written to\n"
         "standard error (exit 1). A dizaze.ini that cannot be read (or a missing DIR) is\n"
         "told and exits 2; without a dizaze.ini every option takes its default.\n",
         runCmdline},
    };
}

}  // namespace runqlx::cli
