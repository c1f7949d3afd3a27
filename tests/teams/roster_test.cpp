// The roster reader: pitcher and lineup entries character for character, the
// pitcher numbers, where the sections end, and the messages of bad lines.
#include "teams/roster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "teamlines.h"
#include "teams/teamfile.h"

namespace runqlx {
namespace {

using testing::Bat;
using testing::batterLine;
using testing::markerLine;
using testing::Pitch;
using testing::pitcherLine;
using testing::put;
using testing::titleLine;

// The path is only handed to rosterFromLines and echoed back in the result and in messages; no
// file is opened under it.
const std::string kPath = "/dat/TESTERS.dat";

std::vector<std::string> lineup()
{
    return {
        batterLine("Al Able", {400, 120, 20, 5, 15, 40, 60, 70, 10, 5}),
        batterLine("Pete Pitch", {20, 1, 0, 0, 0, 0, 9, 0, 0, 0}, '1'),
        batterLine("Ray Perfect", {20, 20, 0, 0, 0, 0, 0, 3, 0, 0}),
        batterLine("Nat Nobats", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        batterLine("Tom Third", {3, 1, 0, 0, 1, 0, 1, 1, 0, 0}),
        batterLine("Bo Six", {500, 150, 30, 3, 25, 50, 90, 100, 5, 2}),
        batterLine("Cy Seven", {450, 110, 22, 1, 9, 30, 80, 55, 1, 1}),
        batterLine("Ed Eight", {300, 75, 12, 0, 4, 20, 50, 30, 0, 0}),
        batterLine("Gus Nine", {250, 60, 10, 2, 2, 15, 40, 25, 3, 1}),
    };
}

// The tests below rely on these indexes: 0 is the title, 1 to 9 the lineup, 10 the pitcher marker,
// 11 to 13 the pitchers, 14 the bench marker, 15 a bench batter and 16 the "###" line.
std::vector<std::string> standardTeam()
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", "TESTERS")};
    for (auto& l : lineup())
        lines.push_back(l);
    lines.push_back(markerLine("*Pitchers"));
    // Sam Starter's WHIP in the entry, 1.200, is hits plus walks over innings, (180 + 60) / 200,
    // and his ERA text " 345" is shown as " 3.45".
    lines.push_back(pitcherLine("Sam Starter", {200, 180, 30, 4, 20, 60, 150, " 345", 15, 9, 0, 30}));
    // Games started is the last figure, and its 0 here is what keeps this reliever out of
    // r.pitchers.
    lines.push_back(pitcherLine("Rex Relief", {80, 70, 10, 1, 6, 30, 70, "0310", 4, 3, 20, 0}));
    // Reg Three's ERA text "0299" keeps its leading zero as "02.99", his 5 starts print as "05",
    // and his WHIP is (40 + 10) / 50 = 1.000.
    lines.push_back(pitcherLine("Reg Three", {50, 40, 5, 1, 4, 10, 40, "0299", 3, 2, 0, 5}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back(batterLine("Ben Bench", {100, 25, 5, 0, 1, 10, 20, 10, 0, 0}));
    lines.push_back("###");
    return lines;
}

TEST(Roster, PitcherAndBatterEntriesAreExact)
{
    const Roster r = rosterFromLines(standardTeam(), kPath);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.pitchers.size(), 2u);
    // The reliever (no games started) is not listed but takes number 2.
    EXPECT_EQ(r.pitchers[0], " 1 Sam Starter        15- 9  3.45 150 200 30  1.200");
    EXPECT_EQ(r.pitchers[1], " 3 Reg Three           3- 2 02.99  40  50 05  1.000");
    // pitcherNumbers runs alongside pitchers and holds each listed starter's place in the pitcher
    // section, the unlisted reliever's place counted.
    EXPECT_EQ(r.pitcherNumbers, (std::vector<int>{1, 3}));

    ASSERT_EQ(r.batters.size(), 9u);
    EXPECT_EQ(r.batters[0], "Al Able           120 400 .300  70 15   .187");
    EXPECT_EQ(r.batters[1], "Pete Pitch          1  20 .050   0  0   .000");   // 1 in 20
    EXPECT_EQ(r.batters[2], "Ray Perfect        20  20 1.000   3  0   .000");  // 20 in 20
    EXPECT_EQ(r.batters[3], "Nat Nobats          0   0 .000   0  0   .000");   // no at bats
    EXPECT_EQ(r.batters[4], "Tom Third           1   3 .334   1  1  1.000");   // rounded up, not .333
    EXPECT_EQ(r.path, kPath);
}

TEST(Roster, TheHeadingsCaptionsNameTheFiguresTheyStandOver)
{
    // Sam Starter: 15-9, ERA 3.45, 150 strikeouts, 200 innings, 30 starts, WHIP 1.200.
    const std::string e = rosterFromLines(standardTeam(), kPath).pitchers.at(0);
    // Every entry has one fixed length, so the field table's column ends can be checked against
    // it.
    ASSERT_EQ(e.size(), kPitcherEntryLength);
    const std::pair<const char*, const char*> figures[] = {{"W-L", "15- 9"}, {"ERA", " 3.45"}, {"SO", "150"},
                                                           {"IP", "200"},    {"GS", "30"},     {"WHIP", " 1.200"}};
    for (const auto& [caption, figure] : figures) {
        const auto& fields = pitcherEntryFields();
        const auto f = std::find_if(fields.begin(), fields.end(),
                                    [c = std::string(caption)](const EntryField& x) { return c == x.caption; });
        ASSERT_NE(f, fields.end()) << caption;
        const std::string text = figure;
        // f->end is one past the figure's last character: each figure sits right-aligned and ends
        // exactly where its caption's field ends.
        EXPECT_EQ(e.substr(f->end - text.size(), text.size()), text) << caption;
        // Either the field closes the entry or a blank follows it, so no figure runs into the next
        // column.
        EXPECT_TRUE(f->end == e.size() || e[f->end] == ' ') << caption;
    }
}

TEST(Roster, PitcherSectionEndedByDataEndListsNoBatters)
{
    auto lines = standardTeam();
    // Four '#' make a roster data end, so the pitcher section stops here; with no bench marker
    // reached, the roster then lists no batters at all.
    lines[14] = "#### end";  // where the bench marker was
    const Roster r = rosterFromLines(lines, kPath);
    EXPECT_EQ(r.pitchers.size(), 2u);
    EXPECT_TRUE(r.batters.empty());

    // Two "#" are no data end: the line is a short pitcher line and the bench
    // marker after it ends the section as usual.
    lines[14] = "## not the end";
    // Index 15 is now the bench marker, which pushes the bench batter and "###" down one.
    lines.insert(lines.begin() + 15, markerLine("* Bench"));
    const Roster r2 = rosterFromLines(lines, kPath);
    EXPECT_EQ(r2.pitchers.size(), 2u);
    EXPECT_EQ(r2.batters.size(), 9u);
}

TEST(Roster, LineupEndsAtPitcherMarker)
{
    std::vector<std::string> lines = {titleLine('N', 'W', "1999", "SEVEN")};
    auto l = lineup();
    // With only seven lineup lines the pitcher marker lands at index 8, Only Arm at 9 and the
    // bench marker at 10.
    for (int i = 0; i < 7; ++i)
        lines.push_back(l[static_cast<size_t>(i)]);
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Only Arm", {100, 90, 0, 0, 5, 30, 80, "0400", 5, 5, 0, 12}));
    lines.push_back(markerLine("*Bench"));
    const Roster r = rosterFromLines(lines, kPath);
    // The lineup stops at the pitcher marker, wherever that marker falls.
    EXPECT_EQ(r.batters.size(), 7u);
    // Pitcher lines are taken from line 11 on whatever line 10 holds: this
    // short file has none there.
    EXPECT_TRUE(r.pitchers.empty());
}

TEST(Roster, SectionRunningToEndOfFileStillListsLineup)
{
    auto lines = standardTeam();
    // Keeps indexes 0 to 13 (title, lineup, marker and the three pitchers), so the pitcher section
    // ends only where the lines do.
    lines.resize(14);  // no bench marker, no "###"
    const Roster r = rosterFromLines(lines, kPath);
    EXPECT_EQ(r.pitchers.size(), 2u);
    EXPECT_EQ(r.batters.size(), 9u);
}

std::string pitcherMessage(int line, int position, const std::string& text)
{
    // The message names the line and the 1-based column where reading stopped, with the text cut
    // there between the dashes; for pitchers the line is the index into the file's lines.
    return "Error decoding team:\nFile name:  " + kPath + "\nin line " + std::to_string(line) + ", position " +
           std::to_string(position) + " --" + text +
           "--\n\nThe line may be out of QLX .dat alignment.  Please check "
           "\nthe spacing of the statistics in the Pitcher section.";
}

std::string batterMessage(int place, int position, const std::string& text)
{
    // Here the number is the lineup place counted from 0, one less than the line index: lines[6]
    // is place 5.
    return "Error decoding team:\nFile name:  " + kPath + "\nin line " + std::to_string(place) + ", position " +
           std::to_string(position) + " --" + text +
           "--\n\nThe line may be out of QLX .dat alignment.  Please check "
           "\nthe spacing of the statistics in the Batter section.";
}

TEST(Roster, BadPitcherLinesAreReportedAndSkipped)
{
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
        std::string message;
    };
    // Each spoil edits lines[11], Sam Starter, at 1-based columns: innings 28 to 30, hits 32 to
    // 34, games started 77 to 78. A field that does not convert reports its last column and its
    // non-blank text. A field past the line's end reports its first missing column and what came
    // before, so resize(77) keeps the '3' of 30 and fails at 78.
    const std::vector<Case> cases = {
        {"starter without innings digits", [](std::string& l) { put(l, 28, "   "); }, pitcherMessage(11, 30, "")},
        {"innings not a number", [](std::string& l) { put(l, 28, "2x0"); }, pitcherMessage(11, 30, "2x0")},
        {"too short for games started", [](std::string& l) { l.resize(60); }, pitcherMessage(11, 77, "")},
        {"too short for second digit", [](std::string& l) { l.resize(77); }, pitcherMessage(11, 78, "3")},
        {"games started not a number", [](std::string& l) { put(l, 77, "x1"); }, pitcherMessage(11, 78, "x1")},
        {"hits not a number", [](std::string& l) { put(l, 32, "1?0"); }, pitcherMessage(11, 34, "1?0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = standardTeam();
        c.spoil(lines[11]);
        const Roster r = rosterFromLines(lines, kPath);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0], c.message);
        // The bad line adds nothing; the next starter is read normally.
        ASSERT_EQ(r.pitchers.size(), 1u);
        // The number is still 3, so the dropped line's place is counted too.
        EXPECT_EQ(r.pitchers[0].substr(0, 3), " 3 ");
        EXPECT_EQ(r.batters.size(), 9u);
    }
}

TEST(Roster, BlankWhipFieldsCountAsZero)
{
    auto lines = standardTeam();
    // Blanked hits add nothing to the WHIP and raise no message; the figure prints six wide with
    // no leading zero.
    put(lines[11], 32, "   ");  // hits allowed
    const Roster r = rosterFromLines(lines, kPath);
    EXPECT_TRUE(r.messages.empty());
    // 60 walks in 200 innings.
    EXPECT_EQ(r.pitchers[0].substr(r.pitchers[0].size() - 6), "  .300");
}

TEST(Roster, BadLineupLinesAreReported)
{
    auto lines = standardTeam();
    lines[1].resize(50);       // too short for runs batted in (56-58)
    put(lines[3], 32, " x ");  // hits that do not convert
    put(lines[5], 28, "   ");  // at bats without a digit
    put(lines[6], 36, "1-1");  // doubles that do not convert
    const Roster r = rosterFromLines(lines, kPath);
    // Messages come in line order. Hits and at bats that fail give the conversion message, with
    // the line index less one and the name padded to 17 characters. The short line and the bad
    // doubles give the alignment message with lineup place and column.
    const std::vector<std::string> expected = {
        batterMessage(0, 56, ""),
        "Conversion Error\n\nCould not convert:  total hits\nline #:  2\nplayer:  Ray Perfect      \n\nerror data:  x",
        "Conversion Error\n\nCould not convert:  total at bats\nline #:  4\nplayer:  Tom Third        \n\nerror "
        "data:  ",
        batterMessage(5, 38, "1-1"),
    };
    EXPECT_EQ(r.messages, expected);
    // Lines with conversion errors are still listed, with zero in the figure.
    ASSERT_EQ(r.batters.size(), 7u);
    // The cut text stands as shown, "x" in hits and blanks in at bats, while the averages are
    // worked out from zero.
    EXPECT_EQ(r.batters[1], "Ray Perfect         x  20 .000   3  0   .000");
    EXPECT_EQ(r.batters[3], "Tom Third           1     .000   1  1   .000");
}

TEST(Roster, ReadsFileByTeamNameInAnyCase)
{
    testing::TempFolder dat("roster");
    dat.writeLines("Testers.DAT", standardTeam());
    // The file is found by name in any case, and path holds the name as it is on disk.
    const Roster r = readRoster(dat.path(), "TESTERS");
    EXPECT_EQ(r.path, dat.file("Testers.DAT"));
    EXPECT_EQ(r.pitchers.size(), 2u);
    EXPECT_EQ(r.batters.size(), 9u);

    // An empty team name gives an empty roster, with no path and no message.
    const Roster none = readRoster(dat.path(), "");
    EXPECT_TRUE(none.path.empty());
    EXPECT_TRUE(none.pitchers.empty() && none.batters.empty() && none.messages.empty());

    const Roster missing = readRoster(dat.path(), "NOSUCH");
    // A team without a file still gets a path, the name with ".dat" added, and a single no-data
    // message.
    EXPECT_EQ(missing.path, dat.file("NOSUCH.dat"));
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0], "Error decoding team:\nFile name:  " + dat.file("NOSUCH.dat") +
                                       "\n--No data in line--\n\nErrors of this type are resolved by renaming the "
                                       "file extension\n or removing it from the directory");
}

}  // namespace
}  // namespace runqlx
