// The season buttons: "Save Season" and "Load Season" (and "Continue", which
// loads a season under its own title) pick the file through the platform's
// file dialogs, then save or load it.
#pragma once
#include <string>

#include "platform/platform.h"
#include "settings/optionsstore.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kSaveSeasonTitle = "SaveSseason Configuration";
inline constexpr const char* kLoadSeasonTitle = "Load Season";

// The "Save Season" button: the save dialog in the DAT directory, then the
// save where the user chose (a bare name: in the DAT directory). True when a
// season was saved.
bool saveSeasonCommand(Platform& platform, RunOptions& options);
// The "Load Season" button (and "Continue" with its own title): the open dialog,
// then the load of the file chosen, wherever it lies. Its schedule and series
// names are looked up in `lists`, or, when the season names another DAT
// directory, among that folder's files. A choice that names no file is
// refused with a message and loads nothing. True when a season was loaded;
// `loadedPath` (when given) then receives the file's path.
bool loadSeasonCommand(Platform& platform, RunOptions& options, const OptionsLists& lists, std::string* engineBaseName,
                       const std::string& title = kLoadSeasonTitle, std::string* loadedPath = nullptr);

}  // namespace runqlx
