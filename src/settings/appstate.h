// The main window's run-time state: the main option record (folders and
// preferences), the engine executable, the options-editor mode and the engine
// command line as last built. Plain data, shared with the windows it hosts.
#pragma once
#include <string>

#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kEditorModeOld = "old";
inline constexpr const char* kEditorModeNew = "new";

struct AppState {
    RunOptions options;
    std::string engineBaseName = kDefaultEngine;
    // "Show Detailed Error Messages" as read at start-up; the catalogue scan uses it.
    bool showDetailedErrorMessages = true;
    // "old": the options dialog's set runs next; "new": the wizard's.
    std::string editorMode;
    // The engine's argument string as last built.
    std::string engineCommandLine;
};

}  // namespace runqlx
