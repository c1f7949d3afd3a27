// What a watch of the DAT folder saw change, and the refresh that follows:
// only what changed is read again, and the list comes out as a fresh scan
// makes it.
#include "teams/folderchanges.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "teamlines.h"

namespace runqlx {
namespace {

using testing::batterLine;
using testing::markerLine;
using testing::pitcherLine;
using testing::put;
using testing::TempFolder;
using testing::titleLine;

std::vector<std::string> teamLines(const std::string& code, int atBats = 100)
{
    std::vector<std::string> lines = {titleLine('A', 'E', "2001", code)};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", {atBats, 25, 5, 1, 2, 10, 20, 15, 3, 1}));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Starter", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back("###");
    return lines;
}

std::vector<std::string> brokenTeamLines(const std::string& code)
{
    std::vector<std::string> lines = teamLines(code);
    put(lines[4], 45, "x");  // a letter among the home runs
    return lines;
}

// Directory order: ALPHA, BRAVO, CHARLIE (notes), ECHO (short title),
// FOXTROT (a letter in a number), HOTEL, and a text file.
void writeLeague(const TempFolder& dat)
{
    dat.writeLines("ALPHA.dat", teamLines("ALPHA CLUB"));
    dat.writeLines("BRAVO.DAT", teamLines("BRAVO CLUB"));
    dat.writeLines("CHARLIE.dat", {"# notes", "not a team"});
    std::vector<std::string> shortTitle = teamLines("SHORT");
    shortTitle[0] = "*N       W1999 SHORT";
    dat.writeLines("ECHO.dat", shortTitle);
    dat.writeLines("FOXTROT.dat", brokenTeamLines("FOXTROT"));
    dat.writeLines("HOTEL.dat", teamLines("HOTEL CLUB"));
    dat.write("NOTES.txt", "*A       E2001 NOT LISTED      \n");
}

struct Messages : ScanObserver {
    std::vector<std::string> texts;
    void showMessage(const std::string& text) override { texts.push_back(text); }
};

ScanSettings settingsFor(const TempFolder& dat, int style, bool loading)
{
    ScanSettings s;
    s.datDirectory = dat.path();
    s.listViewStyle = style;
    s.showDetailedErrorMessages = true;
    s.loadingScreen = loading;
    s.recordFolder = true;
    return s;
}

// The rows of one list as text, whichever list it is.
template <std::size_t N> std::vector<std::string> rowTexts(const std::vector<std::array<std::string, N>>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows) {
        std::string line;
        for (const std::string& cell : row)
            line += cell + "|";
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> listRows(const TeamCatalogue& cat, bool statistics)
{
    return statistics ? rowTexts(cat.statsRows) : rowTexts(cat.teamRows);
}

// The messages of `all` that name one of `files`.
std::vector<std::string> messagesAbout(const std::vector<std::string>& all, const std::vector<std::string>& files)
{
    std::vector<std::string> out;
    for (const std::string& m : all)
        for (const std::string& f : files)
            if (m.find("File name:  " + f + "\n") != std::string::npos)
                out.push_back(m);
    return out;
}

TEST(FolderChanges, WhichChangesConcernTheListsAndTheOptions)
{
    const struct {
        std::vector<std::string> names;
        bool unknown;
        bool teamFiles;
        bool listedFiles;
    } cases[] = {
        {{}, false, false, false},
        {{"NOTES.txt", "league.ssn", "RECAP.prn"}, false, false, false},
        {{"TEAM.dat"}, false, true, true},
        {{"TEAM.DAT"}, false, true, true},
        {{"team.Dat", "x.txt"}, false, true, true},
        {{"LEAGUE.SCH"}, false, false, true},
        {{"playoff.ser"}, false, false, true},
        {{"dat"}, false, false, false},
        {{}, true, true, true},
    };
    for (const auto& c : cases) {
        FolderChanges changes;
        changes.note(c.names, c.unknown);
        EXPECT_EQ(teamFilesChanged(changes), c.teamFiles) << ::testing::PrintToString(c.names);
        EXPECT_EQ(listedFilesChanged(changes), c.listedFiles) << ::testing::PrintToString(c.names);
        changes.clear();
        EXPECT_TRUE(changes.empty());
        EXPECT_FALSE(listedFilesChanged(changes));
    }
}

// After each kind of change, a refresh reads the changed team files alone,
// and the kept rows joined with those read are the rows, record and count of
// a fresh scan of the folder, in both lists; the messages are a fresh scan's
// messages about the files read (a title error names the team count of the
// whole folder).
TEST(FolderChanges, RefreshReadsWhatChangedAndGivesAFreshScansList)
{
    using Change = std::function<void(const TempFolder&)>;
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> told;  // what the watch tells
        std::vector<std::string> read;  // what the refresh must read
        bool unknown = false;
    };
    const Case cases[] = {
        {"nothing", [](const TempFolder&) {}, {}, {}},
        {"a team added first",
         [](const TempFolder& d) { d.writeLines("AARDVARK.dat", teamLines("AARDVARK", 300)); },
         {"AARDVARK.dat"},
         {"AARDVARK.dat"}},
        {"a team removed",
         [](const TempFolder& d) { std::filesystem::remove(d.file("BRAVO.DAT")); },
         {"BRAVO.DAT"},
         {}},
        {"a team renamed",
         [](const TempFolder& d) { std::filesystem::rename(d.file("ALPHA.dat"), d.file("ZULU.dat")); },
         {"ALPHA.dat", "ZULU.dat"},
         {"ZULU.dat"}},
        {"notes rewritten as a team",
         [](const TempFolder& d) { d.writeLines("CHARLIE.dat", teamLines("CHARLIE", 250)); },
         {"CHARLIE.dat"},
         {"CHARLIE.dat"}},
        {"a team broken, after a title error",
         [](const TempFolder& d) { d.writeLines("HOTEL.dat", brokenTeamLines("HOTEL CLUB")); },
         {"HOTEL.dat"},
         {"HOTEL.dat"}},
        {"a short title rewritten",
         [](const TempFolder& d) {
             std::vector<std::string> lines = teamLines("SHORT");
             lines[0] = "*S       W1998 SHORTER";
             d.writeLines("ECHO.dat", lines);
         },
         {"ECHO.dat"},
         {"ECHO.dat"}},
        {"a broken team mended",
         [](const TempFolder& d) { d.writeLines("FOXTROT.dat", teamLines("FOXTROT")); },
         {"FOXTROT.dat"},
         {"FOXTROT.dat"}},
        {"a team grown, with its case changed",
         [](const TempFolder& d) {
             std::filesystem::remove(d.file("BRAVO.DAT"));
             d.writeLines("Bravo.dat", teamLines("BRAVO CLUB", 999));
         },
         {"BRAVO.DAT", "Bravo.dat"},
         {"Bravo.dat"}},
        {"another kind of file written", [](const TempFolder& d) { d.write("NOTES.txt", "*B\n"); }, {"NOTES.txt"}, {}},
        {"changes that went unseen",
         [](const TempFolder& d) { d.writeLines("ALPHA.dat", teamLines("ALPHA CLUB", 120)); },
         {},
         {"ALPHA.dat", "BRAVO.DAT", "CHARLIE.dat", "ECHO.dat", "FOXTROT.dat", "HOTEL.dat"},
         true},
    };
    struct Mode {
        int style;
        bool loading;
    };
    for (const Case& c : cases) {
        for (const Mode m : {Mode{1, false}, Mode{0, false}, Mode{0, true}}) {
            SCOPED_TRACE(std::string(c.what) + ", style " + std::to_string(m.style) + (m.loading ? ", loading" : ""));
            const bool statistics = m.style == 0;
            TempFolder dat("refresh");
            writeLeague(dat);
            Messages quiet;
            const TeamCatalogue before = scanCatalogue(settingsFor(dat, m.style, m.loading), quiet);
            EXPECT_TRUE(watchSeesEveryFile(before.folder));
            c.change(dat);

            FolderChanges changes;
            changes.note(c.told, c.unknown);
            const RefreshPlan plan = planRefresh(before.folder, changes, listDatFolder(dat.path()));
            EXPECT_EQ(plan.toRead, c.read);
            ScanSettings s = settingsFor(dat, m.style, m.loading);
            s.files = &plan.toRead;
            s.countedBefore = &plan.countedBefore;
            Messages told;
            const TeamCatalogue read = scanCatalogue(s, told);
            const RefreshedList list = joinRefresh(plan, before.folder, read.folder, statistics);

            // The kept rows come from the list as it stood, found by file name.
            const std::vector<std::string> shown = listRows(before, statistics);
            const std::vector<std::string> fresh = listRows(read, statistics);
            std::map<std::string, std::string> byName;
            for (const std::string& row : shown)
                byName[row.substr(0, row.find('|'))] = row;
            std::vector<std::string> rows;
            for (const RowSource& r : list.rows)
                rows.push_back(r.kept ? byName.at(before.folder.files[r.index].name) : fresh.at(r.index));

            Messages all;
            const TeamCatalogue whole = scanCatalogue(settingsFor(dat, m.style, m.loading), all);
            EXPECT_EQ(rows, listRows(whole, statistics));
            EXPECT_EQ(list.teamCount, whole.teamCount);
            EXPECT_EQ(told.texts, messagesAbout(all.texts, c.read));
            ASSERT_EQ(list.folder.files.size(), whole.folder.files.size());
            for (std::size_t i = 0; i < whole.folder.files.size(); ++i) {
                const ScannedFile& a = list.folder.files[i];
                const ScannedFile& b = whole.folder.files[i];
                EXPECT_EQ(a.name, b.name);
                EXPECT_EQ(a.stamp, b.stamp) << a.name;
                EXPECT_EQ(a.teamFile, b.teamFile) << a.name;
                EXPECT_EQ(a.counted, b.counted) << a.name;
            }
            EXPECT_EQ(list.folder.datDirectory, dat.path());
            EXPECT_EQ(list.folder.scheduleFiles, whole.folder.scheduleFiles);
            EXPECT_EQ(list.folder.seriesFiles, whole.folder.seriesFiles);
        }
    }
}

// A file that is a link to a file elsewhere, or that has another name (a
// hard link), can be written where the folder's watch does not see it: it is
// read again on every refresh, and the scan's record is not taken for the
// folder on the strength of the watch alone.
TEST(FolderChanges, FilesWrittenElsewhereAreAlwaysReadAgain)
{
    TempFolder elsewhere("elsewhere");
    elsewhere.writeLines("linked.dat", teamLines("LINKED"));
    elsewhere.writeLines("shared.dat", teamLines("SHARED"));
    TempFolder dat("links");
    writeLeague(dat);
    std::filesystem::create_symlink(elsewhere.file("linked.dat"), dat.file("LINKED.dat"));
    ASSERT_EQ(::link(elsewhere.file("shared.dat").c_str(), dat.file("SHARED.dat").c_str()), 0);
    dat.write("SCHEDULE.sch", "");
    dat.write("PLAYOFF.ser", "");

    for (const int style : {1, 0}) {
        Messages quiet;
        const TeamCatalogue cat = scanCatalogue(settingsFor(dat, style, false), quiet);
        EXPECT_FALSE(watchSeesEveryFile(cat.folder));
        EXPECT_EQ(cat.folder.scheduleFiles, std::vector<std::string>{"SCHEDULE.sch"});
        EXPECT_EQ(cat.folder.seriesFiles, std::vector<std::string>{"PLAYOFF.ser"});
        for (const ScannedFile& f : cat.folder.files) {
            EXPECT_EQ(f.linked, f.name == "LINKED.dat") << f.name;
            EXPECT_EQ(f.stamp.shared, f.name == "SHARED.dat") << f.name;
        }
        const RefreshPlan plan = planRefresh(cat.folder, FolderChanges{}, listDatFolder(dat.path()));
        EXPECT_EQ(plan.toRead, (std::vector<std::string>{"LINKED.dat", "SHARED.dat"}));
    }
    std::filesystem::remove(dat.file("LINKED.dat"));
    std::filesystem::remove(dat.file("SHARED.dat"));
    Messages quiet;
    EXPECT_TRUE(watchSeesEveryFile(scanCatalogue(settingsFor(dat, 1, false), quiet).folder));
}

}  // namespace
}  // namespace runqlx
