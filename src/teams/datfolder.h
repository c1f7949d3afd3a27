// Moving the program to another DAT directory: "Team File Directory" and the
// options dialog's "Change DAT File Directory".
#pragma once

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

inline constexpr const char* kNewDatFolderPrompt = "Select Your New QLX .DAT File Folder:";

// The folder chooser, opening on the DAT directory dizaze.ini holds; a chosen
// folder is written to dizaze.ini at once and becomes the DAT directory (true:
// the team lists are to be built anew); on cancel the DAT directory goes back
// to the one stored in dizaze.ini (false).
bool changeDatDirectory(Platform& platform, RunOptions& options);

}  // namespace runqlx
