#include "run/seasoncommands.h"

#include "common/paths.h"
#include "common/textfile.h"
#include "run/optionlists.h"
#include "settings/seasons.h"

namespace runqlx {

namespace {

FileDialogRequest seasonDialog(const RunOptions& o, const std::string& title)
{
    return FileDialogRequest{title, kSeasonFilter, "ssn", o.Location.DATDirectory, "Untitled"};
}
}  // namespace

bool saveSeasonCommand(Platform& platform, RunOptions& o)
{
    const auto chosen = platform.saveFileName(seasonDialog(o, kSaveSeasonTitle));
    // Back to the home folder before the save, so that a refused write leaves
    // the working folder where the rest of the program expects it.
    setCurrentDirectory(o.Location.HomeDirectory);
    if (!chosen)
        return false;
    // The file goes where the user chose it, as "Load Season" reads the file
    // chosen (a bare name still means one in the DAT directory).
    o.Options.SeasonCode = fileNamePart(*chosen);
    const std::string folder =
        chosen->find(kPathSeparator) == std::string::npos ? o.Location.DATDirectory : folderPart(*chosen);
    saveSeason(o, folder.empty() ? std::string(1, kPathSeparator) : folder, o.Options.SeasonCode);
    return true;
}

bool loadSeasonCommand(Platform& platform, RunOptions& o, const OptionsLists& lists, std::string* engineBaseName,
                       const std::string& title, std::string* loadedPath)
{
    const auto chosen = platform.openFileName(seasonDialog(o, title));
    setCurrentDirectory(o.Location.HomeDirectory);
    if (!chosen)
        return false;
    // The file the user chose is the one loaded, also when it lies outside
    // the DAT directory (a bare name still means one in the DAT directory).
    const std::string name = fileNamePart(*chosen);
    const std::string folder =
        chosen->find(kPathSeparator) == std::string::npos ? o.Location.DATDirectory : folderPart(*chosen);
    RunOptions candidate = o;
    candidate.Options.SeasonCode = name;
    std::string problem;
    if (!loadSeason(candidate, folder, name, lists, engineBaseName, &problem)) {
        platform.showMessage(problem, MessageIcon::Warning);
        return false;
    }
    // A season that names another DAT directory has its schedule and series
    // there: the same file is read again against that folder's lists.
    if (candidate.Location.DATDirectory != o.Location.DATDirectory) {
        RunOptions again = o;
        again.Options.SeasonCode = name;
        if (loadSeason(again, folder, name, gatherOptionsLists(candidate.Location.DATDirectory), engineBaseName))
            candidate = std::move(again);
    }
    o = candidate;
    if (loadedPath)
        *loadedPath = joinPath(folder, name);
    return true;
}

}  // namespace runqlx
