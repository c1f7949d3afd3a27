#include "run/optionlists.h"

#include <cstdio>

#include "common/dirlist.h"
#include "common/paths.h"

namespace runqlx {

namespace {
// The first line of a file, read no further than needed.
bool firstLineIsTeamTitle(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[2];
    const size_t n = std::fread(buf, 1, 2, f);
    std::fclose(f);
    return n == 2 && buf[0] == '*' && buf[1] != '\r' && buf[1] != '\n';
}
}  // namespace

std::vector<std::string> teamChoices(const std::string& datDirectory)
{
    std::vector<std::string> out;
    for (const auto& e : listFilesWithExtension(datDirectory, ".dat")) {
        if (!firstLineIsTeamTitle(joinPath(datDirectory, e.name)))
            continue;
        std::string base = e.name.substr(0, e.name.size() - 4);
        if (base.size() > 8)
            base.resize(8);
        out.push_back(base);
    }
    return out;
}

std::vector<std::string> scheduleFileChoices(const std::string& datDirectory)
{
    std::vector<std::string> out;
    for (const auto& e : listFilesWithExtension(datDirectory, ".sch"))
        out.push_back(e.name);
    return out;
}

std::vector<std::string> seriesFileChoices(const std::string& datDirectory)
{
    std::vector<std::string> out;
    for (const auto& e : listFilesWithExtension(datDirectory, ".ser"))
        out.push_back(e.name);
    return out;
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
