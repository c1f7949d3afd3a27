// A scan run on a thread of its own and replayed on the caller's: every call
// a scan made in place would make, in the same order (rows among messages and
// progress), the same catalogue and record of the folder, and the same
// players from its later read; and it can be dropped at any point.
#include "teams/scanahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "teamlines.h"

namespace runqlx {
namespace {

using testing::batterLine;
using testing::markerLine;
using testing::pitcherLine;
using testing::put;
using testing::TempFolder;
using testing::titleLine;

std::vector<std::string> teamLines(const std::string& code, int atBats)
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", code)};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter " + std::to_string(i), {atBats + i, 25, 5, 1, 2, 10, 20, 15, 3, 1}));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Starter", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back("###");
    return lines;
}

// A league of every kind of file a scan meets: team files, files that are not
// team files, short and improper titles, a letter among the figures, an
// empty file, a link that cannot be read, a schedule and a series file.
void writeLeague(const TempFolder& dat, int files)
{
    for (int i = 0; i < files; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%03d.%s", i, i % 40 == 3 ? "DAT" : "dat");
        std::vector<std::string> lines = teamLines("CLUB " + std::to_string(i), 100 + i);
        if (i % 50 == 7)
            lines = {"# notes", "not a team"};
        else if (i % 50 == 19)
            lines[0] = "*N       W1999 SHORT";
        else if (i % 50 == 31)
            put(lines[4], 45, "x");
        else if (i % 50 == 43)
            lines[0] = titleLine('A', 'E', "20O1", "IMPROPER");
        else if (i == 150)
            lines = {};
        dat.writeLines(name, lines);
    }
    std::filesystem::create_symlink("/proc/self/mem", dat.file("T200B.dat"));
    dat.write("SPRING.sch", "schedule\n");
    dat.write("FINAL.ser", "series\n");
}

// The statistics list's scan of `dat` that a window makes, recording the folder.
ScanSettings statisticsScan(const TempFolder& dat, bool loadingScreen)
{
    ScanSettings s;
    s.datDirectory = dat.path();
    s.listViewStyle = 0;
    s.loadingScreen = loadingScreen;
    s.recordFolder = true;
    return s;
}

// Every call of a scan, rows included, in one sequence.
struct Calls : ScanObserver, RowSink {
    std::vector<std::string> seen;
    void showMessage(const std::string& text) override { seen.push_back("message " + text); }
    void titleErrorShown() override { seen.push_back("labels"); }
    void progressOpen() override { seen.push_back("open"); }
    void progressCounting() override { seen.push_back("counting"); }
    void progressStatus(const std::string& fileName, int lineIndex, int lineCount) override
    {
        seen.push_back(progressStatusText(fileName, lineIndex, lineCount));
    }
    void progressAdvance(int percent, int bar) override
    {
        seen.push_back("advance " + std::to_string(percent) + " " + std::to_string(bar));
    }
    void progressClose() override { seen.push_back("close"); }
    void teamCounted(int teamCount) override { seen.push_back("count " + std::to_string(teamCount)); }
    void teamRow(TeamListRow&& row) override
    {
        std::string text = "team row";
        for (const std::string& cell : row)
            text += "|" + cell;
        seen.push_back(text);
    }
    void statsRow(StatsRow&& row) override
    {
        std::string text = "stats row";
        for (const std::string& cell : row)
            text += "|" + cell;
        seen.push_back(text);
    }
};

std::vector<std::string> recordText(const ScannedFolder& f)
{
    std::vector<std::string> out = {f.datDirectory};
    for (const ScannedFile& file : f.files)
        out.push_back(file.name + " " + std::to_string(file.stamp.size) + " " + std::to_string(file.teamFile) +
                      std::to_string(file.counted) + std::to_string(file.linked));
    for (const std::string& s : f.scheduleFiles)
        out.push_back("schedule " + s);
    for (const std::string& s : f.seriesFiles)
        out.push_back("series " + s);
    return out;
}

// Every row of both kinds, as the players list shows it.
std::vector<std::string> playerText(const PlayerStore& store)
{
    std::vector<std::string> out = {std::to_string(store.teamCount()) + " teams, " +
                                    std::to_string(store.refusedTeams()) + " refused"};
    for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers})
        for (std::size_t row = 0; row < store.rows(kind); ++row) {
            std::string text;
            for (int c = 0; c < playerColumnCount(kind); ++c)
                text += store.cellText(kind, row, c) + "|";
            out.push_back(text);
        }
    return out;
}

TEST(ScanAhead, ReplayMakesTheCallsOfAScanMadeInPlace)
{
    TempFolder dat("ahead");
    writeLeague(dat, 300);
    struct Mode {
        int style;
        bool detailed, loading;
    };
    for (const Mode m : {Mode{1, true, false}, Mode{1, false, true}, Mode{0, true, true}, Mode{0, false, false},
                         Mode{0, true, false}}) {
        SCOPED_TRACE("style " + std::to_string(m.style) + ", detailed " + std::to_string(m.detailed) + ", loading " +
                     std::to_string(m.loading));
        ScanSettings s;
        s.datDirectory = dat.path();
        s.listViewStyle = m.style;
        s.showDetailedErrorMessages = m.detailed;
        s.loadingScreen = m.loading;
        s.recordFolder = true;
        Calls inPlace;
        const TeamCatalogue expected = scanCatalogue(s, inPlace, inPlace);
        ASSERT_GT(inPlace.seen.size(), 300u);

        ScanAhead ahead(s, false);
        Calls replayed;
        const TeamCatalogue cat = ahead.replay(replayed, replayed);
        EXPECT_EQ(replayed.seen, inPlace.seen);
        EXPECT_EQ(cat.teamCount, expected.teamCount);
        EXPECT_EQ(cat.total, expected.total);
        EXPECT_EQ(recordText(cat.folder), recordText(expected.folder));
        EXPECT_FALSE(ahead.takePlayers().has_value());
    }
}

