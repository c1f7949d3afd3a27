// The main window's run-time state: the main option record (folders and
// preferences), the engine executable, the options-editor mode and the engine
// command line as last built. Plain data, shared with the windows it hosts.
#pragma once
#include <string>

#include "settings/runoptions.h"

namespace runqlx {

// Which option set the next run uses: the options dialog's ("old") or the
// wizard's ("new"). Unset until the main window is first shown; a run then
// does nothing.
enum class EditorMode { Unset, Old, New };

struct AppState {
    RunOptions options;
    std::string engineBaseName = kDefaultEngine;
    // "Show Detailed Error Messages" as read at start-up; the catalogue scan uses it.
    bool showDetailedErrorMessages = true;
    EditorMode editorMode = EditorMode::Unset;
    // The engine's argument string as last built.
    std::string engineCommandLine;
};

}  // namespace runqlx
