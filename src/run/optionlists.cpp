#include "run/optionlists.h"

#include "common/asciicase.h"
#include "common/dirlist.h"
#include "common/paths.h"
#include "teams/datread.h"
#include "teams/teamfile.h"
#include "teams/totals.h"

namespace runqlx {

namespace {

// The name without its last four characters (".dat"), cut to eight.
std::string teamEntry(const std::string& fileName)
{
    std::string base = fileName.substr(0, fileName.size() - 4);
    if (base.size() > 8)
        base.resize(8);
    return base;
}

}  // namespace

std::vector<std::string> teamChoices(const std::string& datDirectory)
{
    return teamChoices(datDirectory, listFilesWithExtension(datDirectory, ".dat"), nullptr);
}

std::vector<std::string> teamChoices(const std::string& datDirectory, const std::vector<std::string>& datFiles,
                                     const ScannedFolder* scanned)
{
    std::vector<std::string> out;
    if (scanned && scanned->datDirectory == datDirectory && folderUnchanged(*scanned, datFiles)) {
        for (const ScannedFile& file : scanned->files)
            if (file.teamFile)
                out.push_back(teamEntry(file.name));
        return out;
    }
    // The first two characters of each file tell a team file.
    const std::vector<FileBytes> heads = readFiles(datDirectory, datFiles, 2);
    for (size_t i = 0; i < datFiles.size(); ++i)
        if (heads[i].ok && isTeamTitleLine(firstLine(heads[i].bytes)))
            out.push_back(teamEntry(datFiles[i]));
    return out;
}

OptionsLists gatherOptionsLists(const std::string& datDirectory, const ScannedFolder* scanned)
{
    // A scan of this folder that a watch has seen stay as it was: its record
    // is the folder, with no listing and no look at any file. A record of
    // nothing listed goes the long way, which asks why.
    if (scanned && scanned->watchedUnchanged && scanned->datDirectory == datDirectory &&
        !(scanned->files.empty() && scanned->scheduleFiles.empty() && scanned->seriesFiles.empty())) {
        OptionsLists lists;
        for (const ScannedFile& file : scanned->files)
            if (file.teamFile)
                lists.teams.push_back(teamEntry(file.name));
        lists.scheduleFiles = scanned->scheduleFiles;
        lists.seriesFiles = scanned->seriesFiles;
        return lists;
    }
    std::vector<std::vector<std::string>> listed = listFilesWithExtensions(datDirectory, {".dat", ".sch", ".ser"});
    // A folder that lists any file can be listed; only an empty result asks why.
    const bool nothingListed = listed[0].empty() && listed[1].empty() && listed[2].empty();
    OptionsLists lists;
    lists.teams = teamChoices(datDirectory, listed[0], scanned);
    lists.scheduleFiles = std::move(listed[1]);
    lists.seriesFiles = std::move(listed[2]);
    // A folder whose files can be opened by name but not listed: a name is
    // found as the engine finds it, by trying it.
    if (nothingListed && directoryExists(datDirectory) && !listingProblem(datDirectory).empty())
        lists.findUnlisted = [datDirectory](OptionList list, const std::string& name) -> std::string {
            const std::string suffix = list == OptionList::Teams ? ".dat" : "";
            for (const std::string& candidate : {name, toUpperAscii(name), toLowerAscii(name)})
                if (fileExists(joinPath(datDirectory, candidate + suffix)))
                    return candidate;
            return {};
        };
    return lists;
}

}  // namespace runqlx
