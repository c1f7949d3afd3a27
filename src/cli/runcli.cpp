// runqlx-cli commands of this subsystem: "cmdline".
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "cli/commands.h"
#include "common/codepage.h"
#include "common/paths.h"
#include "platform/enginefolder.h"
#include "platform/enginelaunch.h"
#include "platform/wineconsole.h"
#include "run/enginecommandline.h"
#include "run/optionform.h"
#include "run/runflow.h"
#include "settings/optionsstore.h"

namespace runqlx::cli {

namespace {

// What "Run QLX" would start after the options dialog had been opened for the
// saved option type and closed with "OK" unchanged. Nothing is written: no
// option type, no command file, no cleared statistical file, no link for a
// folder with a blank. What the window would refuse is refused here too,
// with the window's message.
int runCmdline(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> args = arguments;
    const auto asReceived = std::find(args.begin(), args.end(), "--as-received");
    const bool received = asReceived != args.end();
    if (received)
        args.erase(asReceived);
    std::string home;
    if (const int rc = readHomeArgument("cmdline", args, err, home))
        return rc;
    RunOptions located;
    located.Location.HomeDirectory = home;
    const auto ini = readSettingsFile("cmdline", settingsPath(located), err);
    if (!ini)
        return kExitUsage;
    // The dialog's way: the main window's record as start-up reads it, then
    // the form opened on dizaze.ini with its engine version, as the dialog opens.
    const RunOptions main = startupRecord(home, *ini);
    OptionForm form;
    form.open(FormSource{main, main.Options.QLXVersion}, OptionsVariant::Dialog, &*ini);
    const RunOptions& o = form.values();
    const std::string engine = engineForVersion(o.Options.QLXVersion, kDefaultEngine);
    const std::vector<std::string> messages = form.takeRosterMessages();
    for (const auto& message : messages)
        err << message << "\n";
    // "OK" refuses these, and "Run QLX" would run nothing.
    if (const std::string problem = confirmProblem(o); !problem.empty()) {
        err << problem << "\n";
        return kExitInputErrors;
    }
    const PitcherRows pitchers = form.selectedPitchers();
    // Folders in the form of the engine that would run (a Windows engine
    // under wine gets their Windows forms), without making any link.
    const EngineFolderRules rules = userEngineRulesFor(engine, home);
    std::string switches;
    try {
        switches = buildEngineSwitches(o, o.Options.QLXVersion, pitchers, [&rules](const std::string& f) {
            return EngineFolder{engineFolderPath(f, rules, false), engineSeparator(rules)};
        });
    } catch (const EngineLineRefused& e) {
        err << e.what() << "\n";
        return kExitInputErrors;
    }
    // A folder longer than the engine takes is refused before the run, also
    // for an engine of this system.
    if (const std::string problem = engineFolderProblem({}, {switches}, home, &o); !problem.empty()) {
        err << problem << "\n";
        return kExitInputErrors;
    }
    // A file the line names that is not there is told after the line.
    const std::string missing = namedFileProblem(o);
    const int status = messages.empty() && missing.empty() ? kExitOk : kExitInputErrors;
    if (received) {
        const std::string command =
            engine + (o.StatFileOptions.UseCommandFile ? " /cmd:" + o.StatFileOptions.CommandFileName : switches);
        const UserEngineLaunch plan = planUserEngineLaunch(command, home, false);
        if (!plan.launch.found) {
            err << engineProblemMessage(plan.launch, home) << "\n";
            return kExitInputErrors;
        }
        // The bytes themselves: a Windows engine reads its command line and
        // its command file in its code page.
        auto asRead = [&plan](const std::string& text) {
            return plan.launch.viaWine ? fromUtf8(text, kWineAnsiCodePage) : text;
        };
        std::string bytes = asRead(receivedCommandLine(plan.launch, plan.wineRules.drives)) + "\n";
        if (o.StatFileOptions.UseCommandFile)
            bytes += asRead(switches) + "\n";
        out << bytes;
        if (!isValidUtf8(bytes))
            err << "(The engine reads these lines in code page 1252; they are not UTF-8.)\n";
    } else if (o.StatFileOptions.UseCommandFile) {
        out << switches << "\n";
        out << engine << " /cmd:" << o.StatFileOptions.CommandFileName << "\n";
    } else {
        out << engine << switches << "\n";
    }
    if (!missing.empty())
        err << missing << "\n";
    return status;
}

}  // namespace

std::vector<Command> runCommands()
{
    return {
        {"cmdline", "cmdline [--home DIR] [--as-received]",
         "Prints the engine command that \"Run QLX\" would start after the options dialog was opened\n"
         "for the saved option type and closed with \"OK\" unchanged: the options of dizaze.ini in\n"
         "DIR (default: the current folder) loaded as the dialog loads them, with its rules (a box\n"
         "that excludes another clears it as it loads), teams and rosters looked up in the DAT\n"
         "directory, the starting pitchers chosen by their saved positions, the engine of the\n"
         "saved \"QLX Version\".\n"
         "With \"Use Command File\" set it prints the line the command file would hold, then the\n"
         "command that would run. Nothing is written.\n"
         "Folders are given in the form of the engine that would run: blank-free for an engine\n"
         "of this system, the Windows form in plain ASCII for a Windows engine run through wine.\n"
         "With --as-received it prints instead what the engine would receive, after looking it\n"
         "up in DIR and on the PATH: a native engine's program and arguments (each argument as\n"
         "one word, quoted where a shell would need it), or the Windows command line a Windows\n"
         "engine reads (\"Through wine: \" and that line), then with \"Use Command File\" the\n"
         "line of the command file. A Windows engine receives them in its code page (1252),\n"
         "with its folders, working folder and program in plain ASCII: they are printed as\n"
         "those bytes, and a note on standard error says so when they are not UTF-8. An engine\n"
         "that would not start is told on standard error (exit 1).\n"
         "With \"Show Detailed Error Messages\" set, the rosters' messages are written to\n"
         "standard error (exit 1). A team, schedule or series file the line names that is not\n"
         "in the DAT directory (or a switch that names none) is told on standard error after\n"
         "the line (exit 1), as \"Run QLX\" refuses it. What the options dialog's \"OK\" or\n"
         "\"Run QLX\" refuses (\"Use Command File\" without a name, a statistic file folder\n"
         "that is not there or is longer than the engine takes, a name with a blank) prints\n"
         "no line: the same message goes to standard error (exit 1). A dizaze.ini that cannot\n"
         "be read (or a missing DIR) is told and exits 2; without a dizaze.ini every option\n"
         "takes its default.\n",
         runCmdline},
    };
}

}  // namespace runqlx::cli
