// What the league chart draws: axis ranges that hold every point with a
// margin, league averages, the groups of the scatter, the order of the bars,
// the team under the pointer, the leagues' colours, the keyboard's order and
// what an image's name asks for.
#include <gtest/gtest.h>

#include "charts/chartplan.h"
#include "charts/statsrows.h"

namespace runqlx {
namespace {

using testing::statsTable;
using testing::unreadFigures;

TEST(ChartPlan, AxisRangesHoldEveryValueWithAMargin)
{
    const struct {
        const char* what;
        double low, high;
        // Judging by the cases, derived marks figures such as averages, which get three decimals,
        // and fromZero marks bars, whose range starts at zero unless a value lies below it.
        bool derived, fromZero;
        AxisRange expected;
    } cases[] = {
        {"spread of averages", .380, .460, true, false, {.376, .464, .02, 3}},
        {"spread of counts", 100, 200, false, false, {95, 205, 25, 0}},
        {"one team (or all alike)", .412, .412, true, false, {.3708, .4532, .02, 3}},
        {"all alike at zero, a figure", 0, 0, true, false, {-.01, .01, .005, 3}},
        {"all alike at zero, a count", 0, 0, false, false, {-1, 1, .5, 1}},
        {"bars from zero", 100, 200, false, true, {0, 210, 50, 0}},
        {"bars, all alike", .25, .25, true, true, {0, .2625, .1, 3}},
        {"bars, all zero", 0, 0, false, true, {0, 1, .2, 1}},
        {"bars, one below zero", -10, 30, false, true, {-12, 32, 10, 0}},
        {"given high first", 200, 100, false, false, {95, 205, 25, 0}},
    };
    // Worked cases: .380 to .460 spans .08, so 5 percent, .004, is added on each side, giving .376
    // and .464. 100 to 200 gains 5 on each side. A single value of .412 gets a margin of a tenth
    // of itself, .0412. Bars of 100 to 200 run from 0 to 200 times 1.05, which is 210. Bars of -10
    // to 30 span 40 and gain 2 on each side.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AxisRange r = axisRange(c.low, c.high, c.derived, c.fromZero);
        EXPECT_NEAR(r.min, c.expected.min, 1e-9);
        EXPECT_NEAR(r.max, c.expected.max, 1e-9);
        EXPECT_NEAR(r.tick, c.expected.tick, 1e-12);
        EXPECT_EQ(r.decimals, c.expected.decimals);
        // Every value inside, none on the edge unless the edge is the bars' zero.
        EXPECT_LE(r.min, std::min(c.low, c.high));
        EXPECT_GE(r.max, std::max(c.low, c.high));
        // The range never collapses, even when all values are equal or all are zero.
        EXPECT_LT(r.min, r.max);
    }
}

TEST(ChartPlan, ScatterHasTheLeagueAveragesAndLeavesOutTeamsWithoutFigures)
{
    const struct {
        const char* what;
        std::vector<testing::MadeUpTeam> rows;
        std::vector<LeagueMean> means;  // by league, in text order
        std::size_t points;
    } cases[] = {
        {"a league of one team", {{"ONE.dat", "A", "E", {{"SLG", ".412"}, {"pBA", ".251"}}}}, {{.412, .251}}, 1},
        {"all teams equal",
         {{"T1.dat", "A", "E", {{"SLG", ".400"}}}, {"T2.dat", "A", "W", {{"SLG", ".400"}}}},
         {{.4, .25}},
         2},
        {"a team with no figures is not averaged",
         {{"T1.dat", "N", "E", {{"SLG", ".300"}, {"pBA", ".200"}}},
          {"BAD.dat", "N", "E", unreadFigures()},
          {"T2.dat", "N", "E", {{"SLG", ".500"}, {"pBA", ".300"}}}},
         {{.4, .25}},
         2},
        {"two leagues apart",
         {{"N1.dat", "N", "E", {{"SLG", ".300"}}},
          {"A1.dat", "A", "E", {{"SLG", ".500"}, {"pBA", ".270"}}},
          {"A2.dat", "A", "W", {{"SLG", ".400"}, {"pBA", ".230"}}}},
         {{.45, .25}, {.3, .25}},
         3},
    };
    // A team with unreadable figures is neither plotted nor averaged, so league N's means are
    // those of T1 and T2 alone: .4 and .25. Rows that give no pBA still average .25 on y. Means
    // are listed with league A before N.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatsTable rows = statsTable(c.rows);
        const LeagueTeams teams = leagueTeams(rows);
        const std::size_t slg = *chartFigureByKey("SLG"), pba = *chartFigureByKey("pBA");
        const ScatterPlan p =
            planScatter(teams, figureValues(rows, teams, slg), figureValues(rows, teams, pba), true, true);
        ASSERT_EQ(p.x.size(), c.points);
        ASSERT_EQ(p.means.size(), c.means.size());
        for (std::size_t l = 0; l < c.means.size(); ++l) {
            EXPECT_NEAR(p.means[l].x, c.means[l].x, 1e-12);
            EXPECT_NEAR(p.means[l].y, c.means[l].y, 1e-12);
        }
        // Every point lies strictly inside both axes, not on an edge.
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            EXPECT_LT(p.xAxis.min, p.x[i]);
            EXPECT_GT(p.xAxis.max, p.x[i]);
            EXPECT_LT(p.yAxis.min, p.y[i]);
            EXPECT_GT(p.yAxis.max, p.y[i]);
        }
    }
}

