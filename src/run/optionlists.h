// The lists that the options dialog and wizard fill from the DAT directory:
// the teams to choose from, the schedule files and the series files.
#pragma once
#include <string>
#include <vector>

#include "settings/optionsstore.h"
#include "teams/catalogue.h"

namespace runqlx {

// One entry per *.dat file whose first line has at least two characters and
// begins with "*": the name without its last four characters, cut to eight.
// Unreadable files are left out.
std::vector<std::string> teamChoices(const std::string& datDirectory);
// The same for the *.dat files `datFiles` of the folder (as
// listFilesWithExtension lists them). When `scanned` is a scan of this folder
// and the folder has not changed since (folderUnchanged), the entries come
// from what the scan read; otherwise each file's first line is read.
std::vector<std::string> teamChoices(const std::string& datDirectory, const std::vector<std::string>& datFiles,
                                     const ScannedFolder* scanned);

// All three lists, from one listing of the folder: the team entries as
// teamChoices gives them with `scanned`, the full names (with extension) of
// the *.sch and *.ser files. While `scanned` is a scan of this folder that a
// watch has seen stay unchanged (ScannedFolder::watchedUnchanged), all three
// come from it without a look at the folder. readRosters is left empty
// (readRostersOnLoad in run/optionrosters.h adds the roster reading).
OptionsLists gatherOptionsLists(const std::string& datDirectory, const ScannedFolder* scanned = nullptr);

}  // namespace runqlx
