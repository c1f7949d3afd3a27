// The players of a league: exactly the lines the totals reader adds up (the
// sections its markers open, the pitcher's slot left out, nothing of a file
// whose totals fail), each row's cells, and the rows of a whole league summing
// to the statistics list's totals in every scan.
#include "teams/players.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "teamlines.h"
#include "teams/catalogue.h"
#include "teams/figures.h"
#include "teams/teamlistrules.h"

namespace runqlx {
namespace {

using testing::Bat;
using testing::batterLine;
using testing::markerLine;
using testing::Pitch;
using testing::pitcherLine;
using testing::put;
using testing::TempFolder;
using testing::titleLine;

std::vector<std::string_view> views(const std::vector<std::string>& lines)
{
    return {lines.begin(), lines.end()};
}

// Reads one file into a fresh store.
struct OneTeam {
    std::vector<std::string> lines;
    PlayerStore store;
    TotalsRead read;
    explicit OneTeam(std::vector<std::string> text) : lines(std::move(text))
    {
        read = readTeamPlayers("TEAM.dat", views(lines), store);
    }
    std::vector<int> lineIndexes(PlayerKind kind) const
    {
        std::vector<int> out;
        for (std::size_t r = 0; r < store.rows(kind); ++r)
            out.push_back(store.lineIndex(kind, r));
        return out;
    }
    std::vector<std::string> column(PlayerKind kind, int c) const
    {
        std::vector<std::string> out;
        for (std::size_t r = 0; r < store.rows(kind); ++r)
            out.push_back(store.cellText(kind, r, c));
        return out;
    }
};

int columnOf(PlayerKind kind, std::string_view caption)
{
    const auto columns = playerColumns(kind);
    for (std::size_t c = kFirstPlayerFigureColumn; c < columns.size(); ++c)
        if (caption == columns[c].caption)
            return static_cast<int>(c);
    return -1;
}

const Bat kBat{100, 30, 5, 1, 2, 10, 20, 15, 3, 1};
const Pitch kPitch{200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30};

TEST(Players, ColumnsOfBothKinds)
{
    auto captions = [](PlayerKind kind) {
        std::vector<std::string> out;
        for (const PlayerColumn& c : playerColumns(kind))
            out.push_back(c.caption);
        return out;
    };
    EXPECT_EQ(
        captions(PlayerKind::Batters),
        (std::vector<std::string>{"File", "Team", "Lg",  "Div", "Year", "Line", "Name", "AB", "H",   "2B",  "3B", "HR",
                                  "BB",   "SO",   "RBI", "SB",  "CS",   "BA",   "HRP",  "TB", "SLG", "ISO", "SBP"}));
    EXPECT_EQ(captions(PlayerKind::Pitchers),
              (std::vector<std::string>{"File", "Team", "Lg", "Div", "Year", "Line", "Name", "IP",  "H",  "2B",  "3B",
                                        "HR",   "BB",   "SO", "W",   "L",    "S",    "GS",   "ERA", "BA", "WHIP"}));
}

// The sections: the lineup, the pitcher's slot, a marker's next line read at
// once, markers in any case but only on long lines, "###".
TEST(Players, RowsAreTheLinesTheTotalsAdd)
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", "MARKERS")};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Lineup " + std::to_string(i + 1), kBat, i == 3 ? '1' : '5'));  // 4: the slot
    lines.push_back(batterLine("Before any marker", kBat));                                        // 10: no section yet
    lines.push_back(markerLine("*PITCHERS"));                                                      // 11: any case
    lines.push_back(pitcherLine("Starter", kPitch));                                               // 12
    lines.push_back(pitcherLine("Short", kPitch, 70));       // 13: not longer than 70
    lines.push_back("* bench");                              // 14: a marker too short to be one
    lines.push_back(pitcherLine("Still pitching", kPitch));  // 15
    lines.push_back(markerLine("*be"));                      // 16
    std::string pitcherMarker = "*pi";
    pitcherMarker.resize(80, ' ');
    lines.push_back(pitcherMarker);              // 17: read at once as a bench batter
    lines.push_back(batterLine("Bench", kBat));  // 18
    lines.push_back("###");
    lines.push_back(batterLine("After the end", kBat));
    OneTeam t(lines);
    ASSERT_TRUE(t.read.ok);
    EXPECT_EQ(t.lineIndexes(PlayerKind::Batters), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 17, 18}));
    EXPECT_EQ(t.lineIndexes(PlayerKind::Pitchers), (std::vector<int>{12, 15}));
    EXPECT_EQ(t.column(PlayerKind::Pitchers, kPlayerNameColumn),
              (std::vector<std::string>{"Starter", "Still pitching"}));
    EXPECT_EQ(t.column(PlayerKind::Batters, kPlayerNameColumn)[3], "Lineup 5");
    // The marker line read as a batter: its blank name and fields.
    EXPECT_EQ(t.column(PlayerKind::Batters, kPlayerNameColumn)[8], "");
}

