#include "run/optionlists.h"

#include "common/dirlist.h"
#include "common/paths.h"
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
    // A folder whose files can be opened by name but not listed: a name is
    // found as the engine finds it, by trying it.
    if (directoryExists(datDirectory) && !listingProblem(datDirectory).empty())
        lists.findUnlisted = [datDirectory](OptionList list, const std::string& name) -> std::string {
            const std::string suffix = list == OptionList::Teams ? ".dat" : "";
            std::string upper = name, lower = toLowerAscii(name);
            for (auto& c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            for (const std::string& candidate : {name, upper, lower})
                if (fileExists(joinPath(datDirectory, candidate + suffix)))
                    return candidate;
            return {};
        };
    return lists;
}

}  // namespace runqlx
