// The totals reader: which lines count, in which section, the totals rule on
// real lines, and the message of a field that does not convert.
#include "teams/totals.h"

#include <gtest/gtest.h>

#include "teamlines.h"

namespace runqlx {
namespace {

using testing::Bat;
using testing::batterLine;
using testing::markerLine;
using testing::Pitch;
using testing::pitcherLine;
using testing::put;
using testing::titleLine;

std::vector<std::string> team()
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", "TESTERS")};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", {100, 30, 5, 1, 2, 10, 20, 15, 3, 1}, i == 6 ? '1' : '5'));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Starter", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(pitcherLine("Reliever", {80, 70, 10, 1, 6, 30, 70, "0310", 4, 3, 20, 0}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back(batterLine("Bench", {50, 10, 1, 0, 1, 5, 10, 4, 0, 0}));
    lines.push_back("###");
    return lines;
}

TEST(Totals, AddsLineupPitchersAndBench)
{
    const TotalsRead t = readTotals(team());
    ASSERT_TRUE(t.ok);
    // Eight lineup batters (the pitcher's slot is skipped) and one bench batter.
    EXPECT_EQ(t.sums.ab, 8 * 100 + 50);
    EXPECT_EQ(t.sums.h, 8 * 30 + 10);
    EXPECT_EQ(t.sums.doubles, 8 * 5 + 1);
    EXPECT_EQ(t.sums.hr, 8 * 2 + 1);
    EXPECT_EQ(t.sums.rbi, 8 * 15 + 4);
    EXPECT_EQ(t.sums.sb, 8 * 3);
    EXPECT_EQ(t.sums.cs, 8 * 1);
    EXPECT_EQ(t.sums.ip, 280);
    EXPECT_EQ(t.sums.ph, 250);
    EXPECT_EQ(t.sums.pbb, 90);
    EXPECT_EQ(t.sums.pso, 220);
    EXPECT_EQ(t.sums.w, 19);
    EXPECT_EQ(t.sums.l, 12);
    EXPECT_EQ(t.sums.s, 20);
    EXPECT_TRUE(t.titleFilled);
    EXPECT_EQ(t.title.teamLabel, " TESTERS     ");
    EXPECT_EQ(t.title.year, "2001");
}

TEST(Totals, OnlyLinesLongerThan70Count)
{
    auto lines = team();
    lines[1].resize(70);   // a lineup line of 70 characters
    lines[12].resize(70);  // the reliever
    const TotalsRead t = readTotals(lines);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.sums.ab, 7 * 100 + 50);
    EXPECT_EQ(t.sums.ip, 200);
}

TEST(Totals, ShortMarkerIsNotSeen)
{
    auto lines = team();
    lines[13] = "*Bench";  // too short: the bench stays in the pitcher section
    TotalsRead t = readTotals(lines);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.sums.ip, 280 + 50);
    EXPECT_EQ(t.sums.ab, 8 * 100);

    // Without a section at all, the lines after a short pitcher marker are skipped.
    lines = team();
    lines[10] = "*Pitchers";
    t = readTotals(lines);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.sums.ip, 0);
    EXPECT_EQ(t.sums.ab, 8 * 100 + 50);
}

TEST(Totals, MarkersInAnyCase)
{
    auto lines = team();
    lines[10] = markerLine("* PITCHING STAFF");
    lines[13] = markerLine("*bEnCh");
    const TotalsRead t = readTotals(lines);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.sums.ip, 280);
    EXPECT_EQ(t.sums.ab, 8 * 100 + 50);
}

TEST(Totals, DataEndStopsReading)
{
    auto lines = team();
    lines.insert(lines.begin() + 12, "### rest ignored");
    TotalsRead t = readTotals(lines);
    EXPECT_EQ(t.sums.ip, 200);
    EXPECT_EQ(t.sums.ab, 8 * 100);

    lines[12] = "## not the end";
    t = readTotals(lines);
    EXPECT_EQ(t.sums.ip, 280);
}

TEST(Totals, FieldNotRightAlignedGainsZeros)
{
    auto lines = team();
    put(lines[14], 44, " 5 ");  // the bench batter's home runs: blank-5-blank
    const TotalsRead t = readTotals(lines);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.sums.hr, 8 * 2 + 50);
}

TEST(Totals, AnyDecimalTextInAFieldCounts)
{
    auto lines = team();
    put(lines[14], 28, "1.5");  // the bench batter's at bats
    put(lines[14], 32, "-2 ");  // and hits: "-20" once the blank reads as a zero
    const TotalsRead t = readTotals(lines);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.sums.ab, 8 * 100 + 1.5);
    EXPECT_EQ(t.sums.h, 8 * 30 - 20);
}

TEST(Totals, FieldThatDoesNotConvertNamesLineAndCode)
{
    struct Case {
        const char* what;
        size_t line;
        int column;
        int code;
    };
    const Case cases[] = {
        {"batter at bats", 2, 28, 2830},         {"batter home runs", 3, 45, 4446}, {"batter RBI", 4, 57, 5658},
        {"batter caught stealing", 5, 70, 6870}, {"pitcher wins", 11, 63, 6264},    {"pitcher saves", 12, 69, 6870},
        {"bench stolen bases", 14, 65, 6567},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = team();
        put(lines[c.line], c.column, "x");
        const TotalsRead t = readTotals(lines);
        EXPECT_FALSE(t.ok);
        EXPECT_EQ(t.lineIndex, static_cast<int>(c.line));
        EXPECT_EQ(t.fieldCode, c.code);
    }

    auto lines = team();
    put(lines[3], 45, "x");
    EXPECT_EQ(totalsErrorMessage("TESTERS.dat", readTotals(lines)),
              "Error decoding team:\nFile name:  TESTERS.dat\nin line 3, error code 4446 -- TESTERS     --\n\n"
              "This error could be caused by an improper title\n line in the .dat file.");

    // A title shorter than 30 characters gives no label.
    lines[0] = "*A       E2001 TESTERS";
    EXPECT_EQ(totalsErrorMessage("TESTERS.dat", readTotals(lines)),
              "Error decoding team:\nFile name:  TESTERS.dat\nin line 3, error code 4446 ----\n\n"
              "This error could be caused by an improper title\n line in the .dat file.");

    EXPECT_EQ(totalsErrorMessage("E.dat", readTotals(std::vector<std::string>{""})),
              "Error decoding team:\nFile name:  E.dat\n--No data in line--\n\nErrors of this type are resolved by "
              "renaming the file extension\n or removing it from the directory");
}

TEST(Totals, LineAfterMarkerIsReadAtOnce)
{
    // A marker followed at once by another marker: the second one is read as a pitcher line.
    auto lines = team();
    lines.insert(lines.begin() + 11, markerLine("*Batters"));
    const TotalsRead t = readTotals(lines);
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.lineIndex, 11);
    EXPECT_EQ(t.fieldCode, 2830);
}

TEST(Totals, ReportsEachLineBeforeReadingIt)
{
    struct Recorder : LineProgress {
        std::vector<int> seen;
        void beforeLine(int index, int count) override
        {
            EXPECT_EQ(count, 16);
            seen.push_back(index);
        }
    } rec;
    readTotals(team(), &rec);
    // Lines 1 to 15; reading stops at the "###" of line 15 after reporting it.
    ASSERT_EQ(rec.seen.size(), 15u);
    EXPECT_EQ(rec.seen.front(), 1);
    EXPECT_EQ(rec.seen.back(), 15);
}

}  // namespace
}  // namespace runqlx
