#include "run/optionlists.h"

#include "common/dirlist.h"
#include "teams/datread.h"
#include "teams/teamfile.h"
#include "teams/totals.h"

namespace runqlx {

std::vector<std::string> teamChoices(const std::string& datDirectory)
{
    // The first two characters of each file tell a team file.
    const std::vector<std::string> names = listFilesWithExtension(datDirectory, ".dat");
    const std::vector<FileBytes> heads = readFiles(datDirectory, names, 2);
    std::vector<std::string> out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!heads[i].ok || !isTeamTitleLine(firstLine(heads[i].bytes)))
            continue;
        std::string base = names[i].substr(0, names[i].size() - 4);
        if (base.size() > 8)
            base.resize(8);
        out.push_back(base);
    }
    return out;
}

std::vector<std::string> scheduleFileChoices(const std::string& datDirectory)
{
    return listFilesWithExtension(datDirectory, ".sch");
}

std::vector<std::string> seriesFileChoices(const std::string& datDirectory)
{
    return listFilesWithExtension(datDirectory, ".ser");
}

OptionsLists gatherOptionsLists(const std::string& datDirectory)
{
    OptionsLists lists;
    lists.teams = teamChoices(datDirectory);
    lists.scheduleFiles = scheduleFileChoices(datDirectory);
    lists.seriesFiles = seriesFileChoices(datDirectory);
    return lists;
}

}  // namespace runqlx
