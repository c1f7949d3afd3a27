// The derived figures and their text forms, worked through the examples of
// the statistics list and the roster lists.
#include "teams/figures.h"

#include <gtest/gtest.h>

namespace runqlx {
namespace {

// Cell positions within the 28 statistics.
enum Cell {
    AB = 0,
    H = 1,
    BA = 2,
    D2 = 3,
    T3 = 4,
    HR = 5,
    HRP = 6,
    TB = 7,
    SLG = 8,
    ISO = 9,
    SBP = 15,
    INN = 16,
    PBA = 23,
    WHIP = 24,
};

TEST(Figures, AverageAndRatioForms)
{
    // The argument is in thousandths: below 1000 it shows as a dot and three zero-padded digits,
    // so 45 gives .045.
    EXPECT_EQ(formatAverage(1000), "1.000");
    EXPECT_EQ(formatAverage(45), ".045");
    EXPECT_EQ(formatAverage(7), ".007");
    EXPECT_EQ(formatAverage(0), ".000");
    EXPECT_EQ(formatAverage(300), ".300");
    EXPECT_EQ(formatAverage(1250), ".1250");  // no whole part above one

    EXPECT_EQ(formatRatio(2010, 2010), "2.010");
    // The text comes from the first, whole argument; the fraction of the second, as in 1234.5678,
    // does not round it up, and the whole part loses its leading zero below one.
    EXPECT_EQ(formatRatio(1234, 1234.5678), "1.234");
    EXPECT_EQ(formatRatio(12345, 12345.6), "12.345");
    EXPECT_EQ(formatRatio(10000, 10000), "10.000");
    EXPECT_EQ(formatRatio(1000, 1000), "1.000");
    EXPECT_EQ(formatRatio(456, 456.7), ".456");
    EXPECT_EQ(formatRatio(45, 45.2), ".045");
    EXPECT_EQ(formatRatio(123456, 123456.7), "123.456");
}

TEST(Figures, ScalingTruncatesTheExtendedValue)
{
    // 201/100 is 2.01, so 2010 thousandths; 2/3 gives 666.67, kept as 666, and -2/3 as -666.
    const Thousandths t = thousandths(201, 100);
    EXPECT_EQ(t.value, 2010.0);
    EXPECT_EQ(t.whole, 2010);
    EXPECT_EQ(thousandths(2, 3).whole, 666);
    EXPECT_EQ(thousandths(-2, 3).whole, -666);  // toward zero
    // 1/1e-30 is 1e33 thousandths, more than the whole part can hold, so inRange is false.
    EXPECT_FALSE(thousandths(1, 1e-30).inRange);
}

TEST(Figures, CountForm)
{
    // Whole values show with no decimal point, -0.0 shows as 0, and very large or tiny values
    // switch to an E exponent with no plus sign or padding.
    EXPECT_EQ(formatCount(523), "523");
    EXPECT_EQ(formatCount(1.5), "1.5");
    EXPECT_EQ(formatCount(0), "0");
    EXPECT_EQ(formatCount(-0.0), "0");
    EXPECT_EQ(formatCount(0.1 + 0.2), "0.3");  // 15 significant digits
    EXPECT_EQ(formatCount(1234.5678), "1234.5678");
    EXPECT_EQ(formatCount(1e20), "1E20");
    EXPECT_EQ(formatCount(-2.5e-7), "-2.5E-7");
}

// The roster form rounds any remainder up: 1/3 is 333.33 thousandths, shown as .334, while 0/20
// and 20/20 stay exact.
TEST(Figures, RosterAverageRoundsUp)
{
    EXPECT_EQ(formatRosterAverage(1, 3), ".334");  // the team list shows .333
    EXPECT_EQ(formatRosterAverage(0, 20), ".000");
    EXPECT_EQ(formatRosterAverage(20, 20), "1.000");
    EXPECT_EQ(formatRosterAverage(1, 20), ".050");
    EXPECT_EQ(formatRosterAverage(599, 2000), ".300");  // 0.2995
    EXPECT_EQ(formatRosterAverage(5, 0), ".000");       // no at bats
}

TEST(Figures, TeamFiguresOfWorkedExamples)
{
    struct Case {
        const char* what;
        TeamSums sums;
        int cell;
        std::string text;
    };
    // Each helper fills only the fields one side of the figures reads, leaving the rest as a
    // default TeamSums has them.
    auto batting = [](double ab, double h, double d, double t, double hr) {
        TeamSums s;
        s.ab = ab, s.h = h, s.doubles = d, s.triples = t, s.hr = hr;
        return s;
    };
    auto pitching = [](double ip, double h, double bb) {
        TeamSums s;
        s.ip = ip, s.ph = h, s.pbb = bb;
        return s;
    };
    TeamSums steals4;
    steals4.sb = 4;
    // Worked numbers: TB is H + 2B + 2×3B + 3×HR, 10 + 2 + 2 + 3 = 17; SLG is 17/10; ISO is SLG
    // minus BA, 1.700 - 1.000; WHIP is (30 + 10)/20; pitching BA of 10 hits in 10 innings fits
    // 10/(3×10 + 10) = .250.
    const std::vector<Case> cases = {
        {"no at bats: BA", TeamSums{}, BA, "1.000"},
        {"no at bats: HRP", TeamSums{}, HRP, ".000"},
        {"no at bats: SLG", TeamSums{}, SLG, ".000"},
        {"no at bats: ISO", TeamSums{}, ISO, ".000"},
        {"3 in 10", batting(10, 3, 0, 0, 0), BA, ".300"},
        {"1 in 3", batting(3, 1, 0, 0, 0), BA, ".333"},
        {"2 in 3 truncated", batting(3, 2, 0, 0, 0), BA, ".666"},
        {"1 HR in 20", batting(20, 5, 0, 0, 1), HRP, ".050"},
        {"TB", batting(10, 10, 2, 1, 1), TB, "17"},
        {"SLG", batting(10, 10, 2, 1, 1), SLG, "1.700"},
        {"ISO", batting(10, 10, 2, 1, 1), ISO, ".700"},
        {"201 TB in 100", batting(100, 201, 0, 0, 0), SLG, "2.010"},
        {"WHIP", pitching(20, 30, 10), WHIP, "2.000"},
        {"WHIP no innings", pitching(0, 30, 10), WHIP, ".000"},
        {"pitching BA", pitching(10, 10, 0), PBA, ".250"},
        {"pitching BA no innings or hits", pitching(0, 0, 0), PBA, ".000"},
        {"INN", pitching(1380, 0, 0), INN, "1380"},
        {"SBP 4 and 0", steals4, SBP, "1.000"},
        {"SBP 0 and 0", TeamSums{}, SBP, ".000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatisticsCells cells = statisticsCells(c.sums);
        EXPECT_FALSE(cells.failed);
        EXPECT_EQ(cells.cells[static_cast<size_t>(c.cell)], c.text);
    }
}

TEST(Figures, TeamFiguresInColumnOrder)
{
    TeamSums s;
    s.ab = 10, s.h = 10, s.doubles = 2, s.triples = 1, s.hr = 1, s.sb = 4;
    s.ip = 20, s.ph = 30, s.pbb = 10;
    // The order is BA, HRP, TB, SLG, ISO, SBP, pitching BA, WHIP; SBP is 4/(4 + 0) and pitching BA
    // 30/(3×20 + 30) = .333.
    const TeamFigures f = teamFigures(s);
    EXPECT_FALSE(f.failed);
    EXPECT_EQ(f.texts, (std::array<std::string, 8>{"1.000", ".100", "17", "1.700", ".700", "1.000", ".333", "2.000"}));
}

TEST(Figures, CellsAreInListOrder)
{
    TeamSums s;
    s.ab = 1, s.h = 2, s.doubles = 3, s.triples = 4, s.hr = 5, s.bb = 6, s.so = 7, s.rbi = 8, s.sb = 9, s.cs = 10;
    s.ip = 11, s.ph = 12, s.pDoubles = 13, s.pTriples = 14, s.phr = 15, s.pbb = 16, s.pso = 17, s.w = 18, s.l = 19,
    s.s = 20;
    const auto c = statisticsCells(s).cells;
    // Empty entries are derived cells left unchecked; TB at position 7 is 2 + 3 + 2×4 + 3×5 = 28
    // from h, doubles, triples and hr.
    const std::array<std::string, 28> counts = {"1",  "2",  "",   "3", "4",  "5",  "",   "28", "",   "",
                                                "6",  "7",  "8",  "9", "10", "",   "11", "12", "13", "14",
                                                "15", "16", "17", "",  "",   "18", "19", "20"};
    for (size_t i = 0; i < counts.size(); ++i)
        if (!counts[i].empty()) {
            EXPECT_EQ(c[i], counts[i]) << "cell " << i;
        }
}

TEST(Figures, MathErrorsNameTheMarkedStep)
{
    // ISO out of range while BA and SLG are not: the ISO step is marked.
    TeamSums iso;
    // BA is -9e15 × 1000 = -9e18 thousandths and SLG (-9e15 + 1.8e16) × 1000 = 9e18, both in
    // range, but ISO's difference, 1.8e19, is not.
    iso.ab = 1, iso.h = -9e15, iso.doubles = 1.8e16;
    const StatisticsCells a = statisticsCells(iso);
    EXPECT_TRUE(a.failed);
    EXPECT_EQ(a.mathError, "Math Error!\n\nOut of range in the ISO function.");
    EXPECT_EQ(a.cells[ISO], "0");
    EXPECT_EQ(a.cells[WHIP], "0");  // not formed after the failure
    EXPECT_EQ(a.cells[AB], "1");    // the sums are still shown

    // WHIP out of range with no at bats (so ISO was never marked).
    TeamSums whip;
    // 1/1e-30 puts WHIP far out of range; with ab zero the batting steps take their no-at-bat
    // values, so only WHIP is named.
    whip.ip = 1e-30, whip.ph = 1;
    const StatisticsCells b = statisticsCells(whip);
    EXPECT_TRUE(b.failed);
    EXPECT_EQ(b.mathError, "Math Error!\n\nOut of range in the WHIP function.");
    EXPECT_EQ(b.cells[BA], "1.000");
    EXPECT_EQ(b.cells[WHIP], "0");

    // A failure before either step is marked names none.
    TeamSums early;
    // 1/1e-30 fails already at BA, before any step is marked, so no message is built and the
    // failed and later derived cells show 0.
    early.ab = 1e-30, early.h = 1;
    const StatisticsCells c = statisticsCells(early);
    EXPECT_TRUE(c.failed);
    EXPECT_TRUE(c.mathError.empty());
    EXPECT_EQ(c.cells[BA], "0");
    EXPECT_EQ(c.cells[TB], "0");  // formed after batting BA
    EXPECT_EQ(c.cells[H], "1");
}

TEST(Figures, RatioOrZeroGuardsTheDenominator)
{
    // (30 + 10)/20 is the WHIP of the worked examples; zero, negative and tiny denominators, whose
    // quotient would be out of range, all give .000.
    EXPECT_EQ(ratioOrZero(30 + 10, 20), "2.000");
    EXPECT_EQ(ratioOrZero(5, 0), ".000");
    EXPECT_EQ(ratioOrZero(5, -1), ".000");
    EXPECT_EQ(ratioOrZero(1, 1e-30), ".000");
}

}  // namespace
}  // namespace runqlx