TEST(ChartPlan, GroupsAreOneALeagueAndDivisionInListOrder)
{
    const StatsTable rows = statsTable({
        {"N1.dat", "N", "W"},
        {"A1.dat", "A", "W"},
        {"A2.dat", "A", "E"},
        {"A3.dat", "A", "W"},
    });
    // Groups are sorted by league and then by division, giving A E, A W and N W. Within a group,
    // teams keep their list order, such as A1 and A3 as rows 1 and 3. The league and division
    // numbers are indices in that sorted order.
    const std::vector<TeamGroup> groups = teamGroups(leagueTeams(rows));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].league, 0u);  // A E
    EXPECT_EQ(groups[0].division, 0u);
    EXPECT_EQ(groups[0].teams, (std::vector<std::size_t>{2}));
    EXPECT_EQ(groups[1].division, 1u);  // A W
    EXPECT_EQ(groups[1].teams, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(groups[2].league, 1u);  // N W
    EXPECT_EQ(groups[2].teams, (std::vector<std::size_t>{0}));
    // An empty table gives no groups.
    EXPECT_TRUE(teamGroups(leagueTeams(StatsTable{})).empty());
}

TEST(ChartPlan, BarsStandLargestFirstWithTiesInListOrder)
{
    const StatsTable rows = statsTable({
        {"T0.dat", "A", "E", {{"HR", "120"}}},
        {"T1.dat", "N", "E", {{"HR", "180"}}},
        {"T2.dat", "A", "E", {{"HR", "120"}}},
        {"T3.dat", "N", "E", {{"HR", "90"}}},
    });
    const LeagueTeams teams = leagueTeams(rows);
    const BarPlan p = planBars(teams, figureValues(rows, teams, *chartFigureByKey("HR")), false);
    // HR values 180, 120, 120 and 90 give the order 1, 0, 2, 3. The tie between rows 0 and 2 keeps
    // list order.
    EXPECT_EQ(p.order, (std::vector<std::size_t>{1, 0, 2, 3}));
    ASSERT_EQ(p.means.size(), 2u);
    EXPECT_EQ(p.means[0].x, 120);
    // League A averages 120 and 120 to 120, and league N averages 180 and 90 to 135.
    EXPECT_EQ(p.means[1].x, 135);
    EXPECT_EQ(p.valueAxis.min, 0);
    EXPECT_GE(p.valueAxis.max, 180);
}

