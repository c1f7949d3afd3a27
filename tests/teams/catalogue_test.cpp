// The catalogue scan in both modes: rows, counts, per-file errors that never
// stop the scan, and the progress it reports.
#include "teams/catalogue.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "common/dirlist.h"
#include "teamlines.h"
#include "teams/datread.h"
#include "teams/teamfile.h"

namespace runqlx {
namespace {

using testing::batterLine;
using testing::markerLine;
using testing::pitcherLine;
using testing::put;
using testing::TempFolder;
using testing::titleLine;

std::vector<std::string> teamLines(const std::string& code)
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", code)};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", {100, 25, 5, 1, 2, 10, 20, 15, 3, 1}));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Starter", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back("###");
    return lines;
}

struct Recorder : ScanObserver {
    std::vector<std::string> messages;
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> shares;
    // Every call in turn, the status lines by file name only ("status NAME"),
    // each run of them for one file written once.
    std::vector<std::string> sequence;
    void showMessage(const std::string& text) override
    {
        messages.push_back(text);
        events.push_back("message");
        sequence.push_back("message");
    }
    void titleErrorShown() override { events.push_back("labels"); }
    void progressOpen() override
    {
        events.push_back("open");
        sequence.push_back("open");
    }
    void progressStatus(const std::string& fileName, int lineIndex, int lineCount) override
    {
        events.push_back(progressStatusText(fileName, lineIndex, lineCount));
        const std::string status = "status " + fileName;
        if (sequence.empty() || sequence.back() != status)
            sequence.push_back(status);
    }
    void progressAdvance(int percent, int bar) override
    {
        shares.emplace_back(percent, bar);
        sequence.push_back(std::to_string(percent) + "%");
    }
    void progressClose() override
    {
        events.push_back("close");
        sequence.push_back("close");
    }
};

ScanSettings settingsFor(const TempFolder& dat, int style, bool detailed = true, bool loading = false)
{
    ScanSettings s;
    s.datDirectory = dat.path();
    s.listViewStyle = style;
    s.showDetailedErrorMessages = detailed;
    s.loadingScreen = loading;
    return s;
}

// A league with one file of each kind, named so that directory order is A..F.
void writeMixedLeague(const TempFolder& dat)
{
    dat.writeLines("ALPHA.dat", teamLines("ALPHA CLUB"));
    dat.writeLines("BRAVO.DAT", teamLines("BRAVO CLUB"));            // extension in capitals
    dat.writeLines("CHARLIE.dat", {"# notes", "not a team"});        // not a team file
    dat.writeLines("DELTA.dat", {"", "nothing in the first line"});  // no first character
    auto shortTitle = teamLines("SHORT");
    shortTitle[0] = "*N       W1999 SHORT";  // under 27 characters
    dat.writeLines("ECHO.dat", shortTitle);
    auto bad = teamLines("FOXTROT");
    put(bad[4], 45, "x");  // home runs of line 4
    dat.writeLines("FOXTROT.dat", bad);
    dat.write("GOLF.txt", "*A       E2001 NOT LISTED      \n");
}

