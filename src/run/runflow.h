// The road from the menu to a finished engine run: opening the options for a
// team or schedule run, "Run QLX", "Continue" (a season) and "Load QLXB" (a
// command file). Each does its whole job before it returns; the engine is
// started through the platform, which waits for it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/optionseditor.h"
#include "settings/appstate.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kContinueSeasonTitle = "Load a season";

// The pieces of the main window's state that a run reads and changes.
struct RunContext {
    Platform& platform;
    RunOptions& main;                // the main record: home folder, engine version
    OptionsEditor& dialog;           // the options dialog's editor
    OptionsEditor* wizard;           // the wizard's editor, nullptr while there is none
    std::string& engineBaseName;     // the engine executable's base name
    EditorMode& editorMode;          // Old (dialog) or New (wizard)
    std::string& engineCommandLine;  // the argument string as last built
};

// The engine executable of the ticked engine version; `current` for a code
// outside 0..3 (the menu keeps what it had).
std::string engineForVersion(std::int32_t code, const std::string& current);

// Sets the working directory to the home folder, runs `command` there and
// waits. An engine that cannot be started is reported in a message box naming
// the program and the home folder. True when the engine was started.
bool startEngine(Platform& platform, const std::string& homeFolder, const std::string& command);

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

// "Team Options" / "Schedule Options" with `optionType` "Team" or "Sch": reset,
// mode "old", the option type written to dizaze.ini at once, the editor shown,
// and on its close the command line built from its values (writing the
// command file when asked; a failed write throws CommandFileError).
void openOptions(RunContext& context, const std::string& optionType);

// "Run QLX": the engine with the command line as last built (mode "old") or
// as built from the wizard's options (mode "new"); afterwards, with "Clear All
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
// and NAME.qlxb and the engine run with " /cmd:NAME". A failed read or write
// throws CommandFileError and runs nothing. True when an engine was started.
bool loadAndRunCommandFile(RunContext& context);

}  // namespace runqlx