// The rows of a file add up to the file's totals, field by field.
TEST(Players, RowsSumToTheTotals)
{
    std::vector<std::string> lines = {titleLine('N', 'W', "1999", "SUMS")};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("B", {100 + i, 30 + i, i, 1, i % 3, 10, 20, 15, i, 1}, i == 8 ? '1' : '4'));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("P1", kPitch));
    lines.push_back(pitcherLine("P2", {80, 70, 10, 1, 6, 30, 70, "0310", 4, 3, 20, 0}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back(batterLine("Bench", {50, 10, 1, 0, 1, 5, 10, 4, 0, 0}));
    OneTeam t(lines);
    ASSERT_TRUE(t.read.ok);
    TeamSums sums;
    for (std::size_t r = 0; r < t.store.rows(PlayerKind::Batters); ++r) {
        const PlayerFields f = t.store.fields(PlayerKind::Batters, r);
        const auto& v = f.values;
        sums.ab += v[0], sums.h += v[1], sums.doubles += v[2], sums.triples += v[3], sums.hr += v[4];
        sums.bb += v[5], sums.so += v[6], sums.rbi += v[7], sums.sb += v[8], sums.cs += v[9];
    }
    for (std::size_t r = 0; r < t.store.rows(PlayerKind::Pitchers); ++r) {
        const auto v = t.store.fields(PlayerKind::Pitchers, r).values;
        sums.ip += v[0], sums.ph += v[1], sums.pDoubles += v[2], sums.pTriples += v[3], sums.phr += v[4];
        sums.pbb += v[5], sums.pso += v[6], sums.w += v[7], sums.l += v[8], sums.s += v[9];
    }
    EXPECT_EQ(sums, t.read.sums);
}

TEST(Players, ABadFieldLeavesNoRowsOfItsFile)
{
    TempFolder dat("players-bad");
    auto good = [](const std::string& code) {
        std::vector<std::string> lines = {titleLine('A', 'E', "2001", code)};
        for (int i = 0; i < 9; ++i)
            lines.push_back(batterLine("Batter", kBat));
        lines.push_back(markerLine("*Pitchers"));
        lines.push_back(pitcherLine("Starter", kPitch));
        return lines;
    };
    dat.writeLines("A.dat", good("ALPHA"));
    auto bad = good("BRAVO");
    put(bad[11], 46, "x");  // the starter's home runs, after nine batters were added
    dat.writeLines("B.dat", bad);
    dat.writeLines("C.dat", good("CHARLIE"));
    for (int style : {0, 1}) {
        ScanSettings s;
        s.datDirectory = dat.path();
        s.listViewStyle = style;
        PlayerStore store;
        s.players = &store;
        struct Messages : ScanObserver {
            std::vector<std::string> texts;
            void showMessage(const std::string& t) override { texts.push_back(t); }
        } observer;
        scanCatalogue(s, observer);
        EXPECT_EQ(store.teamCount(), 2u);
        EXPECT_EQ(store.refusedTeams(), 1u);
        ASSERT_EQ(store.rows(PlayerKind::Batters), 18u);
        EXPECT_EQ(store.cellText(PlayerKind::Batters, 9, kPlayerTeamColumn), "CHARLIE");
        EXPECT_EQ(store.rows(PlayerKind::Pitchers), 2u);
        // The statistics list tells the file's message as ever; the team list tells nothing of totals.
        if (style == 0) {
            ASSERT_EQ(observer.texts.size(), 1u);
            EXPECT_NE(observer.texts[0].find("B.dat\nin line 11, error code 4446"), std::string::npos);
        } else {
            EXPECT_TRUE(observer.texts.empty());
        }
    }
}

TEST(Players, FiguresOfOneLine)
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", "  A CODE", "A name long enough")};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", kBat));
    // 10 for 20 with 2 doubles, a triple and a home run: 17 total bases.
    lines[1] = batterLine("   Hitter", {20, 10, 2, 1, 1, 1, 2, 3, 4, 0});
    lines[2] = batterLine("No At Bats", {0, 0, 0, 0, 0, 5, 0, 0, 0, 0});
    lines[3] = batterLine("Two In Three", {3, 2, 0, 0, 0, 0, 0, 0, 1, 1});
    lines[4] = batterLine("Slugger", {10, 4, 0, 0, 4, 0, 0, 0, 0, 0});  // 16 total bases
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Ten In Ten", {10, 10, 0, 0, 0, 5, 9, "0345", 1, 2, 3, 4}));
    lines.push_back(pitcherLine("No Innings", {0, 0, 0, 0, 0, 0, 0, " 2 5", 0, 0, 0, 0}));
    lines.push_back(pitcherLine("Hit Hard", {0, 4, 0, 0, 0, 1, 0, "9999", 0, 1, 0, 0}));
    std::string noGs = pitcherLine("Short Line", kPitch);
    noGs.resize(74);  // longer than 70, but ends before games started
    lines.push_back(noGs);
    std::string blankGs = pitcherLine("Blank Starts", kPitch);
    put(blankGs, 77, "  ");
    lines.push_back(blankGs);
    std::string letterGs = pitcherLine("Letter Starts", kPitch);
    put(letterGs, 77, "x1");
    lines.push_back(letterGs);
    OneTeam t(lines);
    ASSERT_TRUE(t.read.ok);

    const PlayerKind b = PlayerKind::Batters;
    auto batter = [&](std::size_t row, const char* caption) { return t.store.cellText(b, row, columnOf(b, caption)); };
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerNameColumn), "Hitter");
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerTeamColumn), "A CODE");
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerLeagueColumn), "A");
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerDivisionColumn), "E");
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerYearColumn), "2001");
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerFileColumn), "TEAM.dat");
    EXPECT_EQ(t.store.cellText(b, 0, kPlayerLineColumn), "1");
    const std::map<std::string, std::string> hitter = {{"AB", "20"},    {"H", "10"},     {"TB", "17"},
                                                       {"BA", ".500"},  {"HRP", ".050"}, {"SLG", ".850"},
                                                       {"ISO", ".350"}, {"SBP", "1.000"}};
    for (const auto& [caption, text] : hitter)
        EXPECT_EQ(batter(0, caption.c_str()), text) << caption;
    // No at bats: no figure that divides by them, and SB + CS of zero gives no SBP.
    for (const char* caption : {"BA", "HRP", "SLG", "ISO", "SBP"})
        EXPECT_EQ(batter(1, caption), "") << caption;
    EXPECT_EQ(batter(1, "TB"), "0");
    EXPECT_EQ(batter(1, "BB"), "5");
    EXPECT_EQ(batter(2, "BA"), ".666");  // truncated, not rounded
    EXPECT_EQ(batter(2, "SBP"), ".500");
    EXPECT_EQ(batter(3, "SLG"), "1.600");  // the ratio form above one
    EXPECT_EQ(batter(3, "ISO"), "1.200");

    const PlayerKind p = PlayerKind::Pitchers;
    auto pitcher = [&](std::size_t row, const char* caption) { return t.store.cellText(p, row, columnOf(p, caption)); };
    EXPECT_EQ(pitcher(0, "BA"), ".250");  // 10 / (3 x 10 + 10)
    EXPECT_EQ(pitcher(0, "WHIP"), "1.500");
    EXPECT_EQ(pitcher(0, "ERA"), "03.45");
    EXPECT_EQ(pitcher(0, "GS"), "4");
    EXPECT_EQ(pitcher(0, "S"), "3");
    EXPECT_EQ(pitcher(1, "BA"), "");  // no innings and no hits
    EXPECT_EQ(pitcher(1, "WHIP"), "");
    EXPECT_EQ(pitcher(1, "ERA"), " 2. 5");
    EXPECT_EQ(pitcher(2, "BA"), "1.000");  // hits without an out
    EXPECT_EQ(pitcher(2, "WHIP"), "");
    EXPECT_EQ(pitcher(3, "GS"), "");   // the line ends before column 77
    EXPECT_EQ(pitcher(4, "GS"), "0");  // blanks read as zeros
    EXPECT_EQ(pitcher(5, "GS"), "");   // not a number: the totals never read it

    // The numbers the sort reads.
    EXPECT_DOUBLE_EQ(t.store.cellNumber(b, 3, columnOf(b, "SLG")), 1.6);
    EXPECT_DOUBLE_EQ(t.store.cellNumber(b, 0, columnOf(b, "SLG")), 0.85);
    EXPECT_DOUBLE_EQ(t.store.cellNumber(b, 2, columnOf(b, "BA")), 0.666);
    EXPECT_TRUE(std::isnan(t.store.cellNumber(b, 1, columnOf(b, "BA"))));
    EXPECT_DOUBLE_EQ(t.store.cellNumber(p, 0, columnOf(p, "ERA")), 3.45);
    EXPECT_DOUBLE_EQ(t.store.cellNumber(p, 1, columnOf(p, "ERA")), 2.5);
    EXPECT_TRUE(std::isnan(t.store.cellNumber(p, 3, columnOf(p, "GS"))));
}

