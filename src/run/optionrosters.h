// Roster reading for the options load: the visiting and home teams' rosters,
// read when the load has selected the teams, so that the saved pitcher
// positions select entries of the pitcher lists.
#pragma once
#include <cstdint>
#include <string>

#include "settings/optionsstore.h"
#include "teams/roster.h"

namespace runqlx {

struct SideRosters {
    Roster visiting;
    Roster home;
};

// Makes `lists.readRosters` read both sides' rosters into `out` (visiting
// first) from the folder `datDirectory` holds at that moment: the options load
// has replaced the DAT directory from the file by then. Both references must
// outlive the load.
void readRostersOnLoad(OptionsLists& lists, const std::string& datDirectory, SideRosters& out);

// The pitcher entry at `position`, "" for -1 or a position outside the list.
std::string pitcherRowAt(const Roster& roster, std::int32_t position);

// The pitcher's name in an entry (after his number), without its trailing blanks.
std::string pitcherNameOf(const std::string& entry);

// Where the starter of entry `chosen` (at `position` when it was read) stands
// in `now`, the roster as his team file gives it now: found by his name, at
// the same place when he is still there; -1 when he is no longer listed.
std::int32_t findStarter(const Roster& now, const std::string& chosen, std::int32_t position);

// What the user is told when the starter of entry `chosen` left his team's file.
std::string starterGoneNotice(bool visiting, const std::string& team, const std::string& chosen);

}  // namespace runqlx
