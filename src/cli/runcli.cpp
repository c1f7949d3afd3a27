// runqlx-cli commands of this subsystem: "cmdline".
#include <iostream>

#include "cli/commands.h"
#include "common/paths.h"
#include "platform/blankfreepath.h"
#include "run/enginecommandline.h"
#include "run/runflow.h"
#include "run/savedoptionseditor.h"
#include "settings/optionreset.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx::cli {

namespace {

// What "Run QLX" would start after the options dialog had been opened for the
// saved option type and closed at once. Nothing is written: no option type, no
// command file, no link for the stats folder.
int runCmdline(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string home;
    if (const int rc = readHomeArgument("cmdline", args, err, home))
        return rc;
    RunOptions o;
    o.Location.HomeDirectory = home;
    if (const int rc = checkSettingsFile("cmdline", settingsPath(o), err))
        return rc;
    const SettingsReader ini(settingsPath(o));
    o.Location.DATDirectory = ini.readString("Location", "DAT Directory", "");
    o.Options.QLXVersion = ini.readInteger("Options", "QLX Version", 1);
    const std::string engine = engineForVersion(o.Options.QLXVersion, kDefaultEngine);

    resetOptions(o);
    o.Options.OptionType = ini.readString("Options", "Option Type", kOptionTypeTeam);
    const SideRosters rosters = loadSavedOptions(o);
    bool told = false;
    if (o.Options.ShowDetailedErrorMessages)
        for (const Roster* r : {&rosters.visiting, &rosters.home})
            for (const auto& message : r->messages) {
                err << message << "\n";
                told = true;
            }

    const PitcherRows pitchers{pitcherRowAt(rosters.visiting, o.TeamOptions.VisitingPitcher),
                               pitcherRowAt(rosters.home, o.TeamOptions.HomePitcher)};
    const std::string switches = buildEngineSwitches(
        o, o.Options.QLXVersion, pitchers, [](const std::string& f) { return blankFreePathForUser(f, false); });
    if (o.StatFileOptions.UseCommandFile) {
        out << switches << "\n";
        out << engine << " /cmd:" << o.StatFileOptions.CommandFileName << "\n";
    } else {
        out << engine << switches << "\n";
    }
    return told ? kExitInputErrors : kExitOk;
}

}  // namespace

std::vector<Command> runCommands()
{
    return {
        {"cmdline", "cmdline [--home DIR]",
         "Prints the engine command that \"Run QLX\" would start after the options dialog was opened\n"
         "for the saved option type and closed at once: the options of dizaze.ini in DIR (default:\n"
         "the current folder), teams and rosters looked up in the DAT directory, the starting\n"
         "pitchers chosen by their saved positions, the engine of the saved \"QLX Version\".\n"
         "With \"Use Command File\" set it prints the line the command file would hold, then the\n"
         "command that would run. Nothing is written.\n"
         "With \"Show Detailed Error Messages\" set, the rosters' messages are written to\n"
         "standard error (exit 1). A dizaze.ini that cannot be read (or a missing DIR) is\n"
         "told and exits 2; without a dizaze.ini every option takes its default.\n",
         runCmdline},
    };
}

}  // namespace runqlx::cli