// Whatever a field holds that a few bits do not, the row keeps it exactly:
// decimals, large and negative numbers, an ERA with a letter, a line far down.
TEST(Players, UnusualFieldsAreKeptExactly)
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", "ODD")};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", kBat));
    put(lines[1], 28, ".25");  // AB 0.25
    put(lines[1], 32, "1e4");  // H 10000
    put(lines[1], 36, "-12");  // 2B -12
    put(lines[1], 68, "999");  // CS 999
    lines.push_back(markerLine("*Pitchers"));
    std::string era = pitcherLine("Odd Era", kPitch);
    put(era, 55, "03x5");
    lines.push_back(era);
    for (int i = 0; i < 300; ++i)
        lines.push_back(pitcherLine("Deep " + std::to_string(i), kPitch));
    OneTeam t(lines);
    ASSERT_TRUE(t.read.ok);
    const PlayerFields f = t.store.fields(PlayerKind::Batters, 0);
    EXPECT_EQ(f.values[0], 0.25);
    EXPECT_EQ(f.values[1], 10000);
    EXPECT_EQ(f.values[2], -12);
    EXPECT_EQ(f.values[9], 999);
    EXPECT_EQ(t.store.fields(PlayerKind::Batters, 1).values[0], 100);
    EXPECT_EQ(t.store.cellText(PlayerKind::Batters, 0, columnOf(PlayerKind::Batters, "AB")), "0.25");
    EXPECT_EQ(t.store.cellText(PlayerKind::Pitchers, 0, columnOf(PlayerKind::Pitchers, "ERA")), "03.x5");
    EXPECT_TRUE(std::isnan(t.store.cellNumber(PlayerKind::Pitchers, 0, columnOf(PlayerKind::Pitchers, "ERA"))));
    ASSERT_EQ(t.store.rows(PlayerKind::Pitchers), 301u);
    EXPECT_EQ(t.store.lineIndex(PlayerKind::Pitchers, 300), 311);
    EXPECT_EQ(t.store.cellText(PlayerKind::Pitchers, 300, kPlayerNameColumn), "Deep 299");
    EXPECT_EQ(t.store.cellText(PlayerKind::Pitchers, 300, columnOf(PlayerKind::Pitchers, "ERA")), "03.45");
    // Each distinct name is kept once.
    EXPECT_EQ(t.store.nameId(PlayerKind::Batters, 1), t.store.nameId(PlayerKind::Batters, 8));
}

