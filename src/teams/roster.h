// Roster reader for game set-up: a team's starting-pitcher entries (with the
// numbers the engine receives) and its lineup entries, as the options dialog lists them.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace runqlx {

// Where each figure of a pitcher entry ends (one past its last character),
// named by its caption in the pitcher boxes' heading: won-lost, earned run
// average, strikeouts, innings, games started, WHIP.
struct EntryField {
    const char* caption;
    std::size_t end;
};
const std::array<EntryField, 6>& pitcherEntryFields();

// The length of every pitcher entry.
inline constexpr std::size_t kPitcherEntryLength = 51;

struct Roster {
    std::string path;                   // DAT directory + separator + team + ".dat"
    std::vector<std::string> pitchers;  // pitcher entries, one text line each
    std::vector<int> pitcherNumbers;    // the number of each entry (line index - 10), as the engine receives it
    std::vector<std::string> batters;   // lineup entries
    // The messages the reader would show, in order; the caller shows them only
    // when "Show Detailed Error Messages" is checked.
    std::vector<std::string> messages;
};

// Reads DAT directory + "/" + team + ".dat" (the file name matched without
// regard to case). An empty team gives an empty roster.
Roster readRoster(const std::string& datDirectory, const std::string& team);

// Reads the team file at `path` (a file that cannot be read lists nothing and
// gives one "--No data in line--" message).
Roster readRosterFile(const std::string& path);

// The roster of a file's lines; `path` is the name the messages show.
Roster rosterFromLines(const std::vector<std::string>& lines, const std::string& path);

}  // namespace runqlx