TEST(Catalogue, TeamListRowsAndCount)
{
    TempFolder dat("list");
    writeMixedLeague(dat);
    Recorder rec;
    const TeamCatalogue cat = scanCatalogue(settingsFor(dat, 1), rec);
    EXPECT_TRUE(cat.statsRows.empty());
    ASSERT_EQ(cat.teamRows.size(), 6u);
    const std::string size = std::to_string(std::filesystem::file_size(dat.file("ALPHA.dat")));
    EXPECT_EQ(cat.teamRows[0], (TeamListRow{"ALPHA.dat", size, "ALPHA CLUB  ", "A", "2001", "E", dat.path()}));
    EXPECT_EQ(cat.teamRows[1][0], "BRAVO.DAT");
    EXPECT_EQ(cat.teamRows[2][0], "CHARLIE.dat");
    EXPECT_FALSE(cat.teamRows[2][1].empty());  // name and size only
    EXPECT_TRUE(cat.teamRows[2][2].empty() && cat.teamRows[2][6].empty());
    EXPECT_TRUE(cat.teamRows[3][2].empty());
    EXPECT_TRUE(cat.teamRows[4][2].empty());
    EXPECT_EQ(cat.teamRows[5][2], "FOXTROT     ");  // the totals are not read in this mode
    EXPECT_EQ(cat.teamCount, 3);

    // Detailed messages: the "in line" number is the count of teams listed so far.
    const std::vector<std::string> expected = {
        "Error decoding team:\nFile name:  CHARLIE.dat\nin line 2, position 10 ----\n\nErrors of this type are "
        "resolved by renaming the file extension\n or removing it from the directory",
        "Error decoding team:\nFile name:  DELTA.dat\n--No data in line--\n\nErrors of this type are resolved by "
        "renaming the file extension\n or removing it from the directory",
        "Error decoding team:\nFile name:  ECHO.dat\nin line 2, position 21 --SHORT--\n\nThis error could be caused "
        "by an improper title\n line in the .dat file.",
    };
    EXPECT_EQ(rec.messages, expected);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"message", "labels", "message", "labels", "message", "labels"}));

    // Without detailed messages the same scan is silent.
    Recorder quiet;
    const TeamCatalogue again = scanCatalogue(settingsFor(dat, 1, false), quiet);
    EXPECT_EQ(again.teamRows, cat.teamRows);
    EXPECT_TRUE(quiet.events.empty());
}

TEST(Catalogue, UnreadableFilesSayWhy)
{
    // A file that cannot be read for any user, root included: the process's
    // own memory file, whose first page refuses reading with an I/O error.
    TempFolder dat("unreadable");
    dat.writeLines("ALPHA.dat", teamLines("ALPHA CLUB"));
    std::filesystem::create_symlink("/proc/self/mem", dat.file("BROKEN.dat"));
    const std::string reason = "--The file cannot be read: Input/output error--";

    Recorder list;
    TeamCatalogue cat = scanCatalogue(settingsFor(dat, 1), list);
    ASSERT_EQ(cat.teamRows.size(), 2u);
    EXPECT_EQ(cat.teamRows[1][0], "BROKEN.dat");  // listed with its name and size only
    EXPECT_TRUE(cat.teamRows[1][2].empty());
    EXPECT_EQ(cat.teamCount, 1);
    ASSERT_EQ(list.messages.size(), 1u);
    EXPECT_EQ(list.messages[0], "Error decoding team:\nFile name:  BROKEN.dat\n" + reason + "\n\n" + kUnreadableHint);
    EXPECT_EQ(list.events, (std::vector<std::string>{"message", "labels"}));

    // The statistics list leaves it out, but says why, whatever the detail setting.
    Recorder stats;
    cat = scanCatalogue(settingsFor(dat, 0, false), stats);
    ASSERT_EQ(cat.statsRows.size(), 1u);
    EXPECT_EQ(cat.statsRows[0][0], "ALPHA.dat");
    ASSERT_EQ(stats.messages.size(), 1u);
    EXPECT_NE(stats.messages[0].find("BROKEN.dat\n" + reason), std::string::npos);
}

TEST(Catalogue, ImproperTitleInEveryFile)
{
    TempFolder dat("improper");
    auto good = teamLines("GOOD");
    dat.writeLines("A.dat", good);
    auto improper = good;
    improper[0][14] = '-';
    dat.writeLines("B.dat", improper);
    dat.writeLines("C.dat", improper);
    Recorder rec;
    const TeamCatalogue cat = scanCatalogue(settingsFor(dat, 1), rec);
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_NE(rec.messages[0].find("B.dat\nin line 1, position 0 ----"), std::string::npos);
    EXPECT_NE(rec.messages[1].find("C.dat\nin line 1, position 0 ----"), std::string::npos);
    EXPECT_EQ(cat.teamCount, 1);
}

