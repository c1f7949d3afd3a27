// Builds schedule-file day records for tests: 2 unread columns, the date,
// fifteen 28-character gameSlots.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace runqlx::schedtest {

struct Slot {
    Slot(std::string v, std::string h, std::string s = "")
        : visitor(std::move(v)), home(std::move(h)), switches(std::move(s))
    {
    }
    std::string visitor;   // padded to 8
    std::string home;      // padded to 8
    std::string switches;  // padded to 12
};

inline std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// A 430-character day record.
inline std::string dayRecord(const std::string& date, const std::vector<Slot>& gameSlots,
                             const std::string& lead = "  ")
{
    std::string r = padded(lead, 2) + padded(date, 8);
    for (std::size_t k = 0; k < 15; ++k) {
        if (k < gameSlots.size())
            r += padded(gameSlots[k].visitor, 8) + padded(gameSlots[k].home, 8) + padded(gameSlots[k].switches, 12);
        else
            r += std::string(28, ' ');
    }
    return r;
}

// A day of `games` games between made-up teams, all gameSlots filled in order.
// The names are appended to their letter: "V" + std::to_string(k) inserts in
// front, which GCC 12 misreads at -O2 and above as an overlapping memcpy (-Wrestrict).
inline std::string fullDay(const std::string& date, std::size_t games = 15)
{
    std::vector<Slot> gameSlots;
    for (std::size_t k = 0; k < games; ++k)
        gameSlots.push_back(
            {std::string("V").append(std::to_string(k)), std::string("H").append(std::to_string(k)), "/vm:+ /hm:+ "});
    return dayRecord(date, gameSlots);
}

}  // namespace runqlx::schedtest
