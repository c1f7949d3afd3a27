#include "schedule/statfiles.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/paths.h"
#include "settings/optionsstore.h"

namespace runqlx {

namespace {

// True when something other than a regular file has that name: opening a
// named pipe would wait for its other end and hang the program, and a folder
// can be opened for reading on some systems.
bool isSpecialFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Rewrites an existing, readable file as an empty one; anything else is skipped.
void emptyIfReadable(const std::string& path) noexcept
{
    if (!fileExists(path))
        return;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return;
    std::fclose(f);
    if (std::FILE* w = std::fopen(path.c_str(), "wb"))
        std::fclose(w);
}

// Writes an empty file, creating it when missing; failures are ignored.
void writeEmpty(const std::string& path) noexcept
{
    if (isSpecialFile(path))
        return;
    if (std::FILE* w = std::fopen(path.c_str(), "wb"))
        std::fclose(w);
}

}  // namespace

std::string statisticsFolder(const RunOptions& o)
{
    // The folder of the statistic file base, where the recap and the results
    // file are read from (and where the engine writes them): the stats folder
    // when one is given, otherwise the DAT directory.
    return statisticFileFolder(o) + kPathSeparator;
}

void clearStatisticalFiles(const RunOptions& o) noexcept
{
    try {
        const auto& f = o.StatFileOptions;
        const std::string folder = statisticsFolder(o);
        if (f.ClearStatsFile)
            for (const char* ext : kStatisticsExtensions)
                emptyIfReadable(folder + f.StatsFile + ext);
        if (f.ClearBoxScoreFile)
            writeEmpty(folder + f.BoxScoreFile);
        if (f.ClearScoreCardFile)
            writeEmpty(folder + f.ScoreCardFile);
        if (f.ClearStarBoxFile)
            writeEmpty(folder + f.StarBoxFile);
    } catch (...) {
        // Clearing never reports: only a failed allocation can land here.
    }
}

std::string chooseStatisticsFolder(Platform& platform, const std::string& startFolder)
{
    const auto chosen = platform.chooseFolder(kStatisticsFolderPrompt, startFolder);
    return chosen ? *chosen : std::string();
}

FolderCreation createStatisticsFolder(const std::string& pathField)
{
    if (pathField.empty())
        return {false, kNoStatisticsFolderMessage};
    const std::string path = endsWithSeparator(pathField) ? pathField : pathField + kPathSeparator;
    if (::mkdir(path.c_str(), 0777) == 0)
        return {true, "Created Directory:  " + path};
    return {false, "Error!  Directory NOT Created"};
}

}  // namespace runqlx