// The sort reads each figure as a number worked out without its text; it is
// the number the text shows, for any fields (hits beyond the at bats too).
TEST(Players, TheSortsNumbersAreTheTextsNumbers)
{
    unsigned long long state = 11;
    auto below = [&state](int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<unsigned long long>(n));
    };
    for (int i = 0; i < 3000; ++i) {
        for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers}) {
            PlayerFields f;
            for (double& v : f.values)
                v = below(4) == 0 ? below(4) : below(1000);
            if (i % 7 == 0)
                f.values[1] = 0.5 * below(30);  // a field written with a point
            for (char& c : f.era)
                c = below(12) == 0 ? ' ' : static_cast<char>('0' + below(10));
            for (int c = kFirstPlayerFigureColumn; c < playerColumnCount(kind); ++c) {
                const std::string text = playerFigureText(kind, f, c);
                std::string digits;
                for (char ch : text)
                    if (ch != ' ')
                        digits += ch;
                const auto fromText = parseDecimal(digits);
                const double number = playerFigureNumber(kind, f, c);
                if (!fromText)
                    EXPECT_TRUE(std::isnan(number)) << text;
                else
                    EXPECT_DOUBLE_EQ(number, *fromText)
                        << playerColumns(kind)[static_cast<std::size_t>(c)].caption << " " << text;
            }
        }
    }
}

