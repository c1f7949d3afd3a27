// Handing the engine's files to the user's editor: the Edit menu's commands
// and the "Edit" buttons beside the teams.
#pragma once
#include <string>

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

// "Diamond.cfg File": the home folder's diamond.cfg in the text editor;
// "Could not open Diamond.cfg" when the editor cannot be started.
void editDiamondCfg(Platform& platform, const RunOptions& options);

// "dizaze.ini file": the settings file in the desktop's program for it;
// "Could not open dizaze.ini" when that cannot be started, and on the next
// line why (the file is missing, no program could be started).
void editSettingsFile(Platform& platform, const RunOptions& options);

// "Teams" (and a double-click in a team list): the DAT directory's file of
// that name in the text editor. With no file name the editor opens alone and
// nothing is said when it cannot; a file that does not exist opens the
// editor alone as well. "Could not find " + the path when the editor cannot
// be started for a file.
void editTeamFile(Platform& platform, const std::string& datDirectory, const std::string& fileName);

// "Edit" beside a team: the team's .dat file of the DAT directory; nothing
// when no team is chosen; "Could not find " + the path on failure.
void editTeam(Platform& platform, const std::string& datDirectory, const std::string& teamName);

}  // namespace runqlx