TEST(ChartPlan, EveryBarHasALabelOfItsOwn)
{
    // Two files of one name in other letters: the later bar shows its file name.
    const StatsTable rows = statsTable({
        {"ACES.dat", "A", "E", {{"HR", "100"}}},
        {"ACES.DAT", "A", "E", {{"HR", "200"}}},
        {"BEES.dat", "A", "E", {{"HR", "150"}}},
    });
    const LeagueTeams teams = leagueTeams(rows);
    const BarPlan p = planBars(teams, figureValues(rows, teams, *chartFigureByKey("HR")), false);
    const std::vector<std::string> labels = barLabels(rows, teams, p.order);
    ASSERT_EQ(labels.size(), 3u);
    // The bars stand as ACES.DAT (200), BEES and then ACES.dat. The first bar shows the bare name
    // and the later bar of the same name shows its file name.
    EXPECT_EQ(labels, (std::vector<std::string>{"ACES", "BEES", "ACES.dat"}));
}

TEST(ChartPlan, TheTeamUnderThePointerIsTheNearestInPixels)
{
    // One unit of x is 1000 pixels, one of y 10: at (.309, 10) the first
    // point is nearer in values, the second on the screen.
    const std::vector<double> x = {0.300, 0.310}, y = {10.0, 10.5};
    // At (.309, 10), the first point is 9 pixels away in x. The second is 1 pixel away in x and 5
    // in y, so it wins.
    EXPECT_EQ(nearestPoint(x, y, 0.309, 10.0, 1000, 10, 6), 1u);
    EXPECT_EQ(nearestPoint(x, y, 0.300, 10.0, 1000, 10, 6), 0u);
    // At .330, the nearest point is 20 pixels away in x, beyond the last argument's bound of 6, so
    // nothing is found. An empty plot also finds nothing.
    EXPECT_FALSE(nearestPoint(x, y, 0.330, 10.0, 1000, 10, 6));
    EXPECT_FALSE(nearestPoint({}, {}, 0, 0, 1, 1, 6));

    // A bar position is taken as an index from 0 up to, but not including, the count, so 3.0 and
    // negative positions hit no bar.
    EXPECT_EQ(barAt(0.0, 3), 0u);
    EXPECT_EQ(barAt(2.99, 3), 2u);
    EXPECT_FALSE(barAt(3.0, 3));
    EXPECT_FALSE(barAt(-0.01, 3));
}

TEST(ChartPlan, ALeagueKeepsItsColourAndTheLeaguesOfAChartStandApartInGrey)
{
    // By its code, whatever other leagues the folder holds.
    const Rgb a = leagueColours({"A", "N"})[0], n = leagueColours({"A", "N"})[1];
    EXPECT_EQ(leagueColours({"", "A"})[1], a);
    EXPECT_EQ(leagueColours({"A"})[0], a);
    EXPECT_EQ(leagueColours({"C", "N"})[1], n);
    EXPECT_EQ(leagueColours({"N"})[0], n);
    EXPECT_EQ(a, paletteColour(1));  // blue
    EXPECT_EQ(n, paletteColour(6));  // orange
    // Two codes of one colour ("A" and "I" both choose blue): the later
    // takes another, and only in that chart.
    const std::vector<Rgb> both = leagueColours({"A", "I"});
    EXPECT_EQ(both[0], a);
    EXPECT_NE(both[1], a);
    EXPECT_EQ(leagueColours({"I"})[0], a);

    // Every chart of up to four leagues among the usual codes tells its
    // leagues apart in grey, as a grey print or a colour-blind eye shows them.
    std::vector<std::string> codes = {""};
    for (char c = 'A'; c <= 'Z'; ++c)
        codes.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c)
        codes.push_back(std::string(1, c));
    // The loop runs over every set of three among 37 codes (the empty code, 26 letters and 10
    // digits), which is 7770 charts, and records the smallest grey distance found between any two
    // of a chart's colours.
    double closest = 255;
    for (std::size_t i = 0; i < codes.size(); ++i)
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            for (std::size_t k = j + 1; k < codes.size(); ++k) {
                const std::vector<Rgb> c = leagueColours({codes[i], codes[j], codes[k]});
                closest =
                    std::min({closest, greyDistance(c[0], c[1]), greyDistance(c[0], c[2]), greyDistance(c[1], c[2])});
            }
    EXPECT_GE(closest, kLeaguesApartInGrey);
    // For four leagues, only this one set is checked, pair by pair.
    const std::vector<Rgb> four = leagueColours({"A", "B", "N", "W"});
    for (std::size_t i = 0; i < four.size(); ++i)
        for (std::size_t j = i + 1; j < four.size(); ++j)
            EXPECT_GE(greyDistance(four[i], four[j]), kLeaguesApartInGrey) << i << " " << j;
    // More leagues than colours repeat them.
    std::vector<std::string> many;
    for (char c = 'A'; c < 'A' + 10; ++c)
        many.push_back(std::string(1, c));
    // With ten leagues, each league still receives a colour.
    EXPECT_EQ(leagueColours(many).size(), many.size());
}

