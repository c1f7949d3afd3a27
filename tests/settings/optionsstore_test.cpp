// Start-up read, options load and save, reset values and season files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/optionreset.h"
#include "settings/optionsstore.h"
#include "settings/seasons.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

class OptionsStore : public ::testing::Test {
protected:
    TempDir dir;
    RunOptions o;
    void SetUp() override { o.Location.HomeDirectory = dir.path(); }
    // Path of the settings file the tests inspect. It is built from the temporary folder rather
    // than from o, so it stays the same even after a load changes o's home directory.
    std::string ini() const { return joinPath(dir.path(), "dizaze.ini"); }
    // A file that does not exist reads as empty text, so a test can check that nothing was written
    // by comparing with "".
    std::string iniText() const { return readFileBytes(ini()).value_or(""); }
    void writeIni(const std::string& text) const { writeFileBytes(ini(), text); }
};

// With no dizaze.ini present, start-up creates the file holding only the home directory line, and
// every option takes its start-up default.
TEST_F(OptionsStore, FreshInstallationStartsWithDefaultsAndHomeDirectoryFirst)
{
    const StartupSettings s = readStartupSettings(o);
    // The whole file text is compared, so any key that start-up wrote beyond the home directory
    // would fail here.
    EXPECT_EQ(iniText(), "[Location]\nHome Directory=" + dir.path() + "\n");
    EXPECT_EQ(s.engineBaseName, "diamond");
    EXPECT_TRUE(s.showDetailedErrorMessages);
    EXPECT_EQ(o.Options.QLXVersion, 1);
    EXPECT_EQ(o.Options.ListViewStyle, 1);
    EXPECT_FALSE(o.Options.ListViewGrid);
    EXPECT_EQ(o.Options.SortBy, 0);
    EXPECT_EQ(o.Options.SortOrder, 0);
    EXPECT_TRUE(o.Options.LoadingScreen);
    EXPECT_FALSE(o.Options.AutoLoadSchedule);
    EXPECT_TRUE(o.Location.DATDirectory.empty());
    EXPECT_TRUE(o.Location.StatFileViewer.empty());
}

// A stored home directory that differs from the one in use is written over, while every other key
// is read back exactly as stored.
TEST_F(OptionsStore, StartupRewritesAHomeDirectoryThatDiffersAndKeepsTheRest)
{
    writeIni("[Location]\nHome Directory=/elsewhere\nDAT Directory=/leagues/1998\n[Options]\nQLX Version=3\n"
             "Loading Screen=0\nSort By=4\nSort Order=1\nList View Style=0\nList View Grid=1\n"
             "Show Detailed Error Messages=0\nAuto Load Schedule=1\n");
    const StartupSettings s = readStartupSettings(o);
    EXPECT_EQ(SettingsFile(ini()).readString("Location", "Home Directory", ""), dir.path());
    EXPECT_EQ(o.Location.DATDirectory, "/leagues/1998");
    // QLX Version=3 gives the engine base name "diamv46". The other tests expect version 1 to give
    // "diamond", version 2 "diamv45" and a missing version in the wizard "diamv40".
    EXPECT_EQ(s.engineBaseName, "diamv46");
    EXPECT_FALSE(s.showDetailedErrorMessages);
    EXPECT_FALSE(o.Options.LoadingScreen);
    EXPECT_EQ(o.Options.SortBy, 4);
    EXPECT_EQ(o.Options.SortOrder, 1);
    EXPECT_EQ(o.Options.ListViewStyle, 0);
    EXPECT_TRUE(o.Options.ListViewGrid);
    EXPECT_TRUE(o.Options.AutoLoadSchedule);
}

TEST_F(OptionsStore, UnknownEngineVersionKeepsDiamond)
{
    // Version 7 has no engine name of its own, so the default "diamond" is kept.
    writeIni("[Options]\nQLX Version=7\n");
    EXPECT_EQ(readStartupSettings(o).engineBaseName, "diamond");
}

