// What the league chart plots its teams from: the figures of the team
// statistics list (every statistics column, by a name of its own), the teams
// of the list that have figures, their leagues and divisions, and a team's
// figures as numbers and as the list shows them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teams/catalogue.h"
#include "teams/rowtable.h"

namespace runqlx {

using StatsTable = RowTable<kStatsListColumnCount>;

struct ChartFigure {
    const char* key;    // its name in the user's configuration ("SLG", "pBA")
    const char* label;  // as the chart's lists and axes show it ("SLG", "pitching BA")
    int column;         // its column in the statistics list
    bool derived;       // a figure formed from the sums (average or ratio form), not a count
};
inline constexpr std::size_t kChartFigureCount = 28;
// In the statistics list's column order: the batting figures, then the pitching figures.
const std::array<ChartFigure, kChartFigureCount>& chartFigures();
std::optional<std::size_t> chartFigureByKey(std::string_view key);

// Whether the list's row holds the team's figures: a team file that could not
// be read, or whose figures could not be formed (a math error), shows "0" in
// place of a figure, a text that the average and ratio forms never give
// (they give ".000" for nothing).
bool rowHasFigures(const StatsTable& rows, std::size_t row);

// The teams of a statistics list that the chart plots, in list order.
struct LeagueTeams {
    std::vector<std::size_t> rows;        // each team's row in the list
    std::vector<std::uint32_t> league;    // each team's index in `leagues`
    std::vector<std::uint32_t> division;  // each team's index in `divisions`
    std::vector<std::string> leagues;     // the league codes present, in text order ("" for none)
    std::vector<std::string> divisions;   // the division codes present, in text order ("" for none)
    std::size_t withoutFigures = 0;       // rows left out: no figures
    std::size_t size() const { return rows.size(); }
};
LeagueTeams leagueTeams(const StatsTable& rows);
// The index of each code among the distinct codes, which are put in
// `distinct` in text order (how LeagueTeams numbers leagues and divisions).
std::vector<std::uint32_t> indexCodes(const std::vector<std::string_view>& codes, std::vector<std::string>& distinct);

// Each team's value of a figure, as the list's numeric sort reads the cell.
std::vector<double> figureValues(const StatsTable& rows, const LeagueTeams& teams, std::size_t figure);

// "League A", "no league"; "Division E", "no division".
std::string leagueCaption(const std::string& code);
std::string divisionCaption(const std::string& code);

// The team as a point is named beside it: the file name without its extension.
std::string teamShortName(const StatsTable& rows, std::size_t row);
// What hovering over a team shows: its label (the file name when it has
// none) with the file name, then each figure as the list shows it.
std::string teamCaption(const StatsTable& rows, std::size_t row, const std::vector<std::size_t>& figures);

// "2 teams not shown: no figures"; "" when every team is shown.
std::string notShownText(std::size_t withoutFigures);

}  // namespace runqlx