TEST(Catalogue, StatisticsRowsErrorsAndCount)
{
    TempFolder dat("stats");
    writeMixedLeague(dat);
    Recorder rec;
    const TeamCatalogue cat = scanCatalogue(settingsFor(dat, 0, false), rec);
    EXPECT_TRUE(cat.teamRows.empty());
    // Team files only: ALPHA, BRAVO, ECHO, FOXTROT.
    ASSERT_EQ(cat.statsRows.size(), 4u);
    const StatsRow& a = cat.statsRows[0];
    EXPECT_EQ(a[0], "ALPHA.dat");
    EXPECT_EQ(a[1], "2001");
    EXPECT_EQ(a[2], "A");
    EXPECT_EQ(a[3], "E");
    EXPECT_EQ(a[4], " ALPHA CLUB  ");
    EXPECT_EQ(a[5], "900");     // AB
    EXPECT_EQ(a[7], ".250");    // BA
    EXPECT_EQ(a[21], "200");    // INN
    EXPECT_EQ(a[29], "1.200");  // WHIP

    // A short title: a row with empty title cells, statistics in place, not counted.
    const StatsRow& e = cat.statsRows[2];
    EXPECT_EQ(e[0], "ECHO.dat");
    EXPECT_TRUE(e[1].empty() && e[2].empty() && e[3].empty() && e[4].empty());
    EXPECT_EQ(e[5], "900");

    // A field that does not convert: always reported, every statistic "0".
    const StatsRow& f = cat.statsRows[3];
    EXPECT_EQ(f[4], " FOXTROT     ");
    for (int c = kFirstStatisticsColumn; c < kStatsListColumnCount; ++c)
        EXPECT_EQ(f[static_cast<size_t>(c)], "0") << "column " << c;
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "Error decoding team:\nFile name:  FOXTROT.dat\nin line 4, error code 4446 -- "
                               "FOXTROT     --\n\nThis error could be caused by an improper title\n line in the "
                               ".dat file.");
    EXPECT_EQ(cat.teamCount, 3);
    // Without the loading screen nothing of the progress is reported.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"message"}));
    EXPECT_TRUE(rec.shares.empty());
}