TEST(Players, TitleFieldsOnlyFromALongTitleLine)
{
    std::vector<std::string> lines = {"*N       W1999 SHORT"};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", kBat));
    OneTeam t(lines);
    ASSERT_TRUE(t.read.ok);
    ASSERT_EQ(t.store.rows(PlayerKind::Batters), 9u);
    for (int c : {kPlayerTeamColumn, kPlayerLeagueColumn, kPlayerDivisionColumn, kPlayerYearColumn})
        EXPECT_EQ(t.store.cellText(PlayerKind::Batters, 0, c), "") << c;
}

// A made-up league with every kind of file; each team's player rows add up to
// the cells of its statistics row, in every way the scan can read it.
TEST(Players, LeagueSumsToTheStatisticsList)
{
    TempFolder dat("players-league");
    unsigned long long state = 7;
    auto below = [&state](int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<unsigned long long>(n));
    };
    for (int team = 0; team < 60; ++team) {
        std::vector<std::string> lines = {
            titleLine("AN"[below(2)], "EWC"[below(3)], "2001", "T" + std::to_string(team))};
        if (team % 17 == 4)
            lines[0].resize(25);  // a short title: no title fields, still a team
        const int slot = below(9);
        for (int i = 0; i < 9; ++i)
            lines.push_back(batterLine("Lineup",
                                       {below(600), below(200), below(40), below(9), below(40), below(90), below(150),
                                        below(120), below(40), below(12)},
                                       i == slot ? '1' : '3'));
        lines.push_back(markerLine(below(2) ? "*Pitchers" : "* pitching staff"));
        for (int i = 0, n = 3 + below(10); i < n; ++i)
            lines.push_back(
                pitcherLine("Arm " + std::to_string(below(500)),
                            {below(250), below(250), below(40), below(6), below(30), below(90), below(200),
                             "0" + std::to_string(100 + below(800)), below(20), below(15), below(30), below(34)},
                            below(10) ? 80 : 70));
        lines.push_back(markerLine(below(2) ? "*Bench" : "* bench"));
        for (int i = 0, n = below(12); i < n; ++i)
            lines.push_back(batterLine("Bench " + std::to_string(below(500)),
                                       {below(600), below(200), below(40), below(9), below(40), below(90), below(150),
                                        below(120), below(40), below(12)}));
        if (team % 13 == 5)
            put(lines[5], 58, "q");  // an RBI field that does not convert
        if (below(2))
            lines.push_back("###");
        dat.writeLines("T" + std::to_string(100 + team) + ".dat", lines);
    }
    dat.writeLines("NOTES.dat", {"# not a team", batterLine("Nobody", kBat)});

    // The statistics list's rows, as the window keeps them.
    ScanSettings s;
    s.datDirectory = dat.path();
    s.listViewStyle = 0;
    SilentScanObserver silent;
    CompactRows rows;
    PlayerStore fromStats;
    s.players = &fromStats;
    scanCatalogue(s, silent, rows);
    ASSERT_EQ(rows.stats.size(), 61u - 1u);
    ASSERT_EQ(fromStats.teamCount() + fromStats.refusedTeams(), 60u);
    EXPECT_EQ(fromStats.refusedTeams(), 5u);

    // Each team's sums from its player rows, by file name.
    std::map<std::string, TeamSums> sums;
    for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers}) {
        for (const auto& t : fromStats.teamRows(kind)) {
            TeamSums& s2 = sums[std::string(fromStats.fileName(t.team))];
            for (std::uint32_t r = t.first; r < t.end; ++r) {
                const auto v = fromStats.fields(kind, r).values;
                if (kind == PlayerKind::Batters) {
                    s2.ab += v[0], s2.h += v[1], s2.doubles += v[2], s2.triples += v[3], s2.hr += v[4];
                    s2.bb += v[5], s2.so += v[6], s2.rbi += v[7], s2.sb += v[8], s2.cs += v[9];
                } else {
                    s2.ip += v[0], s2.ph += v[1], s2.pDoubles += v[2], s2.pTriples += v[3], s2.phr += v[4];
                    s2.pbb += v[5], s2.pso += v[6], s2.w += v[7], s2.l += v[8], s2.s += v[9];
                }
            }
        }
    }
    std::size_t compared = 0;
    for (std::size_t r = 0; r < rows.stats.size(); ++r) {
        const std::string file(rows.stats.cell(r, 0));
        const auto found = sums.find(file);
        if (found == sums.end()) {
            // A refused file: its row shows "0" everywhere, and it has no players.
            EXPECT_EQ(rows.stats.cell(r, kFirstStatisticsColumn + 2), "0") << file;
            continue;
        }
        ++compared;
        const StatisticsCells expected = statisticsCells(found->second);
        for (std::size_t c = 0; c < kStatisticsCellCount; ++c)
            EXPECT_EQ(rows.stats.cell(r, kFirstStatisticsColumn + c), expected.cells[c]) << file << " cell " << c;
    }
    EXPECT_EQ(compared, 55u);

    // The team list's scan, and the statistics scan that counts first, read the same players.
    auto same = [&fromStats](const PlayerStore& other) {
        for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers}) {
            ASSERT_EQ(other.rows(kind), fromStats.rows(kind));
            for (std::size_t r = 0; r < other.rows(kind); ++r)
                for (int c = 0; c < playerColumnCount(kind); ++c)
                    ASSERT_EQ(other.cellText(kind, r, c), fromStats.cellText(kind, r, c)) << r << " " << c;
        }
    };
    PlayerStore fromList;
    s.listViewStyle = 1;
    s.players = &fromList;
    scanCatalogue(s, silent);
    same(fromList);
    PlayerStore counted;
    s.listViewStyle = 0;
    s.loadingScreen = true;
    s.players = &counted;
    scanCatalogue(s, silent, 3);
    same(counted);
}

