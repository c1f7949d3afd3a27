// Made-up rows of the team statistics list for the chart's tests: a team's
// file name, league and division, and the cells a test cares about; every
// other count reads "10" and every other derived figure ".250".
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "charts/leaguefigures.h"

namespace runqlx::testing {

struct MadeUpTeam {
    MadeUpTeam(std::string file, std::string league = "A", std::string division = "E",
               std::map<std::string, std::string> figures = {})
        : file(std::move(file)), league(std::move(league)), division(std::move(division)), figures(std::move(figures))
    {
    }
    std::string file;
    std::string league;
    std::string division;
    std::map<std::string, std::string> figures;  // by chart key: {"SLG", ".412"}
};

inline StatsRow statsRow(const MadeUpTeam& team)
{
    StatsRow row;
    row[0] = team.file;
    row[1] = "2001";
    row[2] = team.league;
    row[3] = team.division;
    row[4] = " " + team.file.substr(0, team.file.find('.')) + " ";
    for (const ChartFigure& f : chartFigures()) {
        const auto given = team.figures.find(f.key);
        row[static_cast<size_t>(f.column)] = given != team.figures.end() ? given->second : f.derived ? ".250" : "10";
    }
    return row;
}

inline StatsTable statsTable(const std::vector<MadeUpTeam>& teams)
{
    StatsTable table;
    for (const auto& team : teams)
        table.add(statsRow(team));
    return table;
}

// The 28 statistics of a team whose file could not be read: all "0".
inline std::map<std::string, std::string> unreadFigures()
{
    std::map<std::string, std::string> all;
    // Made as a string of one '0': assigning the literal through operator[]
    // makes GCC 12 at -O3 warn of an overlapping copy that cannot happen.
    for (const ChartFigure& f : chartFigures())
        all.try_emplace(f.key, std::size_t{1}, '0');
    return all;
}

}  // namespace runqlx::testing
