// The exact bytes that the options saves and the season save write to a fresh
// file, the exact describeOptions lines, and which fields each read fills from
// a file that holds every key.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/distinctoptions.h"
#include "settings/optionreset.h"
#include "settings/optionsstore.h"
#include "settings/seasons.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// These are the expected bytes of the team section for both options saves, with flags as 1/0 and
// the keys in field order. The season save writes no team section.
const std::string kTeamSection =  //
    "[Team Options]\n"
    "Use Visiting Team=1\n"
    "Visiting Team=HARBORS\n"
    "Use Games=0\n"
    "Number Of Games=162\n"
    "Use Home Team=1\n"
    "Home Team=MINERS\n"
    "Use Pitching Rotation Visiting Team=0\n"
    "Visiting Team Rotation=4\n"
    "Use Pitching Rotation Home Team=1\n"
    "Home Team Rotation=3\n"
    "Use Auto Manage Visitor=1\n"
    "Use Auto Manage Home=2\n"
    "Use Auto Lineup Visitor=0\n"
    "Use Auto Lineup Home=1\n"
    "Use Spot Starters Visitor=2\n"
    "Use Spot Starters Home=0\n"
    "Use Adjust Batting Order Visitor=2\n"
    "Use Adjust Batting Order Home=1\n"
    "Use Conceal Strategy=1\n"
    "Use DH=0\n"
    "Visiting Pitcher=3\n"
    "Home Pitcher=7\n";

// Both the options saves and the season save write this section, byte for byte the same.
const std::string kMiscSection =  //
    "[Misc Options]\n"
    "Use Sound Effects=0\n"
    "Use Focusing=1\n"
    "Use Delay Factor=1\n"
    "Delay Factor=6\n"
    "Use Normalization=0\n"
    "Normalization Factor=1.05\n";

// This section is shared by the options saves and the season save.
const std::string kScheduleSection =  //
    "[Schedule Options]\n"
    "Use Schedule File=1\n"
    "Schedule File=DEMO2001.sch\n"
    "Use Series File=0\n"
    "Series File=PLAYOFF.ser\n"
    "Use Pitching Rotation=1\n"
    "Rotation=4\n"
    "Use Auto Lineup=0\n"
    "Use Spot Starters=1\n"
    "DH Home=0\n"
    "DH Away=1\n"
    "DH Never=0\n"
    "Pause After Each Game=1\n";

// Stats File Path and Stats File are written as stored. The Statistic File key elsewhere holds
// their join, "/stats/SEASON1".
const std::string kStatFileSection =  //
    "[Stat File Options]\n"
    "Use Stats File Path=1\n"
    "Stats File Path=/stats/\n"
    "Use Stats File=0\n"
    "Clear Stats File=1\n"
    "Stats File=SEASON1\n"
    "Use Box Score File=1\n"
    "Clear Box Score File=0\n"
    "Box Score File=BOX1\n"
    "Use Score Card File=0\n"
    "Clear Score Card File=1\n"
    "Score Card File=CARD1\n"
    "Use Star Box File=1\n"
    "Clear Star Box File=1\n"
    "Star Box File=STAR1\n"
    "Use Command File=0\n"
    "Command File Name=RUN1\n";

// The pairs are joined into "name=value" lines, so that a whole record compares as one string and
// a failure shows the line that differs.
std::string describedText(const RunOptions& o)
{
    std::string text;
    for (const auto& [name, value] : describeOptions(o))
        text += name + "=" + value + "\n";
    return text;
}