// A refresh reads only the files that changed; the store it brings up to date
// then holds what a scan of the whole folder reads: the changed team's new
// rows, a new team, no rows of a removed one, a team now refused left out, and
// the unchanged teams as they were, all in the folder's order.
TEST(Players, ARefreshOfChangedFilesGivesWhatAWholeScanGives)
{
    TempFolder dat("players-refresh");
    auto team = [](const std::string& code, int hr, bool bad) {
        std::vector<std::string> lines = {titleLine('A', 'E', "2001", code)};
        for (int i = 0; i < 8; ++i)
            lines.push_back(batterLine(code + " " + std::to_string(i), {50 + i, 10, 1, 0, hr + i, 5, 9, 4, 0, 0}));
        lines.push_back(batterLine("Slot", kBat, '1'));
        lines.push_back(markerLine("*Pitchers"));
        lines.push_back(pitcherLine("Arm " + code, kPitch));
        if (bad)
            put(lines[1], 58, "q");
        return lines;
    };
    for (const char* code : {"AAA", "BBB", "CCC", "DDD", "EEE"})
        dat.writeLines(std::string(code) + ".dat", team(code, 3, std::string(code) == "EEE"));
    ScanSettings s;
    s.datDirectory = dat.path();
    s.listViewStyle = 0;
    SilentScanObserver silent;
    PlayerStore kept;
    s.players = &kept;
    scanCatalogue(s, silent);
    ASSERT_EQ(kept.teamCount(), 4u);
    ASSERT_EQ(kept.refusedTeams(), 1u);

    dat.writeLines("BBB.dat", team("BBB", 17, false));  // changed
    dat.writeLines("CCC.dat", team("CCC", 3, true));    // now refused
    std::filesystem::remove(dat.path() + "/DDD.dat");   // removed
    dat.writeLines("BBA.dat", team("BBA", 8, false));   // new
    dat.writeLines("EEE.dat", team("EEE", 2, false));   // refused before, read now
    // The whole folder as a scan reads it now, and its files in the order listed.
    PlayerStore whole;
    s.players = &whole;
    s.recordFolder = true;
    const TeamCatalogue now = scanCatalogue(s, silent);
    std::vector<std::string> folder;
    for (const ScannedFile& f : now.folder.files)
        folder.push_back(f.name);
    ASSERT_EQ(folder.size(), 5u);

    const std::vector<std::string> reread = {"BBA.dat", "BBB.dat", "CCC.dat", "EEE.dat"};
    PlayerStore fresh;
    s.players = &fresh;
    s.files = &reread;
    scanCatalogue(s, silent);
    kept.update(fresh, reread, folder);

    ASSERT_EQ(kept.teamCount(), whole.teamCount());
    EXPECT_EQ(kept.teamCount(), 4u);
    EXPECT_EQ(kept.refusedTeams(), whole.refusedTeams());
    for (std::uint32_t t = 0; t < whole.teamCount(); ++t) {
        EXPECT_EQ(kept.fileName(t), whole.fileName(t));
        EXPECT_EQ(kept.teamCode(t), whole.teamCode(t));
    }
    for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers}) {
        ASSERT_EQ(kept.rows(kind), whole.rows(kind));
        for (std::size_t r = 0; r < whole.rows(kind); ++r)
            for (int c = 0; c < playerColumnCount(kind); ++c)
                ASSERT_EQ(kept.cellText(kind, r, c), whole.cellText(kind, r, c)) << r << " " << c;
    }
}

}  // namespace
}  // namespace runqlx