// The differing home directory forces a write. With the file made read-only, that write fails and
// throws SettingsWriteError. Its message holds the path and, on a second line, the system's
// reason.
TEST_F(OptionsStore, StartupOnAReadOnlyFileReportsTheRefusal)
{
    writeIni("[Location]\nHome Directory=/elsewhere\n");
    ::chmod(ini().c_str(), 0444);
    // The inner catch checks the message text and then rethrows, so EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        {
            try {
                readStartupSettings(o);
            } catch (const SettingsWriteError& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini() + "\nPermission denied");
                throw;
            }
        },
        SettingsWriteError);
}

// Loading with no dizaze.ini: integer keys read as 0 and are then clamped to each option's
// minimum, as the notes on the lines below show.
TEST_F(OptionsStore, LoadGivesTheMissingValuesOfAnEmptyFile)
{
    // Empty lists: there are no teams, no schedule or series files, and no roster reader.
    loadOptions(o, OptionsVariant::Dialog, {});
    EXPECT_EQ(o.TeamOptions.NumberOfGames, 1);         // 0 clamped to 1
    EXPECT_EQ(o.TeamOptions.VisitingTeamRotation, 3);  // 0 clamped to 3
    EXPECT_EQ(o.ScheduleOptions.Rotation, 3);
    EXPECT_EQ(o.MiscOptions.DelayFactor, 0);
    EXPECT_EQ(o.Options.OptionType, "Team");
    EXPECT_FALSE(o.Options.ShowDetailedErrorMessages);
    EXPECT_EQ(o.TeamOptions.VisitingPitcher, -1);  // no team, no pitcher list
    EXPECT_EQ(o.Location.HomeDirectory, dir.path()) << "the home folder in use is where dizaze.ini lies";
}

// Team names are matched against lists.teams without regard to case and replaced by the spelling
// in the list. A name that is not in the list becomes empty. Rosters are read once, after both
// teams are settled, and the stored pitcher positions are then checked against the counts the
// reader returns.
TEST_F(OptionsStore, LoadLooksUpNamesAndAppliesPitchersAfterTheRosters)
{
    writeIni("[Location]\nHome Directory=" + dir.path() +
             "\n[Team Options]\nVisiting Team=harbors\nHome Team=NOSUCH\nHome Pitcher=2\n"
             "Use Auto Manage Visitor=0x2\nNumber Of Games=5000\nDelay Factor=4\n"
             "[Schedule Options]\nSchedule File=demo2001.SCH\nSeries File=gone.ser\n[Misc Options]\nDelay Factor=12\n");
    std::vector<std::string> rosterCalls;
    OptionsLists lists;
    lists.teams = {"HARBORS", "MINERS"};
    lists.scheduleFiles = {"DEMO2001.sch"};
    lists.seriesFiles = {"PLAYOFF.ser"};
    // The reader gets the visiting and home team names as they were settled and returns the
    // pitcher counts for each side: here 5 visiting and 4 home.
    lists.readRosters = [&](const std::string& v, const std::string& h) {
        rosterCalls.push_back(v + "|" + h);
        return std::pair<int, int>{5, 4};
    };
    loadOptions(o, OptionsVariant::Dialog, lists);
    EXPECT_EQ(o.TeamOptions.VisitingTeam, "HARBORS");
    EXPECT_EQ(o.TeamOptions.HomeTeam, "");
    // There is a single call, and its home name is already empty. This shows that the name lookup
    // happens before the rosters are read.
    EXPECT_EQ(rosterCalls, std::vector<std::string>{"HARBORS|"});
    EXPECT_EQ(o.TeamOptions.VisitingPitcher, 0) << "absent key selects the first pitcher";
    // Home Pitcher=2 lies inside the 4 home pitchers reported, so it is kept.
    EXPECT_EQ(o.TeamOptions.HomePitcher, 2);
    // The stored text 0x2 is read as the integer 2.
    EXPECT_EQ(o.TeamOptions.UseAutoManageVisitor, 2);
    // 5000 is above the option's maximum and is clamped to 999.
    EXPECT_EQ(o.TeamOptions.NumberOfGames, 999);
    // Delay Factor is taken from Misc Options, not from the Team Options key of the same name. The
    // value 12 is clamped to 9.
    EXPECT_EQ(o.MiscOptions.DelayFactor, 9);
    // The schedule file is matched in lists.scheduleFiles without regard to case. The series file
    // "gone.ser" is not in its list, so it comes back empty.
    EXPECT_EQ(o.ScheduleOptions.ScheduleFile, "DEMO2001.sch");
    EXPECT_EQ(o.ScheduleOptions.SeriesFile, "");

    // Second pass: the reader now reports a single visiting pitcher, so the stored position 3
    // falls outside the list.
    lists.readRosters = [](const std::string&, const std::string&) { return std::pair<int, int>{1, 0}; };
    SettingsFile(ini()).writeInteger("Team Options", "Visiting Pitcher", 3);
    loadOptions(o, OptionsVariant::Dialog, lists);
    EXPECT_EQ(o.TeamOptions.VisitingPitcher, -1) << "a position outside the list selects nothing";
}

