/*
 * Installs a roster-reading callback into the options lists and offers helpers for pitcher
 * entries: a row by position, the name cut from its fixed columns, and a saved starter found again
 * by name. The callback fills `out` and returns both sides' pitcher counts, visiting first.
 */
#include "run/optionrosters.h"

namespace runqlx {

void readRostersOnLoad(OptionsLists& lists, const std::string& datDirectory, SideRosters& out)
{
    // Addresses are captured, so the callback reads the folder string as it stands when called,
    // not when installed.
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
    // Both -1 and any position at or past the list's end give "".
    if (position < 0 || static_cast<size_t>(position) >= roster.pitchers.size())
        return {};
    return roster.pitchers[static_cast<size_t>(position)];
}

std::string pitcherNameOf(const std::string& entry)
{
    // " 7 " + the name's 18 characters + " " + the figures.
    std::string name = entry.size() > 3 ? entry.substr(3, 18) : std::string();
    // Only trailing blanks are cut; an entry of three characters or fewer, or an all-blank name,
    // gives "".
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

std::int32_t findStarter(const Roster& now, const std::string& chosen, std::int32_t position)
{
    const std::string name = pitcherNameOf(chosen);
    // An entry with no name matches nothing.
    if (name.empty())
        return -1;
    // The old position is tried first, so among duplicate names the same place is kept; otherwise
    // the first match wins.
    if (position >= 0 && static_cast<size_t>(position) < now.pitchers.size() &&
        pitcherNameOf(now.pitchers[static_cast<size_t>(position)]) == name)
        return position;
    for (size_t i = 0; i < now.pitchers.size(); ++i)
        if (pitcherNameOf(now.pitchers[i]) == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::string starterGoneNotice(bool visiting, const std::string& team, const std::string& chosen)
{
    const char* side = visiting ? "visiting" : "home";
    return "The " + std::string(side) + " starter " + pitcherNameOf(chosen) + " is no longer among the starters of " +
           team + ": its team file has changed.\nNo " + side + " starter is sent to the engine; choose one in the " +
           "team options.";
}

}  // namespace runqlx
