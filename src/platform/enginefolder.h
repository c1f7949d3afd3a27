// A folder named the way the engine will open it: for an engine built for
// this system a blank-free path (the engine's arguments are split at blanks);
// for a Windows engine under wine the folder's Windows form, in plain ASCII
// so that it survives the engine's single-byte code page. A folder whose
// name does not allow that is reached through a symbolic link with a plain
// name, kept where it lasts.
#pragma once
#include <string>
#include <vector>

#include "platform/enginelaunch.h"
#include "platform/wine.h"

namespace runqlx {

struct EngineFolderRules {
    bool windows = false;           // the engine is a Windows program run through wine
    std::vector<WineDrive> drives;  // the wine prefix's drives (Windows engine)
    std::string linkFolder;         // where links with plain names are kept
    std::string winePrefix;         // its drive_c holds the links when linkFolder has no plain Windows form
};

// The folder in the engine's form; a final separator is kept (as "\" in a
// Windows form). "" when the folder does not exist or no such form can be
// made. With `create` clear nothing is written (no link, no folder) and the
// form is given as it would be.
std::string engineFolderPath(const std::string& folder, const EngineFolderRules& rules, bool create);

// The folder under a path whose Windows form is plain ASCII, blanks allowed
// (for a working folder and a program's path, which are not split at
// blanks): the folder itself when its Windows form is, otherwise the path of
// a link with a plain name to it (made when `create`, as for
// engineFolderPath); "" when the folder does not exist or neither can be had.
std::string plainWindowsFolder(const std::string& folder, const EngineFolderRules& rules, bool create);

// A Windows engine's working folder and program in forms it can name in its
// code page: each given through plainWindowsFolder (a home folder named in
// another script runs the engine in a link with a plain name to it, and the
// program is started from there). Other launches are left as they are.
void placeWindowsEngine(EngineLaunch& launch, const EngineFolderRules& rules, bool create);

// The rules of the current user's environment: the link folder of
// blankfreepath.h and, for a Windows engine, the drives of the wine prefix
// ($WINEPREFIX or ~/.wine).
EngineFolderRules userEngineFolderRules(bool windows);

// The current user's PATH, as the engine and wine are looked up on it.
std::string userPathList();

// The engine run that `commandText` (the engine's name, then its arguments)
// makes for the current user: the engine found in `homeFolder` or on PATH,
// wine for a Windows engine, its folders in the form it opens (links made
// only when `makeLinks`, which also removes the links of folders that are
// gone), and the wine prefix's rules the Windows forms follow.
struct UserEngineLaunch {
    EngineLaunch launch;
    EngineFolderRules wineRules;
};
UserEngineLaunch planUserEngineLaunch(const std::string& commandText, const std::string& homeFolder, bool makeLinks);

// The folder rules of the engine `engineName` as the current user would run
// it: a Windows engine's when it would run through wine.
EngineFolderRules userEngineRulesFor(const std::string& engineName, const std::string& homeFolder);

// The separator the engine puts between folder and file ("\" for Windows).
inline char engineSeparator(const EngineFolderRules& rules)
{
    return rules.windows ? '\\' : '/';
}

}  // namespace runqlx
