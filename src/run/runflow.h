// The road from the menu to a finished engine run: opening the options for a
// team or schedule run, "Run QLX", "Continue" (a season) and "Load QLXB" (a
// command file). Each does its whole job before it returns; the engine is
// started through the platform, which waits for it.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/enginecommandline.h"
#include "run/optionseditor.h"
#include "settings/appstate.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kContinueSeasonTitle = "Load a season";

// What the engine's window adds to its heading when "Run QLX" starts the
// engine with no options set up since the program started.
inline constexpr const char* kNothingSetUpNote =
    "No run is set up yet, so the engine gets no switches: Options \xE2\x96\xB8 Team Options or Schedule Options "
    "sets one up.";

// The longest folder the engines take on their command line: they keep a
// folder, its separator and a file name of eight and three characters in a
// path of at most 259 characters (the Windows limit, less its terminator).
inline constexpr std::size_t kLongestEngineFolder = 259 - 1 - 12;

// What the engine command line as last built was built from, so that "Run
// QLX" checks it before the engine starts: the files it names are still
// there, and the starters chosen are still those of their team files.
struct BuiltLine {
    bool built = false;  // false: no options were set up since the program started
    RunOptions options;  // the option set the line was built from
    std::int32_t engineVersion = kStartupEngineVersion;
    PitcherRows starters;  // the starters' entries as their team files gave them
    std::string refusal;   // why the line could not be built ("" when it was)
};

// The pieces of the main window's state that a run reads and changes.
struct RunContext {
    Platform& platform;
    RunOptions& main;                        // the main record: home folder, engine version
    OptionsEditor& dialog;                   // the options dialog's editor
    OptionsEditor* wizard;                   // the wizard's editor, nullptr while there is none
    std::string& engineBaseName;             // the engine executable's base name
    EditorMode& editorMode;                  // Old (dialog) or New (wizard)
    std::string& engineCommandLine;          // the argument string as last built
    BuiltLine& builtLine;                    // what it was built from
    const ScannedFolder* scanned = nullptr;  // what the main window's last scan saw of its DAT folder
};

// The engine executable of the ticked engine version; `current` for a code
// outside 0..3 (the menu keeps what it had).
std::string engineForVersion(std::int32_t code, const std::string& current);

// Sets the working directory to the home folder, runs `command` there and
// waits, the engine's window heading its command with `note` when one is
// given. An engine that cannot be started is reported in a message box
// naming the program and the home folder. True when the engine was started.
bool startEngine(Platform& platform, const std::string& homeFolder, const std::string& command,
                 const std::string& note = {});

// What keeps a command from reaching the engine as meant, said to the user
// ("" when nothing does): a team-file folder (" /p:") or statistic file
// folder (" /pw:") switch with no folder after it, or with one the engine
// cannot reach (a folder since removed, a link since cleaned away). The
// switches are the words of `commandLines`; a " /cmd:NAME" among them stands
// for the words of the command file NAME.qlxb in `homeFolder`, which the
// engine reads instead. `options` (when given) names the statistic file
// folder the switch stands for.
std::string engineFolderProblem(Platform& platform, const std::vector<std::string>& commandLines,
                                const std::string& homeFolder, const RunOptions* options = nullptr);
// The same with `reachable` telling whether a folder as the engine gets it is
// there (empty: that is not asked). A folder longer than the engine takes
// (kLongestEngineFolder) is refused too.
std::string engineFolderProblem(const std::function<bool(const std::string&)>& reachable,
                                const std::vector<std::string>& commandLines, const std::string& homeFolder,
                                const RunOptions* options = nullptr);

// Why a run of `options` would name a file the engine cannot open: a team,
// schedule or series file that is not in the DAT folder (found without
// regard to case), or a switch that names no file at all. "" when every file
// the line names is there.
std::string namedFileProblem(const RunOptions& options);

// "Team Options" / "Schedule Options" with `optionType` "Team" or "Sch": reset,
// mode "old", the option type written to dizaze.ini at once, the editor shown,
// and on its close the command line built from its values (writing the
// command file when asked; a failed write throws CommandFileError, a name the
// line cannot carry EngineLineRefused, and "Run QLX" then refuses to run).
void openOptions(RunContext& context, const std::string& optionType);

// "Run QLX": the engine with the command line as last built (mode "old") or
// as built from the wizard's options (mode "new"). Before the engine starts,
// each starter is found again by name in his team's file as it is now (the
// line is built again when one moved; one who left is told and dropped), and
// a line that names a file that is not there, or that could not be built, is
// refused with the reason. With nothing set up since the program started the
// engine's window says how to set up a run. Afterwards, with "Clear All
// Options After Running QLX" set and the engine started, the editor's options
// are reset and saved. True when an engine was started.
bool runQlx(RunContext& context);

// "Continue": a season chosen in the DAT directory is loaded into the dialog's
// options, the command line built and the engine run; the DAT directory is
// restored afterwards. Returns the statistic file whose recap is to be shown
// (nothing when the dialog was cancelled or its file-name part is empty).
std::optional<std::string> continueSeason(RunContext& context);

// "Reset Options" (and with `save` "Reset && Save Options"): the option set
// of the current mode ("old": the dialog's, "new": the wizard's) goes back to
// its reset values, and with `save` is saved in that editor's variant.
void resetOptionSet(RunContext& context, bool save);

// "Load QLXB": a chosen command file is copied to the home folder as NAME.bak
// and NAME.qlxb and the engine run with " /cmd:NAME". Only a file whose name
// ends in ".qlxb" is a command file, and its name must be one the engine's
// line can carry; anything else is refused before a byte is copied. A failed
// read or write throws CommandFileError and runs nothing. True when an
// engine was started.
bool loadAndRunCommandFile(RunContext& context);

}  // namespace runqlx
