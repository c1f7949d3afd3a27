// Season files (.ssn in the DAT directory): the options of a league's season,
// saved and loaded in the profile format of dizaze.ini, and the two commands
// that pick the file through the season dialogs.
#pragma once
#include <string>

#include "platform/platform.h"
#include "settings/optionsstore.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kSeasonFilter = "QLX Season Files|*.ssn";
inline constexpr const char* kSaveSeasonTitle = "SaveSseason Configuration";
inline constexpr const char* kLoadSeasonTitle = "Load Season";

// Writes folder/name from the options (recomputing StatisticFile first).
void saveSeason(RunOptions& options, const std::string& folder, const std::string& name);

// Reads folder/name into the options. `engineBaseName` follows a version code
// in 0..3; a code outside it changes neither QLXVersion's menu nor the name.
// Returns false, and changes nothing, when the file is missing, cannot be
// read, or is not a season file (it holds none of a season's sections);
// `problem` (when given) then receives what to tell the user: what is wrong
// on the first line, the cause on the next.
bool loadSeason(RunOptions& options, const std::string& folder, const std::string& name, const OptionsLists& lists,
                std::string* engineBaseName, std::string* problem = nullptr);

// The "Save Season" button: the save dialog in the DAT directory, then the
// save where the user chose (a bare name: in the DAT directory). True when a
// season was saved.
bool saveSeasonCommand(Platform& platform, RunOptions& options);
// The "Load Season" button (and "Continue" with its own title): the open dialog,
// then the load of the file chosen, wherever it lies. A choice that names no
// file is refused with a message and loads nothing. True when a season was
// loaded; `loadedPath` (when given) then receives the file's path.
bool loadSeasonCommand(Platform& platform, RunOptions& options, const OptionsLists& lists, std::string* engineBaseName,
                       const std::string& title = kLoadSeasonTitle, std::string* loadedPath = nullptr);

}  // namespace runqlx