// The wizard variant reads QLX Version itself, using 0 when the key is missing. It writes the
// matching engine name into the string it is given.
TEST_F(OptionsStore, WizardLoadReadsTheEngineVersionWithItsOwnDefault)
{
    std::string engine = "diamond";
    loadOptions(o, OptionsVariant::Wizard, {}, &engine);
    EXPECT_EQ(o.Options.QLXVersion, 0);
    EXPECT_EQ(engine, "diamv40");
    SettingsFile(ini()).writeInteger("Options", "QLX Version", 9);
    engine = "diamond";
    loadOptions(o, OptionsVariant::Wizard, {}, &engine);
    // Version 9 has no engine name, so the string keeps the value it was given.
    EXPECT_EQ(engine, "diamond");
}

// Round trip: every value written by a dialog save comes back through a dialog load.
TEST_F(OptionsStore, SaveThenLoadGivesBackTheOptions)
{
    resetOptions(o);
    o.Location.DATDirectory = "/leagues/2001";
    o.TeamOptions.VisitingTeam = "HARBORS";
    o.TeamOptions.VisitingPitcher = 3;
    o.TeamOptions.UseSpotStartersHome = 2;
    o.MiscOptions.NormalizationFactor = "1.05";
    o.StatFileOptions.StatsFile = "SEASON";
    o.StatFileOptions.UseCommandFile = true;
    o.StatFileOptions.CommandFileName = "RUN1";
    saveOptions(o, OptionsVariant::Dialog);
    // The save also sets Location.StatisticFile by joining the DAT directory and the stats file
    // name.
    EXPECT_EQ(o.Location.StatisticFile, "/leagues/2001/SEASON");

    RunOptions back;
    back.Location.HomeDirectory = dir.path();
    OptionsLists lists;
    lists.teams = {"HARBORS"};
    // Five pitchers on each side, so the saved VisitingPitcher 3 passes the range check on load.
    lists.readRosters = [](const std::string&, const std::string&) { return std::pair<int, int>{5, 5}; };
    loadOptions(back, OptionsVariant::Dialog, lists);
    // The two field-by-field descriptions are compared, so one check covers every described field.
    // The lambda only returns a copy of o.
    EXPECT_EQ(describeOptions(back), describeOptions([&] {
                  RunOptions expected = o;
                  return expected;
              }()));
}

// A wizard save writes Screen Area as an empty value along with the list view style and grid.
// Neither variant writes QLX Version.
TEST_F(OptionsStore, WizardSaveWritesItsExtraKeysAndNeverTheVersion)
{
    o.Options.ListViewStyle = 0;
    o.Options.ListViewGrid = true;
    saveOptions(o, OptionsVariant::Wizard);
    const SettingsFile f(ini());
    // The "x" default would come back if the key were missing. An empty result shows the key is
    // present with no text.
    EXPECT_EQ(f.readString("Options", "Screen Area", "x"), "");
    EXPECT_EQ(f.readInteger("Options", "List View Style", 1), 0);
    EXPECT_TRUE(f.readFlag("Options", "List View Grid", false));
    EXPECT_EQ(f.readString("Options", "QLX Version", "absent"), "absent");
    saveOptions(o, OptionsVariant::Dialog);
    EXPECT_EQ(f.readString("Options", "QLX Version", "absent"), "absent");
}