TEST(ScanAhead, ServesOnlyTheScanItMakes)
{
    TempFolder dat("ahead-makes");
    ScanSettings s = statisticsScan(dat, false);
    const ScanAhead ahead(s, true);
    EXPECT_TRUE(ahead.makes(s));
    const std::vector<std::string> files = {"A.dat"};
    const std::function<void(ScanSettings&)> changes[] = {
        [](ScanSettings& c) { c.datDirectory += "/other"; },
        [](ScanSettings& c) { c.listViewStyle = 1; },
        [](ScanSettings& c) { c.showDetailedErrorMessages = !c.showDetailedErrorMessages; },
        [](ScanSettings& c) { c.loadingScreen = !c.loadingScreen; },
        [](ScanSettings& c) { c.recordFolder = false; },
        [&files](ScanSettings& c) { c.files = &files; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        ScanSettings other = s;
        changes[i](other);
        EXPECT_FALSE(ahead.makes(other)) << "change " << i;
    }
    // Which players a scan reads follows the list and the players window.
    EXPECT_TRUE(scanReadsPlayers(0, false));
    EXPECT_FALSE(scanReadsPlayers(1, false));
    EXPECT_TRUE(scanReadsPlayers(1, true));
}

TEST(ScanAhead, PlayersReadLaterAreThoseOfTheStatisticsScan)
{
    TempFolder dat("ahead-players");
    writeLeague(dat, 120);
    ScanSettings s = statisticsScan(dat, true);
    PlayerStore expected;
    {
        ScanSettings withPlayers = s;
        withPlayers.players = &expected;
        SilentScanObserver quiet;
        scanCatalogue(withPlayers, quiet);
    }
    ASSERT_GT(expected.rows(PlayerKind::Batters), 500u);

    // Asked for before the rows are replayed, after, and never asked for
    // before they are taken.
    for (int when = 0; when < 3; ++when) {
        SCOPED_TRACE(when);
        ScanAhead ahead(s, true);
        EXPECT_TRUE(ahead.readsPlayers());
        if (when == 0)
            ahead.readPlayersNow();
        Calls replayed;
        ahead.replay(replayed, replayed);
        if (when == 1)
            ahead.readPlayersNow();
        std::optional<PlayerStore> players = ahead.takePlayers();
        ASSERT_TRUE(players.has_value());
        EXPECT_TRUE(players->filled());
        EXPECT_EQ(playerText(*players), playerText(expected));
    }
}

TEST(ScanAhead, TakenPlayersEndEveryRowNumberGivenBefore)
{
    TempFolder dat("ahead-generation");
    writeLeague(dat, 20);
    ScanSettings s = statisticsScan(dat, false);
    PlayerStore store;
    store.clear();
    store.clear();
    const std::uint64_t before = store.generation();
    ScanAhead ahead(s, true);
    Calls replayed;
    ahead.replay(replayed, replayed);
    std::optional<PlayerStore> players = ahead.takePlayers();
    ASSERT_TRUE(players.has_value());
    const std::size_t rows = players->rows(PlayerKind::Batters);
    store.replaceWith(std::move(*players));
    EXPECT_GT(store.generation(), before);
    EXPECT_EQ(store.rows(PlayerKind::Batters), rows);
    EXPECT_TRUE(store.filled());
}

TEST(ScanAhead, RunsOnlySoFarAheadOfAWindowThatTakesNothingIn)
{
    // More files than the scan may hold waiting: while nothing is taken in
    // (a message box left open), it stops before the end; taken in, the
    // calls are those of a scan in place.
    TempFolder dat("ahead-room");
    for (int i = 0; i < 8000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "R%04d.dat", i);
        dat.writeLines(name, {titleLine('A', 'E', "2001", "CLUB " + std::to_string(i)), "###"});
    }
    ScanSettings s = statisticsScan(dat, true);
    Calls inPlace;
    scanCatalogue(s, inPlace, inPlace);
    ASSERT_GT(inPlace.seen.size(), 32768u + 2048u);

    ScanAhead ahead(s, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(ahead.rowsDone());
    Calls replayed;
    ahead.replay(replayed, replayed);
    EXPECT_TRUE(ahead.rowsDone());
    EXPECT_EQ(replayed.seen, inPlace.seen);
}

TEST(ScanAhead, DroppedAtAnyPointWithoutWaitingForTheWholeFolder)
{
    TempFolder dat("ahead-drop");
    writeLeague(dat, 600);
    ScanSettings s = statisticsScan(dat, true);
    // Never replayed; replayed with its players never asked for; and with
    // its players being read: each ends, and its thread with it.
    for (int when = 0; when < 3; ++when) {
        SCOPED_TRACE(when);
        auto ahead = std::make_unique<ScanAhead>(s, true);
        if (when >= 1) {
            Calls replayed;
            ahead->replay(replayed, replayed);
        }
        if (when == 2)
            ahead->readPlayersNow();
        ahead.reset();
    }
    // A folder that cannot be listed gives what a scan in place gives.
    s.datDirectory = dat.path() + "/missing";
    Calls inPlace;
    scanCatalogue(s, inPlace, inPlace);
    ScanAhead ahead(s, true);
    Calls replayed;
    const TeamCatalogue cat = ahead.replay(replayed, replayed);
    EXPECT_EQ(replayed.seen, inPlace.seen);
    EXPECT_EQ(cat.teamCount, 0);
}

}  // namespace
}  // namespace runqlx
