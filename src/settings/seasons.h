// Season files (.ssn in the DAT directory): the options of a league's season,
// saved and loaded in the profile format of dizaze.ini.
#pragma once
#include <string>

#include "settings/optionsstore.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kSeasonFilter = "QLX Season Files|*.ssn";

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

}  // namespace runqlx