// When StatsFilePath is not empty, it replaces the DAT directory as the folder. A trailing slash
// is not doubled, and an empty name leaves the folder with its slash.
TEST_F(OptionsStore, StatisticFileBaseFromFolderAndName)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"", "SEASON", "/dat/SEASON"},
        {"/stats", "SEASON", "/stats/SEASON"},
        {"/stats/", "SEASON", "/stats/SEASON"},
        {"/stats", "", "/stats/"},
    };
    for (const auto& c : cases) {
        o.Location.DATDirectory = "/dat";
        o.StatFileOptions.StatsFilePath = c.folder;
        o.StatFileOptions.StatsFile = c.name;
        computeStatisticFile(o);
        EXPECT_EQ(o.Location.StatisticFile, c.expected) << c.folder << " + " << c.name;
    }
}

// On a fresh installation, a dialog save made after resetOptions writes the reset values checked
// below.
TEST_F(OptionsStore, ResetAndSaveOnAFreshInstallationWritesTheResetValues)
{
    o.Options.QLXVersion = 2;
    o.Location.DATDirectory = "/dat";
    o.Location.TeamEditor = "/tools/te";
    resetOptions(o);
    saveOptions(o, OptionsVariant::Dialog);
    const SettingsFile f(ini());
    // After a reset, each of these flag keys is stored as "1".
    for (const auto& [section, key] :
         std::vector<std::pair<std::string, std::string>>{{"Team Options", "Use Visiting Team"},
                                                          {"Team Options", "Use Games"},
                                                          {"Team Options", "Use Home Team"},
                                                          {"Schedule Options", "DH Home"},
                                                          {"Misc Options", "Use Sound Effects"},
                                                          {"Misc Options", "Use Delay Factor"},
                                                          {"Options", "Clear All After Run"},
                                                          {"Options", "Show Detailed Error Messages"}})
        EXPECT_EQ(f.readString(section, key, "absent"), "1") << key;
    EXPECT_EQ(f.readString("Team Options", "Number Of Games", ""), "1");
    // A reset sets the rotations to 5, unlike a load from an empty file, which gives 3.
    EXPECT_EQ(f.readString("Team Options", "Visiting Team Rotation", ""), "5");
    EXPECT_EQ(f.readString("Team Options", "Home Team Rotation", ""), "5");
    EXPECT_EQ(f.readString("Schedule Options", "Rotation", ""), "5");
    EXPECT_EQ(f.readString("Misc Options", "Delay Factor", ""), "3");
    // -1 stands for no pitcher selected, on both sides.
    EXPECT_EQ(f.readString("Team Options", "Visiting Pitcher", ""), "-1");
    EXPECT_EQ(f.readString("Team Options", "Home Pitcher", ""), "-1");
    EXPECT_EQ(f.readString("Team Options", "Visiting Team", "absent"), "");
    EXPECT_EQ(f.readString("Schedule Options", "Schedule File", "absent"), "");
    EXPECT_EQ(f.readString("Options", "Option Type", ""), "Team");
    // A reset leaves the engine version, the DAT directory and the tool folders alone.
    EXPECT_EQ(o.Options.QLXVersion, 2);
    EXPECT_EQ(o.Location.DATDirectory, "/dat");
    EXPECT_EQ(o.Location.TeamEditor, "/tools/te");
}

// resetOptions changes only the record in memory. The file is left untouched until a save.
TEST_F(OptionsStore, ResetOnlyChangesTheRecord)
{
    writeIni("[Options]\nOption Type=Sch\n");
    resetOptions(o);
    EXPECT_EQ(o.Options.OptionType, "Team");
    EXPECT_EQ(iniText(), "[Options]\nOption Type=Sch\n");
    loadOptions(o, OptionsVariant::Dialog, {});
    EXPECT_EQ(o.Options.OptionType, "Sch") << "the next load shows the saved values again";
}

// Each single-key write stores one key in its own section. The file shows the keys in the order
// they were written, with the Options section created before Location.
TEST_F(OptionsStore, SingleKeyWritesOfPreferences)
{
    writeSortSetting(o, 6, 1);
    o.Options.LoadingScreen = false;
    writeSetting(o, OptionId::LoadingScreen);
    writeSetting(o, "Location", "DAT Directory", "/dat");
    EXPECT_EQ(iniText(), "[Options]\nSort By=6\nSort Order=1\nLoading Screen=0\n[Location]\nDAT Directory=/dat\n");
}

