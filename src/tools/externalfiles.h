// Handing the engine's files to the user's editor, and moving the program to
// another DAT directory: the Edit menu's commands, the "Edit" buttons beside
// the teams and "Change DAT File Directory".
#pragma once
#include <string>

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kNewDatFolderPrompt = "Select Your New QLX .DAT File Folder:";

// "Diamond.cfg File": the home folder's diamond.cfg in the text editor;
// "Could not open Diamond.cfg" when the editor cannot be started.
void editDiamondCfg(Platform& platform, const RunOptions& options);

// "dizaze.ini file": the settings file in the desktop's program for it;
// "Could not open dizaze.ini" when that cannot be started.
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

// "Team File Directory" / "Change DAT File Directory": the folder chooser;
// a chosen folder is written to dizaze.ini at once and becomes the DAT
// directory (true: the team lists are to be built anew); on cancel the DAT
// directory goes back to the one stored in dizaze.ini (false).
bool changeDatDirectory(Platform& platform, RunOptions& options);

}  // namespace runqlx
