#include "run/optionrosters.h"

namespace runqlx {

void readRostersOnLoad(OptionsLists& lists, const std::string& datDirectory, SideRosters& out)
{
    const std::string* folder = &datDirectory;
    SideRosters* rosters = &out;
    lists.readRosters = [folder, rosters](const std::string& visiting, const std::string& home) {
        rosters->visiting = readRoster(*folder, visiting);
        rosters->home = readRoster(*folder, home);
        return std::pair<int, int>(static_cast<int>(rosters->visiting.pitchers.size()),
                                   static_cast<int>(rosters->home.pitchers.size()));
    };
}

std::string pitcherRowAt(const Roster& roster, std::int32_t position)
{
    if (position < 0 || static_cast<size_t>(position) >= roster.pitchers.size())
        return {};
    return roster.pitchers[static_cast<size_t>(position)];
}

}  // namespace runqlx