TEST(Catalogue, ProgressStaysWithinRangeWithOtherDatFiles)
{
    TempFolder dat("progress");
    writeMixedLeague(dat);
    Recorder rec;
    const TeamCatalogue cat = scanCatalogue(settingsFor(dat, 0, true, true), rec);
    EXPECT_EQ(cat.total, 4);
    ASSERT_FALSE(rec.events.empty());
    EXPECT_EQ(rec.events.front(), "open");
    EXPECT_EQ(rec.events.back(), "close");
    EXPECT_EQ(rec.events[1], "Processing:  alpha.dat -- Line 1 of 14");
    // The status lines follow the reading up to where it stopped (the "###"
    // line, or the bad line), then come the file's messages.
    const std::vector<std::string> tail(rec.events.end() - 3, rec.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Processing:  foxtrot.dat -- Line 4 of 14", "message", "close"}));
    // File by file: its status lines, its messages, then the percentage, so
    // the percentage keeps pace with the reading.
    const std::vector<std::string> sequence = {
        "open", "status ALPHA.dat", "25%", "status BRAVO.DAT",   "50%",     "50%",
        "50%",  "status ECHO.dat",  "75%", "status FOXTROT.dat", "message", "100%",
        "close"};
    EXPECT_EQ(rec.sequence, sequence);
    // One step per .dat file, counted in team files: never past 100 %.
    const std::vector<std::pair<int, int>> expected = {{25, 2500}, {50, 5000}, {50, 5000},
                                                       {50, 5000}, {75, 7500}, {100, 10000}};
    EXPECT_EQ(rec.shares, expected);
}

// A league larger than a read window, with files of every kind among the
// teams, scanned in small windows and as a whole folder at once: the same
// rows, counts, messages and calls to the window, in the same order.
TEST(Catalogue, ScanInWindowsMatchesWholeFolderScan)
{
    TempFolder dat("windows");
    int teams = 0;
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%03d.%s", i, i % 40 == 3 ? "DAT" : "dat");
        std::vector<std::string> lines = teamLines("CLUB " + std::to_string(i));
        put(lines[1], 30, std::to_string(100 + i));  // at bats differ from team to team
        if (i % 50 == 7)
            lines = {"# notes", "not a team"};
        else if (i % 50 == 19)
            lines[0] = "*N       W1999 SHORT";  // a short title
        else if (i % 50 == 31)
            put(lines[4], 45, "x");  // a letter among the home runs
        else if (i % 50 == 43)
            lines[0] = titleLine('A', 'E', "20O1", "IMPROPER");  // a letter in the year
        else if (i == 150)
            lines = {};  // an empty file
        if (!lines.empty() && lines[0].size() >= 2 && lines[0][0] == '*')
            ++teams;
        dat.writeLines(name, lines);
    }
    std::filesystem::create_symlink("/proc/self/mem", dat.file("T200B.dat"));

    struct Mode {
        int style;
        bool detailed, loading;
    };
    for (const Mode m : {Mode{1, true, false}, Mode{1, false, false}, Mode{0, true, true}, Mode{0, false, false}}) {
        Recorder whole;
        const TeamCatalogue expected = scanCatalogue(settingsFor(dat, m.style, m.detailed, m.loading), whole, 100000);
        if (m.style == 0) {
            EXPECT_EQ(expected.statsRows.size(), static_cast<size_t>(teams));
            EXPECT_EQ(expected.total, teams);
        } else {
            EXPECT_EQ(expected.teamRows.size(), 301u);
        }
        EXPECT_EQ(whole.messages.empty(), m.style == 1 && !m.detailed);
        for (std::size_t window : {1u, 7u, 64u}) {
            SCOPED_TRACE("style " + std::to_string(m.style) + ", window " + std::to_string(window));
            Recorder rec;
            const TeamCatalogue cat = scanCatalogue(settingsFor(dat, m.style, m.detailed, m.loading), rec, window);
            EXPECT_EQ(cat.teamRows, expected.teamRows);
            EXPECT_EQ(cat.statsRows, expected.statsRows);
            EXPECT_EQ(cat.teamCount, expected.teamCount);
            EXPECT_EQ(cat.total, expected.total);
            EXPECT_EQ(rec.messages, whole.messages);
            EXPECT_EQ(rec.events, whole.events);
            EXPECT_EQ(rec.shares, whole.shares);
            EXPECT_EQ(rec.sequence, whole.sequence);
        }
    }
    EXPECT_EQ(countTeamFiles(dat.path()), teams);
}