// Reuses the same fixture under its own name for the season file tests.
class Seasons : public OptionsStore {};

// A season file stores the schedule, misc and stat file options but not the team options. Loading
// it restores those groups and leaves the team group as it was.
TEST_F(Seasons, SaveAndLoadRoundTripKeepsTeamOptions)
{
    resetOptions(o);
    o.Location.DATDirectory = dir.makeDir("dat");
    o.Options.OptionType = "Sch";
    o.Options.QLXVersion = 2;
    o.Options.SeasonCode = "AL2001.ssn";
    o.ScheduleOptions.UseScheduleFile = true;
    o.ScheduleOptions.ScheduleFile = "DEMO2001.sch";
    o.ScheduleOptions.PauseAfterEachGame = true;
    o.MiscOptions.DelayFactor = 7;
    o.StatFileOptions.UseStatsFile = true;
    o.StatFileOptions.StatsFile = "AL2001";
    // The file is written into the DAT directory under the given name.
    saveSeason(o, o.Location.DATDirectory, "AL2001.ssn");

    const std::string text = *readFileBytes(joinPath(o.Location.DATDirectory, "AL2001.ssn"));
    // rfind with position 0 checks how the text starts: the file must open with the Options keys
    // in this order, followed by the Misc Options section.
    EXPECT_EQ(text.rfind("[Options]\nDAT Directory=" + o.Location.DATDirectory +
                             "\nSeason Code=AL2001.ssn\nOption Type=Sch\nStatistic File=" + o.Location.DATDirectory +
                             "/AL2001\nQLX Version=2\n[Misc Options]\nUse Sound Effects=1\n",
                         0),
              0u)
        << text;

    RunOptions back;
    back.Location.HomeDirectory = dir.path();
    // These values must be replaced (the DAT directory) or kept (the team options), so the effect
    // of the load shows.
    back.Location.DATDirectory = "/other";
    back.TeamOptions.VisitingTeam = "MINERS";
    back.TeamOptions.NumberOfGames = 12;
    back.TeamOptions.UseAutoLineupHome = 2;
    // A copy of the team group, taken before the load, to compare with afterwards.
    const RunOptions::TeamOptionsGroup teamBefore = back.TeamOptions;
    OptionsLists lists;
    lists.scheduleFiles = {"DEMO2001.sch"};
    std::string engine = "diamond";
    ASSERT_TRUE(loadSeason(back, o.Location.DATDirectory, "AL2001.ssn", lists, &engine));
    // The season's QLX Version=2 gives the engine name "diamv45" and is also stored in the record.
    EXPECT_EQ(engine, "diamv45");
    EXPECT_EQ(back.Options.QLXVersion, 2);
    EXPECT_EQ(back.Location.DATDirectory, o.Location.DATDirectory);
    EXPECT_EQ(back.Options.OptionType, "Sch");
    EXPECT_EQ(back.ScheduleOptions.ScheduleFile, "DEMO2001.sch");
    EXPECT_TRUE(back.ScheduleOptions.PauseAfterEachGame);
    EXPECT_EQ(back.MiscOptions.DelayFactor, 7);
    EXPECT_EQ(back.StatFileOptions.StatsFile, "AL2001");
    EXPECT_EQ(back.TeamOptions.VisitingTeam, teamBefore.VisitingTeam);
    EXPECT_EQ(back.TeamOptions.NumberOfGames, teamBefore.NumberOfGames);
    EXPECT_EQ(back.TeamOptions.UseAutoLineupHome, teamBefore.UseAutoLineupHome);
    EXPECT_EQ(iniText(), "") << "a season load writes nothing to dizaze.ini";
}

