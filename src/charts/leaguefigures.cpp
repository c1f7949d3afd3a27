/*
 * Reads the chart's team figures out of the statistics list's rows. A fixed table ties each figure
 * key to a list column and marks the derived ones. leagueTeams keeps the rows whose derived
 * figures are not "0", counts the rest, and numbers their league and division codes by sorted
 * order. figureValues, teamShortName and teamCaption then read cells through those kept rows, and
 * notShownText words the count of rows left out.
 */
#include "charts/leaguefigures.h"

#include <algorithm>

#include "common/blanks.h"
#include "teams/teamlistrules.h"

namespace runqlx {

namespace {
// Columns read besides each figure's own; column 0, the team's file name, is read directly.
constexpr int kYearColumn = 1;
constexpr int kLeagueColumn = 2;
constexpr int kDivisionColumn = 3;
constexpr int kLabelColumn = 4;

}  // namespace

std::vector<std::uint32_t> indexCodes(const std::vector<std::string_view>& codes, std::vector<std::string>& distinct)
{
    // distinct becomes the sorted codes without repeats, and each code's number is its place
    // there: {"N", "A", "N"} gives {"A", "N"} and {1, 0, 1}.
    distinct.assign(codes.begin(), codes.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::uint32_t> index(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        index[i] =
            static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), codes[i]) - distinct.begin());
    return index;
}

const std::array<ChartFigure, kChartFigureCount>& chartFigures()
{
    // Each entry holds a key, a label, a list column and a derived flag; the 28 entries read
    // columns 5 to 32 in order.
    static const std::array<ChartFigure, kChartFigureCount> figures = {{
        {"AB", "AB", 5, false},
        {"H", "H", 6, false},
        {"BA", "BA", 7, true},
        {"2B", "2B", 8, false},
        {"3B", "3B", 9, false},
        {"HR", "HR", 10, false},
        {"HRP", "HRP", 11, true},
        {"TB", "TB", 12, false},
        {"SLG", "SLG", 13, true},
        {"ISO", "ISO", 14, true},
        {"BB", "BB", 15, false},
        {"SO", "SO", 16, false},
        {"RBI", "RBI", 17, false},
        {"SB", "SB", 18, false},
        {"CS", "CS", 19, false},
        {"SBP", "SBP", 20, true},
        {"INN", "INN", 21, false},
        {"pH", "pitching H", 22, false},
        {"p2B", "pitching 2B", 23, false},
        {"p3B", "pitching 3B", 24, false},
        {"pHR", "pitching HR", 25, false},
        {"pBB", "pitching BB", 26, false},
        {"pSO", "pitching SO", 27, false},
        {"pBA", "pitching BA", 28, true},
        {"WHIP", "WHIP", 29, true},
        {"W", "W", 30, false},
        {"L", "L", 31, false},
        {"S", "S", 32, false},
    }};
    return figures;
}

std::optional<std::size_t> chartFigureByKey(std::string_view key)
{
    const auto& figures = chartFigures();
    // A linear search by key; an unknown key, such as one from an older configuration entry, gives
    // nothing.
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (key == figures[i].key)
            return i;
    return std::nullopt;
}

bool rowHasFigures(const StatsTable& rows, std::size_t row)
{
    for (const ChartFigure& f : chartFigures())
        if (f.derived && rows.cell(row, static_cast<std::size_t>(f.column)) == "0")
            return false;
    return true;
}

LeagueTeams leagueTeams(const StatsTable& rows)
{
    LeagueTeams t;
    std::vector<std::string_view> leagues, divisions;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows left out are only counted. t.rows maps each plotted team to its list row, and every
        // later per-team index goes through it.
        if (!rowHasFigures(rows, r)) {
            ++t.withoutFigures;
            continue;
        }
        t.rows.push_back(r);
        leagues.push_back(rows.cell(r, kLeagueColumn));
        divisions.push_back(rows.cell(r, kDivisionColumn));
    }
    // Because numbers come from sorted codes, a given set of codes gets the same numbers whatever
    // the row order.
    t.league = indexCodes(leagues, t.leagues);
    t.division = indexCodes(divisions, t.divisions);
    return t;
}

std::vector<double> figureValues(const StatsTable& rows, const LeagueTeams& teams, std::size_t figure)
{
    const auto column = static_cast<std::size_t>(chartFigures()[figure].column);
    std::vector<double> values(teams.size());
    for (std::size_t i = 0; i < teams.size(); ++i)
        values[i] = cellNumber(rows.cell(teams.rows[i], column));
    return values;
}

std::string leagueCaption(const std::string& code)
{
    return code.empty() ? "no league" : "League " + code;
}

std::string divisionCaption(const std::string& code)
{
    return code.empty() ? "no division" : "Division " + code;
}

std::string teamShortName(const StatsTable& rows, std::size_t row)
{
    const std::string_view name = rows.cell(row, 0);
    const auto dot = name.rfind('.');
    // Only the text after the last dot is dropped, so "A.b.dat" gives "A.b"; a name with no dot,
    // or whose only dot leads, is kept whole.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string teamCaption(const StatsTable& rows, std::size_t row, const std::vector<std::size_t>& figures)
{
    const std::string_view file = rows.cell(row, 0);
    const std::string_view label = withoutBlanks(rows.cell(row, kLabelColumn));
    std::string text = label.empty() ? std::string(file) : std::string(label) + " (" + std::string(file) + ")";
    const std::string_view year = withoutBlanks(rows.cell(row, kYearColumn));
    // The year is added only when the label does not already contain it: label "Club 1927", file
    // "C.dat" and year 1927 give "Club 1927 (C.dat)".
    if (!year.empty() && label.find(year) == std::string_view::npos)
        text += ", " + std::string(year);
    for (const std::size_t f : figures) {
        const ChartFigure& figure = chartFigures()[f];
        text += '\n';
        text += figure.label;
        text += ": ";
        // Each figure line repeats the cell's own text, so it reads exactly as the list shows it.
        text += rows.cell(row, static_cast<std::size_t>(figure.column));
    }
    return text;
}

std::string notShownText(std::size_t withoutFigures)
{
    if (withoutFigures == 0)
        return {};
    // One team gives "1 team not shown: no figures".
    return std::to_string(withoutFigures) + (withoutFigures == 1 ? " team" : " teams") + " not shown: no figures";
}

}  // namespace runqlx