// `text` ("name=value" lines) with the lines of the names in `changes` given
// the values there; a name not in the text adds a line that fails the compare.
std::string withLines(const std::string& text, const std::vector<std::string>& changes)
{
    // A newline is put in front so that every line, the first one included, is found by searching
    // for "\n" plus the name. This anchors each match to the start of a line, so "Options.X"
    // cannot match inside a "TeamOptions.X" line.
    std::string out = "\n" + text;
    for (const std::string& change : changes) {
        // The key taken is the name with its "=". For example, "TeamOptions.UseGames=1" searches
        // for "\nTeamOptions.UseGames=". The replace then overwrites from the start of that line
        // up to the next newline.
        const size_t at = out.find("\n" + change.substr(0, change.find('=') + 1));
        // An unknown name is appended as a marked line rather than dropped, so the compare fails
        // and shows which change named nothing.
        if (at == std::string::npos)
            out += "(not described) " + change + "\n";
        else
            out.replace(at + 1, out.find('\n', at + 1) - at - 1, change);
    }
    // The newline added at the front is dropped again.
    return out.substr(1);
}

// The expected text shows booleans as 1 and 0 and integers in decimal. StatisticFile keeps its
// stale value, because describing does not recompute it. No line holds SeasonCode, even though
// distinctOptions sets it.
TEST(OptionFiles, DescribeListsEveryFieldButTheSeasonCodeInFieldOrder)
{
    EXPECT_EQ(describedText(distinctOptions("/home/qlx")), "Location.HomeDirectory=/home/qlx\n"
                                                           "Location.DATDirectory=/leagues/dat\n"
                                                           "Location.StatisticFile=/stale/base\n"
                                                           "Location.StatFileViewer=/tools/viewer\n"
                                                           "Location.ScheduleEditor=/tools/caledit\n"
                                                           "Location.TeamEditor=/tools/davo\n"
                                                           "Location.TeamEditor2=/tools/davo2\n"
                                                           "Location.AutoSchedule=/tools/fixgen\n"
                                                           "Location.QLXPlayoffs=/tools/devu\n"
                                                           "Options.QLXVersion=2\n"
                                                           "Options.OptionType=Sch\n"
                                                           "Options.ClearAllAfterRun=1\n"
                                                           "Options.SaveAllOptions=0\n"
                                                           "Options.ShowDetailedErrorMessages=1\n"
                                                           "Options.SortBy=4\n"
                                                           "Options.SortOrder=1\n"
                                                           "Options.ListViewStyle=0\n"
                                                           "Options.ListViewGrid=1\n"
                                                           "Options.LoadingScreen=0\n"
                                                           "Options.AutoLoadSchedule=1\n"
                                                           "Options.ScreenArea=area\n"
                                                           "TeamOptions.UseVisitingTeam=1\n"
                                                           "TeamOptions.VisitingTeam=HARBORS\n"
                                                           "TeamOptions.UseGames=0\n"
                                                           "TeamOptions.NumberOfGames=162\n"
                                                           "TeamOptions.UseHomeTeam=1\n"
                                                           "TeamOptions.HomeTeam=MINERS\n"
                                                           "TeamOptions.UsePitchingRotationVisitingTeam=0\n"
                                                           "TeamOptions.VisitingTeamRotation=4\n"
                                                           "TeamOptions.UsePitchingRotationHomeTeam=1\n"
                                                           "TeamOptions.HomeTeamRotation=3\n"
                                                           "TeamOptions.UseAutoManageVisitor=1\n"
                                                           "TeamOptions.UseAutoManageHome=2\n"
                                                           "TeamOptions.UseAutoLineupVisitor=0\n"
                                                           "TeamOptions.UseAutoLineupHome=1\n"
                                                           "TeamOptions.UseSpotStartersVisitor=2\n"
                                                           "TeamOptions.UseSpotStartersHome=0\n"
                                                           "TeamOptions.UseAdjustBattingOrderVisitor=2\n"
                                                           "TeamOptions.UseAdjustBattingOrderHome=1\n"
                                                           "TeamOptions.UseConcealStrategy=1\n"
                                                           "TeamOptions.UseDH=0\n"
                                                           "TeamOptions.VisitingPitcher=3\n"
                                                           "TeamOptions.HomePitcher=7\n"
                                                           "MiscOptions.UseSoundEffects=0\n"
                                                           "MiscOptions.UseFocusing=1\n"
                                                           "MiscOptions.UseDelayFactor=1\n"
                                                           "MiscOptions.DelayFactor=6\n"
                                                           "MiscOptions.UseNormalization=0\n"
                                                           "MiscOptions.NormalizationFactor=1.05\n"
                                                           "ScheduleOptions.UseScheduleFile=1\n"
                                                           "ScheduleOptions.ScheduleFile=DEMO2001.sch\n"
                                                           "ScheduleOptions.UseSeriesFile=0\n"
                                                           "ScheduleOptions.SeriesFile=PLAYOFF.ser\n"
                                                           "ScheduleOptions.UsePitchingRotation=1\n"
                                                           "ScheduleOptions.Rotation=4\n"
                                                           "ScheduleOptions.UseAutoLineup=0\n"
                                                           "ScheduleOptions.UseSpotStarters=1\n"
                                                           "ScheduleOptions.DHHome=0\n"
                                                           "ScheduleOptions.DHAway=1\n"
                                                           "ScheduleOptions.DHNever=0\n"
                                                           "ScheduleOptions.PauseAfterEachGame=1\n"
                                                           "StatFileOptions.UseStatsFilePath=1\n"
                                                           "StatFileOptions.StatsFilePath=/stats/\n"
                                                           "StatFileOptions.UseStatsFile=0\n"
                                                           "StatFileOptions.ClearStatsFile=1\n"
                                                           "StatFileOptions.StatsFile=SEASON1\n"
                                                           "StatFileOptions.UseBoxScoreFile=1\n"
                                                           "StatFileOptions.ClearBoxScoreFile=0\n"
                                                           "StatFileOptions.BoxScoreFile=BOX1\n"
                                                           "StatFileOptions.UseScoreCardFile=0\n"
                                                           "StatFileOptions.ClearScoreCardFile=1\n"
                                                           "StatFileOptions.ScoreCardFile=CARD1\n"
                                                           "StatFileOptions.UseStarBoxFile=1\n"
                                                           "StatFileOptions.ClearStarBoxFile=1\n"
                                                           "StatFileOptions.StarBoxFile=STAR1\n"
                                                           "StatFileOptions.UseCommandFile=0\n"
                                                           "StatFileOptions.CommandFileName=RUN1\n");
    // A default record is used with one field made negative, to check that negative integers keep
    // their sign. Reset uses -1 for both pitchers.
    RunOptions none;
    none.TeamOptions.VisitingPitcher = -1;
    const auto lines = describeOptions(none);
    // The line is found by name, not by position, so this check does not depend on how many lines
    // come before it.
    const auto pitcher = std::find_if(lines.begin(), lines.end(),
                                      [](const auto& line) { return line.first == "TeamOptions.VisitingPitcher"; });
    ASSERT_NE(pitcher, lines.end());
    EXPECT_EQ(pitcher->second, "-1");
}