// Team files larger than the bytes the statistics pre-count reads whole, so
// that it makes the rows of the first ones and looks at the others' heads:
// the same rows, messages and counts as a scan without the loading screen,
// and, file by file across both parts, the status lines, the message and the
// percentage.
TEST(Catalogue, PreCountMakesTheRowsOfTheFirstFiles)
{
    TempFolder dat("kept");
    const std::string padding(78, '-');
    int teams = 0;
    std::size_t bytes = 0;
    // What the window is told of each file, as Recorder::sequence notes it.
    std::vector<std::vector<std::string>> told;
    for (int i = 0; bytes < 2 * kReadAheadBytes; ++i) {
        const std::string name = "BIG" + std::string(1, static_cast<char>('A' + i)) + ".dat";
        std::vector<std::string> lines = teamLines("BIG " + std::to_string(i));
        put(lines[1], 30, std::to_string(100 + i));
        const bool bad = i % 3 == 1;
        if (bad)
            put(lines[4], 45, "x");                 // messages before and after the files read whole
        lines.insert(lines.end(), 25000, padding);  // after "###": never read
        told.emplace_back();
        if (i % 4 == 2) {
            lines[0] = "# notes of " + std::to_string(i);  // not a team file
        } else {
            ++teams;
            told.back().push_back("status " + name);
            if (bad)
                told.back().push_back("message");
        }
        std::string text = testing::joinLines(lines);
        bytes += text.size();
        dat.write(name, text);
    }
    Recorder plain;
    const TeamCatalogue expected = scanCatalogue(settingsFor(dat, 0, true, false), plain);
    Recorder loading;
    const TeamCatalogue cat = scanCatalogue(settingsFor(dat, 0, true, true), loading);
    EXPECT_EQ(cat.statsRows.size(), static_cast<size_t>(teams));
    EXPECT_EQ(cat.statsRows, expected.statsRows);
    EXPECT_EQ(loading.messages, plain.messages);
    EXPECT_EQ(cat.teamCount, expected.teamCount);
    EXPECT_EQ(cat.total, teams);
    std::vector<std::string> sequence = {"open"};
    int done = 0;
    for (const auto& file : told) {
        sequence.insert(sequence.end(), file.begin(), file.end());
        done += file.empty() ? 0 : 1;
        sequence.push_back(std::to_string(progressShare(done, teams).percent) + "%");
    }
    sequence.push_back("close");
    EXPECT_EQ(loading.sequence, sequence);
}

// What a scan records of its folder: every *.dat file in directory order,
// whether it is a team file by its first line, and its stamp; the same
// whichever list the scan builds.
TEST(Catalogue, ScanRecordsWhatItSawOfTheFolder)
{
    TempFolder dat("record");
    writeMixedLeague(dat);
    dat.writeLines("HOTEL.dat", {"*"});  // one character: not a team file
    const std::vector<std::string> names = listFilesWithExtension(dat.path(), ".dat");
    const std::vector<bool> teamFiles = {true, true, false, false, true, true, false};
    ASSERT_EQ(names.size(), teamFiles.size());

    struct Mode {
        int style;
        bool loading;
    };
    std::vector<ScannedFolder> records;
    for (const Mode m : {Mode{1, false}, Mode{0, false}, Mode{0, true}}) {
        SCOPED_TRACE("style " + std::to_string(m.style) + (m.loading ? ", loading" : ""));
        ScanSettings s = settingsFor(dat, m.style, true, m.loading);
        Recorder rec;
        EXPECT_TRUE(scanCatalogue(s, rec).folder.files.empty());  // only when asked
        s.recordFolder = true;
        const TeamCatalogue cat = scanCatalogue(s, rec);
        EXPECT_EQ(cat.folder.datDirectory, dat.path());
        ASSERT_EQ(cat.folder.files.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const ScannedFile& f = cat.folder.files[i];
            EXPECT_EQ(f.name, names[i]);
            EXPECT_EQ(f.teamFile, teamFiles[i]) << f.name;
            struct stat st {};
            ASSERT_EQ(::stat(dat.file(f.name).c_str(), &st), 0);
            EXPECT_TRUE(f.stamp.known);
            EXPECT_EQ(f.stamp.size, static_cast<std::uint64_t>(st.st_size));
            EXPECT_EQ(f.stamp.modified, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
        }
        EXPECT_TRUE(folderUnchanged(cat.folder, names));
        records.push_back(cat.folder);
    }
    for (const ScannedFolder& r : records)
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(r.files[i].stamp, records[0].files[i].stamp);
            EXPECT_EQ(r.files[i].teamFile, records[0].files[i].teamFile);
        }
}

