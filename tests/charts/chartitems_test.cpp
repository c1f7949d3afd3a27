// The chart's players: those of the rows given that have the figures
// plotted, grouped by their teams' leagues and divisions, their values as
// the players list sorts them, a caption naming player and team, a label of
// its own under each bar, and nothing at all once the store was emptied.
#include "charts/chartitems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "teams/teamlines.h"

namespace runqlx {
namespace {

using testing::batterLine;
using testing::markerLine;
using testing::pitcherLine;
using testing::titleLine;

void addTeam(PlayerStore& store, const std::string& file, const std::string& title,
             const std::vector<std::pair<std::string, int>>& atBats)
{
    std::vector<std::string> lines = {title};
    for (const auto& [name, ab] : atBats)
        lines.push_back(batterLine(name, {ab, ab / 4, 2, 1, ab / 20, 5, 9, 7, 1, 1}));
    while (lines.size() < 10)
        lines.push_back("an empty place in the lineup");
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Arm", {100, 90, 0, 0, 9, 30, 80, "0300", 5, 5, 0, 10}));
    std::vector<std::string_view> views(lines.begin(), lines.end());
    readTeamPlayers(file, views, store);
}

std::size_t figure(ChartSubject subject, const char* key)
{
    return *subjectFigureByKey(subject, key);
}

TEST(ChartItems, SubjectsAndTheirFigures)
{
    EXPECT_EQ(subjectFigures(ChartSubject::Teams).size(), kChartFigureCount);
    EXPECT_EQ(subjectFigures(ChartSubject::Batters).size(), 16u);
    EXPECT_EQ(subjectFigures(ChartSubject::Pitchers).size(), 14u);
    // Each player figure plots the players list's column of that caption.
    for (ChartSubject s : {ChartSubject::Batters, ChartSubject::Pitchers}) {
        const auto kind = *subjectPlayers(s);
        for (const ChartFigure& f : subjectFigures(s))
            EXPECT_STREQ(playerColumns(kind)[static_cast<std::size_t>(f.column)].caption, f.key);
    }
    EXPECT_STREQ(subjectFigures(ChartSubject::Pitchers)[figure(ChartSubject::Pitchers, "BA")].label, "BA against");
    for (std::size_t i = 0; i < kChartSubjectCount; ++i) {
        const auto s = static_cast<ChartSubject>(i);
        EXPECT_EQ(chartSubjectByKey(chartSubjectKey(s)), s);
        const SubjectFigures d = defaultSubjectFigures(s);
        EXPECT_LT(d.bars, subjectFigures(s).size());
    }
    EXPECT_EQ(chartSubjectByKey("umpires"), std::nullopt);
    EXPECT_EQ(subjectFigureSetting(ChartSubject::Teams, "across"), "LeagueChart/across");
    EXPECT_EQ(subjectFigureSetting(ChartSubject::Pitchers, "bars"), "LeagueChart/pitchersBars");
}

TEST(ChartItems, PlayersWithTheFiguresPlotted)
{
    PlayerStore store;
    addTeam(store, "ABLE.dat", titleLine('A', 'E', "2001", "ABLE"), {{"Al Able", 400}, {"Bo Able", 0}});
    addTeam(store, "DOG.dat", titleLine('N', 'W', "1999", "DOG"), {{"Al Able", 200}, {"Ed Dog", 100}});
    addTeam(store, "SHORT.dat", "*N       W1999 SHORT", {{"Gus Short", 300}});
    // The players list lets four of them through (Gus Short among them, Ed Dog not).
    auto items = playerItems(store, PlayerKind::Batters, {0, 1, 2, 4});
    EXPECT_TRUE(items->figuresChooseItems());
    EXPECT_EQ(items->subject(), ChartSubject::Batters);

    // Bo Able has no at bats: no average to plot, but home runs he has.
    const std::size_t ba = figure(ChartSubject::Batters, "BA"), hr = figure(ChartSubject::Batters, "HR");
    LeagueTeams t = items->plotted({ba, hr});
    EXPECT_EQ(t.rows, (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(t.withoutFigures, 1u);
    EXPECT_EQ(items->notShown(t.withoutFigures), "1 batter not shown: a figure is empty");
    EXPECT_EQ(t.leagues, (std::vector<std::string>{"", "A", "N"}));
    EXPECT_EQ(t.league, (std::vector<std::uint32_t>{1, 2, 0}));
    EXPECT_EQ(items->values(t, hr), (std::vector<double>{20, 10, 15}));
    EXPECT_EQ(items->values(t, ba), (std::vector<double>{.25, .25, .25}));
    EXPECT_EQ(items->plotted({hr}).rows.size(), 4u);

    EXPECT_EQ(items->caption(2, {hr, ba}), "Al Able\nDOG (DOG.dat), 1999\nHR: 10\nBA: .250");
    EXPECT_EQ(items->caption(4, {hr}), "Gus Short\nSHORT.dat\nHR: 15");
    EXPECT_EQ(items->teamFile(2), "DOG.dat");
    // Two players of one name keep a label each under their bars.
    EXPECT_EQ(items->barLabels(t, {1, 0, 2}), (std::vector<std::string>{"Al Able", "Al Able (ABLE.dat)", "Gus Short"}));

    // Emptied by a scan: the rows given name nothing any more.
    store.clear();
    EXPECT_TRUE(items->plotted({hr}).rows.empty());
    EXPECT_EQ(items->caption(2, {hr}), "");
    EXPECT_EQ(items->teamFile(2), "");
}

}  // namespace
}  // namespace runqlx