TEST(ChartPlan, TheKeysStepThroughAScatterFromLeftToRight)
{
    ScatterPlan plan;
    plan.x = {3, 1, 2, 1};
    plan.y = {0, 5, 0, 2};
    // Points are stepped through by x and then by y: rows 3 and 1 share x = 1, and row 3's lower y
    // puts it first.
    EXPECT_EQ(scatterStepOrder(plan), (std::vector<std::size_t>{3, 1, 2, 0}));
    EXPECT_TRUE(scatterStepOrder(ScatterPlan{}).empty());
}

TEST(ChartPlan, ShapesColoursAndImageNames)
{
    EXPECT_EQ(divisionShape(0), MarkerShape::Circle);
    EXPECT_EQ(divisionShape(5), MarkerShape::Pentagon);
    // Division shapes and palette colours both wrap around their counts.
    EXPECT_EQ(divisionShape(kMarkerShapeCount), MarkerShape::Circle);
    EXPECT_EQ(paletteColour(kLeagueColourCount + 1), paletteColour(1));
    // Names are drawn for up to 40 points but not for more, and not for zero.
    EXPECT_TRUE(namesDrawn(40));
    EXPECT_FALSE(namesDrawn(41));
    EXPECT_FALSE(namesDrawn(0));

    const struct {
        const char* name;
        std::optional<ImageFormat> format;
    } names[] = {
        {"/tmp/league.png", ImageFormat::Png},
        {"/tmp/league.SVG", ImageFormat::Svg},
        {"chart.Png", ImageFormat::Png},
        {"/tmp/league.jpg", std::nullopt},
        {"/tmp/png", std::nullopt},
        {".svg", ImageFormat::Svg},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        // The format comes from the extension, in any letter case. A name without a dot, such as
        // "/tmp/png", has none, while a name that is only ".svg" counts.
        EXPECT_EQ(imageFormatFor(n.name), n.format);
    }
}

TEST(ChartPlan, AnSvgPictureIsSizedInPixels)
{
    const struct {
        const char* svg;
        const char* sized;
    } cases[] = {
        {"<?xml?>\n<svg width=\"313.27mm\" height=\"204.6mm\"\n viewBox=\"0 0 888 580\">\n<g width=\"1mm\"/></svg>",
         "<?xml?>\n<svg width=\"1776\" height=\"1160\"\n viewBox=\"0 0 888 580\">\n<g width=\"1mm\"/></svg>"},
        {"<svg viewBox=\"0 0 888 580\"></svg>", "<svg viewBox=\"0 0 888 580\" width=\"1776\" height=\"1160\"></svg>"},
        {"not a picture", "not a picture"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(svgSizedInPixels(c.svg, 1776, 1160), c.sized);
}

}  // namespace
}  // namespace runqlx