// Whatever happens to the folder's *.dat files after a scan tells the
// folder changed: files added, removed, renamed, written, or put back with
// their old size and modification time; other files do not count.
TEST(Catalogue, FolderUnchangedSeesEveryChangeOfTheTeamFiles)
{
    using Change = std::function<void(const TempFolder&)>;
    auto setModified = [](const TempFolder& dat, const std::string& name, const struct timespec& t) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, dat.file(name).c_str(), times, 0), 0);
    };
    auto modifiedOf = [](const TempFolder& dat, const std::string& name) {
        struct stat st {};
        EXPECT_EQ(::stat(dat.file(name).c_str(), &st), 0);
        return st.st_mtim;
    };
    struct Case {
        const char* what;
        Change change;
        bool unchanged;
    };
    const Case cases[] = {
        {"nothing", [](const TempFolder&) {}, true},
        {"another kind of file added", [](const TempFolder& d) { d.write("NOTES.txt", "*A\n"); }, true},
        {"a team file added", [](const TempFolder& d) { d.writeLines("GOLF.dat", teamLines("GOLF")); }, false},
        {"a team file removed", [](const TempFolder& d) { std::filesystem::remove(d.file("BRAVO.DAT")); }, false},
        {"a team file renamed",
         [](const TempFolder& d) { std::filesystem::rename(d.file("ALPHA.dat"), d.file("AAA.dat")); }, false},
        {"a team file grown", [](const TempFolder& d) { std::ofstream(d.file("ECHO.dat"), std::ios::app) << "\r\n"; },
         false},
        {"a file written with the same size, later",
         [&](const TempFolder& d) {
             struct timespec t = modifiedOf(d, "CHARLIE.dat");
             d.writeLines("CHARLIE.dat", {"* notes", "not a team"});  // now a team file, same size
             t.tv_sec += 1;
             setModified(d, "CHARLIE.dat", t);
         },
         false},
        {"a file put back with its size and modification time",
         [&](const TempFolder& d) {
             const struct timespec t = modifiedOf(d, "CHARLIE.dat");
             // Past the clock's tick, so that the status change time moves on.
             std::this_thread::sleep_for(std::chrono::milliseconds(30));
             d.writeLines("CHARLIE.dat", {"* notes", "not a team"});
             setModified(d, "CHARLIE.dat", t);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dat("unchanged");
        writeMixedLeague(dat);
        ScanSettings s = settingsFor(dat, 1);
        s.recordFolder = true;
        Recorder rec;
        const ScannedFolder seen = scanCatalogue(s, rec).folder;
        c.change(dat);
        EXPECT_EQ(folderUnchanged(seen, listFilesWithExtension(dat.path(), ".dat")), c.unchanged);
    }
    // A file the scan could not even look at tells nothing.
    TempFolder dat("unknown");
    writeMixedLeague(dat);
    ScanSettings s = settingsFor(dat, 1);
    s.recordFolder = true;
    Recorder rec;
    ScannedFolder seen = scanCatalogue(s, rec).folder;
    seen.files[2].stamp.known = false;
    EXPECT_FALSE(folderUnchanged(seen, listFilesWithExtension(dat.path(), ".dat")));
}

// The team count for "# of Teams" comes at the end of each file's work, after
// the file's messages, in both lists.
TEST(Catalogue, TeamCountComesAfterEachFile)
{
    struct Counts : ScanObserver {
        std::vector<std::string> events;
        void showMessage(const std::string&) override { events.push_back("message"); }
        void teamCounted(int teamCount) override { events.push_back(std::to_string(teamCount)); }
    };
    TempFolder dat("counted");
    writeMixedLeague(dat);
    Counts list;
    EXPECT_EQ(scanCatalogue(settingsFor(dat, 1, true), list).teamCount, 3);
    // ALPHA, BRAVO, then the title errors of CHARLIE (not a team file), DELTA
    // (no first character) and ECHO (a short title), then FOXTROT.
    EXPECT_EQ(list.events, (std::vector<std::string>{"1", "2", "message", "2", "message", "2", "message", "2", "3"}));
    Counts stats;
    EXPECT_EQ(scanCatalogue(settingsFor(dat, 0, true, true), stats).teamCount, 3);
    EXPECT_EQ(stats.events, (std::vector<std::string>{"1", "2", "2", "2", "2", "message", "3"}));
}

TEST(Catalogue, ProgressWithoutTeamFiles)
{
    TempFolder dat("noteams");
    dat.writeLines("NOTES.dat", {"# nothing here"});
    Recorder rec;
    const TeamCatalogue cat = scanCatalogue(settingsFor(dat, 0, true, true), rec);
    EXPECT_EQ(cat.total, 0);
    EXPECT_TRUE(cat.statsRows.empty());
    EXPECT_EQ(rec.shares, (std::vector<std::pair<int, int>>{{100, 10000}}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "close"}));
}

