// The chart's figures and teams: every statistics column once under a name of
// its own, which rows have figures, the teams' leagues and divisions, their
// values and the texts shown for them.
#include <gtest/gtest.h>

#include <set>

#include "charts/leaguefigures.h"
#include "charts/statsrows.h"

namespace runqlx {
namespace {

using testing::statsTable;
using testing::unreadFigures;

TEST(LeagueFigures, EveryStatisticsColumnIsAFigureOnceWithANameOfItsOwn)
{
    std::set<int> columns;
    std::set<std::string> keys, labels, derived;
    for (std::size_t i = 0; i < kChartFigureCount; ++i) {
        const ChartFigure& f = chartFigures()[i];
        SCOPED_TRACE(f.key);
        columns.insert(f.column);
        keys.insert(f.key);
        labels.insert(f.label);
        if (f.derived)
            derived.insert(f.key);
        // The label ends with the list's caption of that column.
        const std::string caption = statsListColumns()[static_cast<size_t>(f.column)].caption;
        const std::string label = f.label;
        EXPECT_EQ(label.substr(label.size() - caption.size()), caption);
        EXPECT_EQ(chartFigureByKey(f.key), i);
    }
    // The sets drop duplicates, so each size equal to the figure count means no column, key or
    // label is shared. The first and last columns show that the figures reach from the first
    // statistics column to the list's last column.
    EXPECT_EQ(columns.size(), kChartFigureCount);
    EXPECT_EQ(*columns.begin(), kFirstStatisticsColumn);
    EXPECT_EQ(*columns.rbegin(), kStatsListColumnCount - 1);
    EXPECT_EQ(keys.size(), kChartFigureCount);
    EXPECT_EQ(labels.size(), kChartFigureCount);
    EXPECT_EQ(derived, (std::set<std::string>{"BA", "HRP", "SLG", "ISO", "SBP", "pBA", "WHIP"}));
    // Lookup matches keys exactly, so lower-case "slg" finds nothing even though "SLG" exists, and
    // an empty key finds nothing.
    EXPECT_FALSE(chartFigureByKey("slg"));
    EXPECT_FALSE(chartFigureByKey(""));
}

TEST(LeagueFigures, ARowHasFiguresUnlessAFigureReadsZero)
{
    // A derived figure that reads a bare "0" (not ".000") leaves the row without figures, as does
    // a file that could not be read. Counts of "0" and derived values like "1.000" or ".000" still
    // count as figures.
    const struct {
        const char* what;
        std::map<std::string, std::string> figures;
        bool has;
    } cases[] = {
        {"plain team", {}, true},
        {"no at bats, no innings", {{"BA", "1.000"}, {"SLG", ".000"}, {"ISO", ".000"}, {"WHIP", ".000"}}, true},
        {"counts of zero", {{"AB", "0"}, {"TB", "0"}, {"W", "0"}}, true},
        {"file that could not be read", unreadFigures(), false},
        {"math error at ISO", {{"ISO", "0"}, {"SBP", "0"}, {"pBA", "0"}, {"WHIP", "0"}}, false},
        {"math error at WHIP", {{"WHIP", "0"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Any cell that a case does not set takes the made-up default: "10" for a count, ".250"
        // for a derived figure.
        const StatsTable rows = statsTable({{"T.dat", "A", "E", c.figures}});
        EXPECT_EQ(rowHasFigures(rows, 0), c.has);
    }
}

TEST(LeagueFigures, TeamsKeepListOrderWithTheirLeaguesAndDivisionsIndexed)
{
    const StatsTable rows = statsTable({
        {"N1.dat", "N", "W"},
        {"BAD.dat", "A", "E", unreadFigures()},
        {"A1.dat", "A", "E"},
        {"SHORT.dat", "", ""},
        {"A2.dat", "A", "W"},
    });
    // The unreadable row 1 is left out of rows but counted in withoutFigures. Leagues and
    // divisions are sorted with the empty code first, so N1 gets league 2 (N) and division 2 (W),
    // and SHORT gets 0 for both.
    const LeagueTeams t = leagueTeams(rows);
    EXPECT_EQ(t.rows, (std::vector<std::size_t>{0, 2, 3, 4}));
    EXPECT_EQ(t.leagues, (std::vector<std::string>{"", "A", "N"}));
    EXPECT_EQ(t.divisions, (std::vector<std::string>{"", "E", "W"}));
    EXPECT_EQ(t.league, (std::vector<std::uint32_t>{2, 1, 0, 1}));
    EXPECT_EQ(t.division, (std::vector<std::uint32_t>{2, 1, 0, 2}));
    EXPECT_EQ(t.withoutFigures, 1u);

    // A table whose only row has no figures yields no teams and no leagues, yet still counts that
    // row.
    const LeagueTeams none = leagueTeams(statsTable({{"BAD.dat", "A", "E", unreadFigures()}}));
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(none.leagues.empty());
    EXPECT_EQ(none.withoutFigures, 1u);
}

TEST(LeagueFigures, ValuesAreReadAsTheListSortsThem)
{
    const StatsTable rows = statsTable({
        {"A.dat", "A", "E", {{"SLG", "1.700"}, {"HR", "523"}, {"WHIP", "12.345"}}},
        {"B.dat", "A", "E", {{"SLG", ".045"}, {"HR", "0"}, {"WHIP", ".000"}}},
    });
    const LeagueTeams t = leagueTeams(rows);
    // Cell text is parsed as numbers, so ".045" becomes 0.045 and ".000" becomes 0.
    EXPECT_EQ(figureValues(rows, t, *chartFigureByKey("SLG")), (std::vector<double>{1.7, 0.045}));
    EXPECT_EQ(figureValues(rows, t, *chartFigureByKey("HR")), (std::vector<double>{523, 0}));
    EXPECT_EQ(figureValues(rows, t, *chartFigureByKey("WHIP")), (std::vector<double>{12.345, 0}));
}

TEST(LeagueFigures, TextsForATeamAndForTheTeamsNotShown)
{
    StatsRow row = testing::statsRow({"HARBORS.dat", "A", "E", {{"SLG", ".413"}, {"pBA", ".251"}}});
    // The name cell's padding spaces are trimmed in the caption. With the name and the year (cell
    // 1) both empty, the caption falls back to the file name alone.
    row[4] = " HARBOR CITY ";
    StatsRow unnamed = testing::statsRow({"X.Y.dat", "", ""});
    unnamed[1] = "";
    unnamed[4] = "";
    StatsTable rows;
    rows.add(row);
    rows.add(unnamed);
    const std::vector<std::size_t> figures = {*chartFigureByKey("SLG"), *chartFigureByKey("pBA")};
    // Each chosen figure adds a line with its label, so pBA shows as "pitching BA".
    EXPECT_EQ(teamCaption(rows, 0, figures), "HARBOR CITY (HARBORS.dat), 2001\nSLG: .413\npitching BA: .251");
    // HR was never set, so it shows the default "10".
    EXPECT_EQ(teamCaption(rows, 1, {*chartFigureByKey("HR")}), "X.Y.dat\nHR: 10");
    EXPECT_EQ(teamShortName(rows, 0), "HARBORS");
    // The short name drops only the last extension, so "X.Y.dat" becomes "X.Y".
    EXPECT_EQ(teamShortName(rows, 1), "X.Y");
    EXPECT_EQ(leagueCaption("A"), "League A");
    EXPECT_EQ(leagueCaption(""), "no league");
    EXPECT_EQ(divisionCaption("W"), "Division W");
    EXPECT_EQ(divisionCaption(""), "no division");
    // A count of zero gives no text, and one team takes the singular.
    EXPECT_EQ(notShownText(0), "");
    EXPECT_EQ(notShownText(1), "1 team not shown: no figures");
    EXPECT_EQ(notShownText(2), "2 teams not shown: no figures");
}

}  // namespace
}  // namespace runqlx