// A season file holding only an out-of-range version: Option Type falls back to "Sch" and the DAT
// directory reads as empty.
TEST_F(Seasons, MissingKeysLoadAsAScheduleSeason)
{
    const std::string dat = dir.makeDir("dat");
    writeFileBytes(joinPath(dat, "OLD.ssn"), "[Options]\nQLX Version=12\n");
    std::string engine = "diamv40";
    o.Options.QLXVersion = 0;
    ASSERT_TRUE(loadSeason(o, dat, "OLD.ssn", {}, &engine));
    EXPECT_EQ(o.Options.OptionType, "Sch");
    EXPECT_EQ(o.Location.DATDirectory, "");
    EXPECT_EQ(engine, "diamv40") << "a code outside 0..3 changes nothing";
    // The out-of-range code is not stored in the record either.
    EXPECT_EQ(o.Options.QLXVersion, 0);
}

// Each failure returns false, fills in the problem text and leaves the record and the engine name
// as they were.
TEST_F(Seasons, AFileThatCannotBeReadOrIsNoSeasonChangesNothingAndSaysWhy)
{
    const std::string dat = dir.makeDir("dat");
    dir.makeDir("dat/FOLDER.ssn");
    ::symlink("LOOP.ssn", joinPath(dat, "LOOP.ssn").c_str());
    // Text with no sections holds none of the season keys, so it is refused as not being a season
    // file.
    writeFileBytes(joinPath(dat, "NOTES.ssn"), "a list of teams\nGULLS\nMINERS\n");
    writeFileBytes(joinPath(dat, "LOCKED.ssn"), "[Options]\nDAT Directory=/elsewhere\n");
    ::chmod(joinPath(dat, "LOCKED.ssn").c_str(), 0);
    struct Case {
        const char* name;
        std::string expected;  // the message, or its first line and the start of the cause
    };
    const std::vector<Case> cases = {
        {"GONE.ssn", "The season file " + joinPath(dat, "GONE.ssn") + " does not exist.\nNo season was loaded."},
        {"FOLDER.ssn", "The season file " + joinPath(dat, "FOLDER.ssn") + " cannot be read.\nIs a directory"},
        {"LOOP.ssn",
         "The season file " + joinPath(dat, "LOOP.ssn") + " cannot be read.\nToo many levels of symbolic links"},
        {"NOTES.ssn", "The file " + joinPath(dat, "NOTES.ssn") + " is not a season file.\nIt holds none of"},
    };
    o.Location.DATDirectory = dat;
    o.Options.OptionType = "Team";
    const RunOptions before = o;
    for (const Case& c : cases) {
        std::string problem, engine = "diamond";
        EXPECT_FALSE(loadSeason(o, dat, c.name, {}, &engine, &problem)) << c.name;
        // Only the start of the message is compared, because the cause given for NOTES.ssn goes on
        // past the expected text.
        EXPECT_EQ(problem.substr(0, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(describeOptions(o), describeOptions(before)) << c.name << ": nothing changes";
        EXPECT_EQ(engine, "diamond");
    }
    // Unreadable for its permissions (root reads it all the same).
    if (::geteuid() != 0) {
        std::string problem;
        EXPECT_FALSE(loadSeason(o, dat, "LOCKED.ssn", {}, nullptr, &problem));
        EXPECT_EQ(problem, "The season file " + joinPath(dat, "LOCKED.ssn") + " cannot be read.\nPermission denied");
        EXPECT_EQ(describeOptions(o), describeOptions(before));
    }
}

// On load, Stats File and Command File Name are cut to 8 characters. A shorter name such as BOXES
// is kept whole.
TEST_F(Seasons, NamesLongerThanTheirFieldsAreCutAsTheDialogHoldsThem)
{
    const std::string dat = dir.makeDir("dat");
    writeFileBytes(joinPath(dat, "LONG.ssn"), "[Stat File Options]\nStats File=SEASON2001\nBox Score File=BOXES\n"
                                              "Command File Name=NINECHARS\n");
    ASSERT_TRUE(loadSeason(o, dat, "LONG.ssn", {}, nullptr));
    EXPECT_EQ(o.StatFileOptions.StatsFile, "SEASON20");
    EXPECT_EQ(o.StatFileOptions.BoxScoreFile, "BOXES");
    EXPECT_EQ(o.StatFileOptions.CommandFileName, "NINECHAR");
}

}  // namespace
