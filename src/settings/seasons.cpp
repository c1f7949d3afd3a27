#include "settings/seasons.h"

#include "common/paths.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {
FileDialogRequest seasonDialog(const RunOptions& o, const std::string& title)
{
    return FileDialogRequest{title, kSeasonFilter, "ssn", o.Location.DATDirectory, "Untitled"};
}
}  // namespace

void saveSeason(RunOptions& o, const std::string& folder, const std::string& name)
{
    computeStatisticFile(o);
    writeOptions(OptionWrite::SeasonSave, SettingsFile(joinPath(folder, name)), o);
}

bool loadSeason(RunOptions& o, const std::string& folder, const std::string& name, const OptionsLists& lists,
                std::string* engineBaseName)
{
    const std::string path = joinPath(folder, name);
    if (!fileExists(path))
        return false;
    readOptions(OptionRead::SeasonLoad, SettingsReader(path), o, lists, engineBaseName);
    return true;
}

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
    if (!loadSeason(candidate, folder, name, lists, engineBaseName)) {
        platform.showMessage("The season file " + joinPath(folder, name) + " does not exist.\nNo season was loaded.",
                             MessageIcon::Warning);
        return false;
    }
    o = candidate;
    if (loadedPath)
        *loadedPath = joinPath(folder, name);
    return true;
}

}  // namespace runqlx
