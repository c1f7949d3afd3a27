// The lists that the options dialog and wizard fill from the DAT directory:
// the teams to choose from, the schedule files and the series files.
#pragma once
#include <string>
#include <vector>

#include "settings/optionsstore.h"

namespace runqlx {

// One entry per *.dat file whose first line has at least two characters and
// begins with "*": the name without its last four characters, cut to eight.
// Unreadable files are left out.
std::vector<std::string> teamChoices(const std::string& datDirectory);
// Full names (with extension) of the *.sch and *.ser files.
std::vector<std::string> scheduleFileChoices(const std::string& datDirectory);
std::vector<std::string> seriesFileChoices(const std::string& datDirectory);

// All three lists; readRosters is left empty (readRostersOnLoad in
// run/optionrosters.h adds the roster reading).
OptionsLists gatherOptionsLists(const std::string& datDirectory);

}  // namespace runqlx