// Each variant writes only its own keys into the [Options] section. Neither writes QLX Version or
// Sort By, and the startup read and EveryKey's SetUp rely on that.
TEST(OptionFiles, OptionsSavesWriteEveryKeyInOrderToAFreshFile)
{
    struct Case {
        OptionsVariant variant;
        std::string locationAndOptions;  // after "Home Directory=<home>\n"
    };
    // Both variants write Option Type after Show Detailed Error Messages, not in field order. The
    // wizard writes Screen Area empty although the record holds "area", and it adds the two list
    // view keys.
    const Case cases[] = {
        {OptionsVariant::Dialog, "DAT Directory=/leagues/dat\n"
                                 "Statistic File=/stats/SEASON1\n"
                                 "[Options]\n"
                                 "Clear All After Run=1\n"
                                 "Save All Options=0\n"
                                 "Show Detailed Error Messages=1\n"
                                 "Option Type=Sch\n"},
        {OptionsVariant::Wizard, "DAT Directory=/leagues/dat\n"
                                 "Statistic File=/stats/SEASON1\n"
                                 "[Options]\n"
                                 "Screen Area=\n"
                                 "Clear All After Run=1\n"
                                 "Save All Options=0\n"
                                 "Show Detailed Error Messages=1\n"
                                 "Option Type=Sch\n"
                                 "List View Style=0\n"
                                 "List View Grid=1\n"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so the file holds only the bytes of this one save. Keys
        // left over from the other variant would otherwise stay in it.
        TempDir home;
        // The record is not const because the save rewrites its StatisticFile.
        RunOptions o = distinctOptions(home.path());
        saveOptions(o, c.variant);
        // If the file is missing, the result becomes an empty string, which fails the compare
        // instead of ending the test.
        EXPECT_EQ(readFileBytes(joinPath(home.path(), "dizaze.ini")).value_or(""),
                  "[Location]\nHome Directory=" + home.path() + "\n" + c.locationAndOptions + kTeamSection +
                      kMiscSection + kScheduleSection + kStatFileSection)
            << (c.variant == OptionsVariant::Wizard ? "wizard" : "dialog");
        // The save has replaced "/stale/base" in the record as well as in the file.
        EXPECT_EQ(o.Location.StatisticFile, "/stats/SEASON1");
    }
}

TEST(OptionFiles, SeasonSaveWritesItsKeysInOrderToAFreshFile)
{
    TempDir dat;
    RunOptions o = distinctOptions("/home/qlx");
    // The file goes into the folder passed in, not into the home folder. The Season Code written
    // equals both the file name given here and the record's SeasonCode, so this case cannot tell
    // which of the two is used.
    saveSeason(o, dat.path(), "AL2001.ssn");
    // A single [Options] section mixes location and option keys. No [Location] section and no team
    // section are written.
    EXPECT_EQ(readFileBytes(joinPath(dat.path(), "AL2001.ssn")).value_or(""), "[Options]\n"
                                                                              "DAT Directory=/leagues/dat\n"
                                                                              "Season Code=AL2001.ssn\n"
                                                                              "Option Type=Sch\n"
                                                                              "Statistic File=/stats/SEASON1\n"
                                                                              "QLX Version=2\n" +
                                                                                  kMiscSection + kScheduleSection +
                                                                                  kStatFileSection);
    // The season save recomputes StatisticFile in the record, just as the options saves do.
    EXPECT_EQ(o.Location.StatisticFile, "/stats/SEASON1");
}

TEST(OptionFiles, ResetSetsTheRunOptionsAndLeavesThePreferences)
{
    RunOptions o = distinctOptions("/home/qlx");
    // Reset changes only the lines listed below. Location, the list view, sort and version
    // preferences keep their values.
    resetOptions(o);
    // The record's description with exactly these lines changed; every other
    // line keeps the value it had.
    EXPECT_EQ(describedText(o),
              withLines(describedText(distinctOptions("/home/qlx")), {"Options.OptionType=Team",
                                                                      "TeamOptions.VisitingTeam=",
                                                                      "TeamOptions.UseGames=1",
                                                                      "TeamOptions.NumberOfGames=1",
                                                                      "TeamOptions.HomeTeam=",
                                                                      "TeamOptions.VisitingTeamRotation=5",
                                                                      "TeamOptions.UsePitchingRotationHomeTeam=0",
                                                                      "TeamOptions.HomeTeamRotation=5",
                                                                      "TeamOptions.UseAutoManageVisitor=0",
                                                                      "TeamOptions.UseAutoManageHome=0",
                                                                      "TeamOptions.UseAutoLineupHome=0",
                                                                      "TeamOptions.UseSpotStartersVisitor=0",
                                                                      "TeamOptions.UseAdjustBattingOrderVisitor=0",
                                                                      "TeamOptions.UseAdjustBattingOrderHome=0",
                                                                      "TeamOptions.UseConcealStrategy=0",
                                                                      "TeamOptions.VisitingPitcher=-1",
                                                                      "TeamOptions.HomePitcher=-1",
                                                                      "MiscOptions.UseSoundEffects=1",
                                                                      "MiscOptions.UseFocusing=0",
                                                                      "MiscOptions.DelayFactor=3",
                                                                      "MiscOptions.NormalizationFactor=",
                                                                      "ScheduleOptions.UseScheduleFile=0",
                                                                      "ScheduleOptions.ScheduleFile=",
                                                                      "ScheduleOptions.SeriesFile=",
                                                                      "ScheduleOptions.UsePitchingRotation=0",
                                                                      "ScheduleOptions.Rotation=5",
                                                                      "ScheduleOptions.UseSpotStarters=0",
                                                                      "ScheduleOptions.DHHome=1",
                                                                      "ScheduleOptions.DHAway=0",
                                                                      "ScheduleOptions.PauseAfterEachGame=0",
                                                                      "StatFileOptions.UseStatsFilePath=0",
                                                                      "StatFileOptions.StatsFilePath=",
                                                                      "StatFileOptions.ClearStatsFile=0",
                                                                      "StatFileOptions.StatsFile=",
                                                                      "StatFileOptions.UseBoxScoreFile=0",
                                                                      "StatFileOptions.BoxScoreFile=",
                                                                      "StatFileOptions.ClearScoreCardFile=0",
                                                                      "StatFileOptions.ScoreCardFile=",
                                                                      "StatFileOptions.UseStarBoxFile=0",
                                                                      "StatFileOptions.ClearStarBoxFile=0",
                                                                      "StatFileOptions.StarBoxFile=",
                                                                      "StatFileOptions.CommandFileName="}));
    // SeasonCode is absent from the description, so it is checked here: reset leaves it as it was.
    EXPECT_EQ(o.Options.SeasonCode, "AL2001.ssn");

    // From a record whose flags are the other way round, the same run options.
    RunOptions initial;
    // Here reset starts from a default-constructed record instead of distinctOptions.
    resetOptions(initial);
    // The prefix test at position 0 drops only lines that start with "Location." or "Options.".
    // "TeamOptions." lines and the other groups stay.
    const auto runOptionLines = [](const RunOptions& r) {
        std::string text;
        for (const auto& [name, value] : describeOptions(r))
            if (name.rfind("Location.", 0) != 0 && name.rfind("Options.", 0) != 0)
                text += name + "=" + value + "\n";
        return text;
    };
    // The reset run options come out the same whatever values the record held before.
    EXPECT_EQ(runOptionLines(initial), runOptionLines(o));
    // Reset sets these fields even on a default record, and the same values appear in the
    // distinctOptions case above.
    EXPECT_EQ(initial.Options.OptionType, "Team");
    EXPECT_TRUE(initial.Options.ClearAllAfterRun);
    EXPECT_TRUE(initial.Options.ShowDetailedErrorMessages);
    // Without this step, SaveAllOptions would already be false, because distinctOptions sets it
    // so. Setting it to true first shows that reset clears the field, not merely that it left it
    // alone.
    o.Options.SaveAllOptions = true;
    resetOptions(o);
    EXPECT_FALSE(o.Options.SaveAllOptions);
}

// A dizaze.ini that holds every key the program knows, with the values of
// distinctOptions (and the home folder stored as another folder).
class EveryKey : public ::testing::Test {
protected:
    // This member must be declared before full, because full reads home.path() while the members
    // are built.
    TempDir home;
    const RunOptions full = distinctOptions(home.path());
    // These are the teams, schedule files and series files that the loads are given.
    OptionsLists lists;
    // Each roster read made by a load is recorded here as "visiting|home".
    std::vector<std::string> rosterCalls;

    void SetUp() override
    {
        // A copy is saved, because the save recomputes StatisticFile. full keeps "/stale/base".
        RunOptions o = full;
        // The wizard save writes most keys. The writes below add the keys that no save writes and
        // overwrite the ones that need other values.
        saveOptions(o, OptionsVariant::Wizard);
        const SettingsFile f(joinPath(home.path(), "dizaze.ini"));
        // The file gets a home folder other than the real one, so a read that took this value
        // would not match fresh(). The startup test checks that it is written back.
        f.writeString("Location", "Home Directory", "/elsewhere");
        // The save wrote "/stats/SEASON1" here. Putting "/stale/base" back shows that the options
        // load reads the key rather than recomputing it.
        f.writeString("Location", "Statistic File", full.Location.StatisticFile);
        f.writeInteger("Options", "QLX Version", full.Options.QLXVersion);
        f.writeInteger("Options", "Sort By", full.Options.SortBy);
        f.writeInteger("Options", "Sort Order", full.Options.SortOrder);
        f.writeFlag("Options", "Loading Screen", full.Options.LoadingScreen);
        f.writeFlag("Options", "Auto Load Schedule", full.Options.AutoLoadSchedule);
        // The wizard save wrote Screen Area empty, so the real value is put back here.
        f.writeString("Options", "Screen Area", full.Options.ScreenArea);
        f.writeString("Location", "Stat File Viewer", full.Location.StatFileViewer);
        f.writeString("Location", "Schedule Editor", full.Location.ScheduleEditor);
        f.writeString("Location", "Team Editor", full.Location.TeamEditor);
        f.writeString("Location", "Team Editor 2", full.Location.TeamEditor2);
        f.writeString("Location", "Auto Schedule", full.Location.AutoSchedule);
        f.writeString("Location", "QLX Playoffs", full.Location.QLXPlayoffs);
        lists.teams = {"HARBORS", "MINERS"};
        lists.scheduleFiles = {"DEMO2001.sch"};
        lists.seriesFiles = {"PLAYOFF.ser"};
        // Every call is recorded and returns {8, 8}.
        lists.readRosters = [this](const std::string& visiting, const std::string& homeTeam) {
            rosterCalls.push_back(visiting + "|" + homeTeam);
            return std::pair<int, int>{8, 8};
        };
    }

    // fresh() gives a default record whose home is the temporary folder, so reads and loads find
    // this dizaze.ini.
    RunOptions fresh() const
    {
        RunOptions o;
        o.Location.HomeDirectory = home.path();
        return o;
    }

    // The run options that the options load and the season load fill.
    void copyRunOptions(RunOptions& to) const
    {
        // QLXVersion, the sort and list view fields, ScreenArea and the tool paths are not copied.
        // The options loads are expected to leave them as they are, and the wizard test adds
        // QLXVersion itself.
        to.Location.DATDirectory = full.Location.DATDirectory;
        to.Location.StatisticFile = full.Location.StatisticFile;
        to.Options.ClearAllAfterRun = full.Options.ClearAllAfterRun;
        to.Options.SaveAllOptions = full.Options.SaveAllOptions;
        to.Options.ShowDetailedErrorMessages = full.Options.ShowDetailedErrorMessages;
        to.Options.OptionType = full.Options.OptionType;
        to.TeamOptions = full.TeamOptions;
        to.MiscOptions = full.MiscOptions;
        to.ScheduleOptions = full.ScheduleOptions;
        to.StatFileOptions = full.StatFileOptions;
    }
};

TEST_F(EveryKey, StartupReadFillsThePreferencesOnly)
{
    RunOptions o = fresh();
    const StartupSettings s = readStartupSettings(o);
    RunOptions expected = fresh();
    // All of Location comes from full, and HomeDirectory is still the temporary folder although
    // the file holds "/elsewhere".
    expected.Location = full.Location;
    expected.Options.AutoLoadSchedule = full.Options.AutoLoadSchedule;
    expected.Options.ShowDetailedErrorMessages = full.Options.ShowDetailedErrorMessages;
    expected.Options.ListViewStyle = full.Options.ListViewStyle;
    expected.Options.ListViewGrid = full.Options.ListViewGrid;
    expected.Options.SortBy = full.Options.SortBy;
    expected.Options.SortOrder = full.Options.SortOrder;
    expected.Options.QLXVersion = full.Options.QLXVersion;
    expected.Options.LoadingScreen = full.Options.LoadingScreen;
    // Comparing the whole description shows that no run option, such as a team or schedule field,
    // was filled.
    EXPECT_EQ(describedText(o), describedText(expected));
    // The engine name "diamv45" is also what the wizard load and the season load set for this
    // file.
    EXPECT_EQ(s.engineBaseName, "diamv45");
    EXPECT_TRUE(s.showDetailedErrorMessages);
    // The read writes the record's home folder back over "/elsewhere" in the file.
    EXPECT_EQ(SettingsFile(joinPath(home.path(), "dizaze.ini")).readString("Location", "Home Directory", ""),
              home.path());
}

TEST_F(EveryKey, OptionsLoadFillsTheRunOptionsAndTheWizardAlsoTheVersion)
{
    for (const OptionsVariant variant : {OptionsVariant::Dialog, OptionsVariant::Wizard}) {
        // The list is cleared for each variant, so each load must make exactly one roster read.
        rosterCalls.clear();
        RunOptions o = fresh();
        // The engine starts as another name, so a change shows. The dialog load leaves it as it
        // is; the wizard load sets it.
        std::string engine = "diamond";
        loadOptions(o, variant, lists, &engine);
        RunOptions expected = fresh();
        copyRunOptions(expected);
        // Only the wizard load reads QLX Version.
        if (variant == OptionsVariant::Wizard)
            expected.Options.QLXVersion = full.Options.QLXVersion;
        EXPECT_EQ(describedText(o), describedText(expected));
        EXPECT_EQ(engine, variant == OptionsVariant::Wizard ? "diamv45" : "diamond");
        // The teams read from the file are passed visiting first, then home.
        EXPECT_EQ(rosterCalls, std::vector<std::string>{"HARBORS|MINERS"});
        // The options load leaves SeasonCode empty; only the season load sets it.
        EXPECT_EQ(o.Options.SeasonCode, "");
    }
}

TEST_F(EveryKey, SeasonLoadFillsTheSeasonOptions)
{
    RunOptions saved = full;
    // The temporary folder serves as the DAT folder here. The season file then holds the
    // recomputed "/stats/SEASON1".
    saveSeason(saved, home.path(), "AL2001.ssn");
    RunOptions o = fresh();
    std::string engine = "diamond";
    ASSERT_TRUE(loadSeason(o, home.path(), "AL2001.ssn", lists, &engine));
    RunOptions expected = fresh();
    copyRunOptions(expected);
    // The Statistic File comes from the season file, not the stale value in dizaze.ini.
    expected.Location.StatisticFile = saved.Location.StatisticFile;
    expected.Options.QLXVersion = full.Options.QLXVersion;
    // The season file holds none of these three keys. This reverts what copyRunOptions set, and
    // they are expected false.
    expected.Options.ClearAllAfterRun = expected.Options.SaveAllOptions = false;
    expected.Options.ShowDetailedErrorMessages = false;
    // The season file has no team section, so every team field keeps the value of a default group.
    expected.TeamOptions = RunOptions::TeamOptionsGroup{};
    EXPECT_EQ(describedText(o), describedText(expected));
    EXPECT_EQ(o.Options.SeasonCode, "AL2001.ssn");
    EXPECT_EQ(engine, "diamv45");
    // With no team options loaded, the season load makes no roster read.
    EXPECT_TRUE(rosterCalls.empty());
}

}  // namespace
