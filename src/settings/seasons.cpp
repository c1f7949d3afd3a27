#include "settings/seasons.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

bool isSeasonFile(const SettingsReader& file)
{
    for (const char* section : {"Options", "Misc Options", "Schedule Options", "Stat File Options"})
        if (file.hasSection(section))
            return true;
    return false;
}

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
                std::string* engineBaseName, std::string* problem)
{
    const std::string path = joinPath(folder, name);
    auto refuse = [problem](std::string why) {
        if (problem)
            *problem = std::move(why);
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return refuse("The season file " + path + " does not exist.\nNo season was loaded.");
    const SettingsReader file(path);
    if (S_ISDIR(st.st_mode))
        return refuse("The season file " + path + " cannot be read.\n" + systemErrorText(EISDIR));
    if (!file.readProblem().empty())
        return refuse("The season file " + path + " cannot be read.\n" + file.readProblem());
    // A season file holds at least one of its sections; anything else is
    // some other file, whose every key would load as missing.
    if (!isSeasonFile(file))
        return refuse("The file " + path + " is not a season file.\nIt holds none of the sections [Options], " +
                      "[Misc Options], [Schedule Options] and [Stat File Options]; no season was loaded.");
    readOptions(OptionRead::SeasonLoad, file, o, lists, engineBaseName);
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
    std::string problem;
    if (!loadSeason(candidate, folder, name, lists, engineBaseName, &problem)) {
        platform.showMessage(problem, MessageIcon::Warning);
        return false;
    }
    o = candidate;
    if (loadedPath)
        *loadedPath = joinPath(folder, name);
    return true;
}

}  // namespace runqlx