TEST(Catalogue, ProgressShare)
{
    struct Case {
        int done, total, percent, bar;
    };
    const Case cases[] = {{0, 5, 0, 0},       {1, 3, 33, 3333},   {2, 3, 66, 6666}, {3, 3, 100, 10000},
                          {5, 3, 100, 10000}, {0, 0, 100, 10000}, {-1, 4, 0, 0}};
    for (const auto& c : cases) {
        const ProgressShare s = progressShare(c.done, c.total);
        EXPECT_EQ(s.percent, c.percent) << c.done << "/" << c.total;
        EXPECT_EQ(s.bar, c.bar) << c.done << "/" << c.total;
    }
    EXPECT_EQ(progressPercentText(42), "Loading process is 42% complete");
    EXPECT_EQ(progressStatusText("COMETS.DAT", 3, 35), "Processing:  comets.dat -- Line 3 of 35");
}

TEST(Catalogue, MissingOrEmptyFolderGivesEmptyLists)
{
    for (int style : {0, 1}) {
        ScanSettings s;
        s.datDirectory = "/nonexistent/runqlx/folder";
        s.listViewStyle = style;
        s.loadingScreen = true;
        Recorder rec;
        const TeamCatalogue cat = scanCatalogue(s, rec);
        EXPECT_TRUE(cat.teamRows.empty() && cat.statsRows.empty());
        EXPECT_EQ(cat.teamCount, 0);
        EXPECT_TRUE(rec.messages.empty());
    }
}

TEST(Catalogue, EmptyFolderNameMeansTheWorkingFolder)
{
    TempFolder dat("cwd");
    dat.writeLines("ALPHA.dat", teamLines("ALPHA"));
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dat.path());
    Recorder rec;
    ScanSettings s;
    s.listViewStyle = 0;
    const TeamCatalogue stats = scanCatalogue(s, rec);
    s.listViewStyle = 1;
    const TeamCatalogue list = scanCatalogue(s, rec);
    std::filesystem::current_path(before);
    ASSERT_EQ(stats.statsRows.size(), 1u);
    EXPECT_EQ(stats.statsRows[0][5], "900");
    ASSERT_EQ(list.teamRows.size(), 1u);
    EXPECT_EQ(list.teamRows[0][2], "ALPHA       ");
    EXPECT_TRUE(rec.messages.empty());
}

TEST(Catalogue, CountTeamFiles)
{
    TempFolder dat("count");
    writeMixedLeague(dat);
    EXPECT_EQ(countTeamFiles(dat.path()), 4);
}

TEST(Catalogue, ColumnsOfBothLists)
{
    EXPECT_EQ(std::string(teamListColumns()[2].caption), "Team Code");
    EXPECT_EQ(teamListColumns()[6].width, 225);
    EXPECT_EQ(std::string(statsListColumns()[13].caption), "SLG");
    EXPECT_EQ(std::string(statsListColumns()[29].caption), "WHIP");
    EXPECT_EQ(statsListColumns()[29].width, 45);
    EXPECT_FALSE(statsColumnRightAligned(4));
    EXPECT_TRUE(statsColumnRightAligned(5));
    EXPECT_FALSE(statsColumnRightAligned(13));
    EXPECT_TRUE(statsColumnRightAligned(32));
}

}  // namespace
}  // namespace runqlx
