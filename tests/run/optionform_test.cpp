// The options dialog's rules without its window: the enable and exclusion
// rules of each box, the DH cycle, the number-of-games rules, the N/Y/C
// maximum, the lists of the DAT directory, the load with its rules, and what
// "OK" does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/optionform.h"
#include "run/optionrosters.h"
#include "settings/settingsfile.h"
#include "teams/catalogue.h"
#include "testsupport/casename.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using Id = OptionId;
using C = FormControl;

namespace {

// A home folder with a small league and dizaze.ini.
struct League {
    // Declared before dat, because members are initialized in declaration order and dat's
    // initializer calls makeDir on this folder.
    TempDir home;
    // The league's DAT folder, a subfolder of the temporary home; the constructor fills it and
    // ini() names it as the DAT Directory.
    std::string dat = home.makeDir("league");
    League()
    {
        // Copies the two team files from the test data, so rosters and pitcher lists can be read
        // from them.
        for (const char* team : {"HARBORS.dat", "MINERS.dat"})
            std::filesystem::copy_file(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team, joinPath(dat, team));
        // Empty schedule and series files: the list tests expect these names to be listed even
        // though the files hold nothing.
        writeFileBytes(joinPath(dat, "LEAGUE.SCH"), "");
        writeFileBytes(joinPath(dat, "Playoff.ser"), "");
    }
    // The settings file sits directly in the home folder; ini() writes it, and SettingsFile or
    // SettingsReader reads it back.
    std::string iniPath() const { return joinPath(home.path(), "dizaze.ini"); }
    void ini(const std::string& rest) const
    {
        // Writes the [Location] section first, with CRLF line ends; rest must begin with its own
        // section header, as every call here does.
        writeFileBytes(iniPath(),
                       "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + dat + "\r\n" + rest);
    }
    // The main window's record of this home.
    RunOptions main(std::int32_t version = 0) const
    {
        // Only the two folders and the engine version are filled; every other option keeps its
        // default.
        RunOptions m;
        m.Location.HomeDirectory = home.path();
        m.Location.DATDirectory = dat;
        m.Options.QLXVersion = version;
        return m;
    }
    // A form as the dialog opens it: its one way to open.
    OptionForm open(std::int32_t version = 0) const
    {
        OptionForm f;
        // Tests that write dizaze.ini before calling this find its values in the form, so opening
        // the Dialog variant loads the home's settings file on top of this record.
        f.open(FormSource{main(version), version}, OptionsVariant::Dialog);
        return f;
    }
};

// A form with the folders `home` and `dat` (the lists of `dat`).
void inFolders(OptionForm& f, const std::string& home, const std::string& dat)
{
    // Only the folders are set; takeOver hands them to the form before fillLists reads the lists
    // of dat, so the lists follow the new folder.
    RunOptions main;
    main.Location.HomeDirectory = home;
    main.Location.DATDirectory = dat;
    f.takeOver(main);
    f.fillLists();
}

// A form with no league behind it: the home is a path the tests never create, and no DAT folder is
// given.
OptionForm freshForm()
{
    OptionForm f;
    RunOptions main;
    main.Location.HomeDirectory = "/nowhere";
    f.takeOver(main);
    // reset brings the options to their cleared state, as UsableControlsAfterAReset checks: one
    // game, DH Home set, and the dependent controls unusable.
    f.reset();
    return f;
}

// ---- enable and exclusion rules, one row per box and state ----

struct RuleCase {
    const char* name;
    std::function<void(OptionForm&)> before;  // brings the box to the other state first
    // The option whose box the test clicks; on is the state it is set to, and flagField reads this
    // option back from the form's values.
    Id box;
    bool on;
    // Runs after the click and checks which controls are usable and which values the rule reset.
    std::function<void(const OptionForm&)> check;
};

// Checks each control's usable state; the streamed cast prints the control's number, so a failure
// names the control.
void usableAre(const OptionForm& f, std::initializer_list<C> controls, bool expected)
{
    for (C c : controls)
        EXPECT_EQ(f.usable(c), expected) << static_cast<int>(c);
}

// Each row's before step must leave its box opposite to on, and the test asserts this. An empty
// before therefore shows the fresh state: Games and Clear All After Run set; Normalization,
// Pitching Rotation, Save Options, the statistics path, the statistics file and the command file
// cleared.
const RuleCase kRuleCases[] = {
    {"Visitor set", [](OptionForm& f) { f.setFlag(Id::UseVisitingTeam, false); }, Id::UseVisitingTeam, true,
     [](const OptionForm& f) {
         // Setting the visitor box makes both the visiting team list and its edit control usable.
         usableAre(f, {C::VisitingTeam, C::VisitingEdit}, true);
     }},
    {"Visitor cleared", [](OptionForm& f) { f.chooseTeam(Side::Visiting, "HARBORS"); }, Id::UseVisitingTeam, false,
     [](const OptionForm& f) {
         // Clearing the visiting box empties the chosen name but leaves the home side's controls
         // usable, because the two sides do not share the rule.
         usableAre(f, {C::VisitingTeam, C::VisitingEdit}, false);
         EXPECT_EQ(f.values().TeamOptions.VisitingTeam, "");
         usableAre(f, {C::HomeTeam, C::HomeEdit}, true);
     }},
    {"Home cleared", [](OptionForm& f) { f.chooseTeam(Side::Home, "MINERS"); }, Id::UseHomeTeam, false,
     [](const OptionForm& f) {
         usableAre(f, {C::HomeTeam, C::HomeEdit}, false);
         EXPECT_EQ(f.values().TeamOptions.HomeTeam, "");
     }},
    {"Games set", [](OptionForm& f) { f.setFlag(Id::UseGames, false); }, Id::UseGames, true,
     [](const OptionForm& f) { usableAre(f, {C::NumberOfGames}, true); }},
    {"Games cleared", [](OptionForm&) {}, Id::UseGames, false,
     [](const OptionForm& f) {
         usableAre(f, {C::NumberOfGames}, false);
         // Clearing the box resets the count to 1, the same value that reset() gives.
         EXPECT_EQ(f.values().TeamOptions.NumberOfGames, 1);
     }},
    {"Rotation visitor set", [](OptionForm& f) { f.setNumber(Id::NumberOfGames, 3); },
     Id::UsePitchingRotationVisitingTeam, true, [](const OptionForm& f) { usableAre(f, {C::VisitingRotation}, true); }},
    {"Rotation visitor cleared",
     [](OptionForm& f) {
         // Three games come first, because with one game the rotation controls are unusable (see
         // the reset test).
         f.setNumber(Id::NumberOfGames, 3);
         f.setFlag(Id::UsePitchingRotationVisitingTeam, true);
         f.setNumber(Id::VisitingTeamRotation, 4);
     },
     Id::UsePitchingRotationVisitingTeam, false,
     [](const OptionForm& f) {
         usableAre(f, {C::VisitingRotation}, false);
         // The cleared rotation falls back to 5, not to the 4 set before; the home rotation and
         // the visitor's box stay usable.
         EXPECT_EQ(f.values().TeamOptions.VisitingTeamRotation, 5);
         usableAre(f, {C::HomeRotation, C::VisitingRotationBox}, true);
     }},
    {"Rotation home cleared",
     [](OptionForm& f) {
         f.setNumber(Id::NumberOfGames, 3);
         f.setFlag(Id::UsePitchingRotationHomeTeam, true);
         f.setNumber(Id::HomeTeamRotation, 3);
     },
     Id::UsePitchingRotationHomeTeam, false,
     [](const OptionForm& f) {
         usableAre(f, {C::HomeRotation}, false);
         // The home side follows the same rule: its 3 goes back to 5.
         EXPECT_EQ(f.values().TeamOptions.HomeTeamRotation, 5);
     }},
    {"Delay set", [](OptionForm& f) { f.setFlag(Id::UseDelayFactor, false); }, Id::UseDelayFactor, true,
     [](const OptionForm& f) { usableAre(f, {C::DelayFactor}, true); }},
    {"Delay cleared", [](OptionForm& f) { f.setNumber(Id::DelayFactor, 7); }, Id::UseDelayFactor, false,
     [](const OptionForm& f) {
         usableAre(f, {C::DelayFactor}, false);
         // The cleared delay factor goes back to 3, not to the 7 typed before.
         EXPECT_EQ(f.values().MiscOptions.DelayFactor, 3);
     }},
    {"Normalization set", [](OptionForm&) {}, Id::UseNormalization, true,
     [](const OptionForm& f) { usableAre(f, {C::NormalizationFactor}, true); }},
    {"Normalization cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UseNormalization, true);
         f.setText(Id::NormalizationFactor, "4.15");
     },
     Id::UseNormalization, false,
     [](const OptionForm& f) {
         usableAre(f, {C::NormalizationFactor}, false);
         // The normalization factor is held as text, so clearing it empties the text rather than
         // setting a number.
         EXPECT_EQ(f.values().MiscOptions.NormalizationFactor, "");
     }},
    {"Schedule File set clears Series File",
     [](OptionForm& f) {
         f.setFlag(Id::UseSeriesFile, true);
         f.setText(Id::SeriesFile, "Playoff.ser");
     },
     Id::UseScheduleFile, true,
     [](const OptionForm& f) {
         // Schedule and series files exclude each other: setting one box clears the other box and
         // its name, and makes that control unusable.
         usableAre(f, {C::ScheduleFile}, true);
         usableAre(f, {C::SeriesFile}, false);
         EXPECT_FALSE(f.values().ScheduleOptions.UseSeriesFile);
         EXPECT_EQ(f.values().ScheduleOptions.SeriesFile, "");
     }},
    {"Schedule File cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UseScheduleFile, true);
         f.setText(Id::ScheduleFile, "LEAGUE.SCH");
     },
     Id::UseScheduleFile, false,
     [](const OptionForm& f) {
         // Clearing a file box empties its name as well.
         usableAre(f, {C::ScheduleFile}, false);
         EXPECT_EQ(f.values().ScheduleOptions.ScheduleFile, "");
     }},
    {"Series File set clears Schedule File",
     [](OptionForm& f) {
         f.setFlag(Id::UseScheduleFile, true);
         f.setText(Id::ScheduleFile, "LEAGUE.SCH");
     },
     Id::UseSeriesFile, true,
     [](const OptionForm& f) {
         usableAre(f, {C::SeriesFile}, true);
         usableAre(f, {C::ScheduleFile}, false);
         EXPECT_FALSE(f.values().ScheduleOptions.UseScheduleFile);
         EXPECT_EQ(f.values().ScheduleOptions.ScheduleFile, "");
     }},
    {"Series File cleared", [](OptionForm& f) { f.setFlag(Id::UseSeriesFile, true); }, Id::UseSeriesFile, false,
     [](const OptionForm& f) { usableAre(f, {C::SeriesFile}, false); }},
    {"Pitching Rotation set", [](OptionForm&) {}, Id::UsePitchingRotation, true,
     [](const OptionForm& f) { usableAre(f, {C::ScheduleRotation}, true); }},
    {"Pitching Rotation cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UsePitchingRotation, true);
         f.setNumber(Id::Rotation, 4);
     },
     Id::UsePitchingRotation, false,
     [](const OptionForm& f) {
         usableAre(f, {C::ScheduleRotation}, false);
         // As with the team rotations, the cleared schedule rotation returns to 5 rather than
         // keeping 4.
         EXPECT_EQ(f.values().ScheduleOptions.Rotation, 5);
     }},
    {"Clear All After Run set clears Save Options", [](OptionForm& f) { f.setFlag(Id::SaveAllOptions, true); },
     Id::ClearAllAfterRun, true, [](const OptionForm& f) { EXPECT_FALSE(f.values().Options.SaveAllOptions); }},
    {"Clear All After Run cleared sets Save Options", [](OptionForm&) {}, Id::ClearAllAfterRun, false,
     [](const OptionForm& f) { EXPECT_TRUE(f.values().Options.SaveAllOptions); }},
    {"Save Options set clears Clear All After Run", [](OptionForm&) {}, Id::SaveAllOptions, true,
     [](const OptionForm& f) { EXPECT_FALSE(f.values().Options.ClearAllAfterRun); }},
    {"Save Options cleared sets Clear All After Run", [](OptionForm& f) { f.setFlag(Id::SaveAllOptions, true); },
     Id::SaveAllOptions, false, [](const OptionForm& f) { EXPECT_TRUE(f.values().Options.ClearAllAfterRun); }},
    {"Statistic File Path set", [](OptionForm&) {}, Id::UseStatsFilePath, true,
     [](const OptionForm& f) {
         // The path box governs the path field and both folder buttons together.
         usableAre(f, {C::StatsFilePath, C::ChooseStatsFolder, C::CreateStatsFolder}, true);
     }},
    {"Statistic File Path cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UseStatsFilePath, true);
         f.setText(Id::StatsFilePath, "/stats");
     },
     Id::UseStatsFilePath, false,
     [](const OptionForm& f) {
         usableAre(f, {C::StatsFilePath, C::ChooseStatsFolder, C::CreateStatsFolder}, false);
         EXPECT_EQ(f.values().StatFileOptions.StatsFilePath, "");
     }},
    {"Use Statistics File set", [](OptionForm&) {}, Id::UseStatsFile, true,
     [](const OptionForm& f) {
         // Setting the statistics file box makes both its name field and its clear box usable.
         usableAre(f, {C::StatsFile, C::ClearStatsFile}, true);
     }},
    {"Use Star Box File cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UseStarBoxFile, true);
         f.setText(Id::StarBoxFile, "STARS");
         // The clear mark is set too, so the check can show that clearing the Use box also drops
         // it.
         f.setFlag(Id::ClearStarBoxFile, true);
     },
     Id::UseStarBoxFile, false,
     [](const OptionForm& f) {
         // Clearing Use Star Box File empties the name and also unmarks the clear box set before.
         usableAre(f, {C::StarBoxFile, C::ClearStarBoxFile}, false);
         EXPECT_EQ(f.values().StatFileOptions.StarBoxFile, "");
         EXPECT_FALSE(f.values().StatFileOptions.ClearStarBoxFile);
     }},
    {"Use Box Score File cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UseBoxScoreFile, true);
         f.setText(Id::BoxScoreFile, "BOX");
         f.setFlag(Id::ClearBoxScoreFile, true);
     },
     Id::UseBoxScoreFile, false,
     [](const OptionForm& f) {
         // The box score file follows the same rule as the star box file.
         usableAre(f, {C::BoxScoreFile, C::ClearBoxScoreFile}, false);
         EXPECT_EQ(f.values().StatFileOptions.BoxScoreFile, "");
         EXPECT_FALSE(f.values().StatFileOptions.ClearBoxScoreFile);
     }},
    {"Use Command File set", [](OptionForm&) {}, Id::UseCommandFile, true,
     [](const OptionForm& f) { usableAre(f, {C::CommandFileName}, true); }},
    {"Use Command File cleared",
     [](OptionForm& f) {
         f.setFlag(Id::UseCommandFile, true);
         f.setText(Id::CommandFileName, "RUN1");
     },
     Id::UseCommandFile, false,
     [](const OptionForm& f) {
         usableAre(f, {C::CommandFileName}, false);
         // The command file name is emptied with its box.
         EXPECT_EQ(f.values().StatFileOptions.CommandFileName, "");
     }},
};

// Parameterized over kRuleCases; each row becomes one test instance.
class FormRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FormRules, EachBoxRunsItsRule)
{
    const RuleCase& c = GetParam();
    OptionForm f = freshForm();
    c.before(f);
    // Stops the row if before left the box already in the target state, since then the click would
    // not be a change and the check would prove nothing.
    ASSERT_NE(flagField(f.values(), c.box), c.on) << "the box must change";
    f.setFlag(c.box, c.on);
    EXPECT_EQ(flagField(f.values(), c.box), c.on);
    // check runs on the form after the click, with the rule's effects in place.
    c.check(f);
}

// ValuesIn builds one instance per row; the generator from testsupport supplies the instance
// names.
INSTANTIATE_TEST_SUITE_P(Boxes, FormRules, ::testing::ValuesIn(kRuleCases), runqlx::testing::NameOfCase());

TEST(OptionForm, UsableControlsAfterAReset)
{
    OptionForm f = freshForm();
    // Four games, the statistics file and the statistics path are set first, so the reset has
    // above-one controls and two Use boxes to undo.
    f.setNumber(Id::NumberOfGames, 4);
    f.setFlag(Id::UseStatsFile, true);
    f.setFlag(Id::UseStatsFilePath, true);
    f.reset();
    // After the reset, these controls are usable: the team choices, the one-game cells and the
    // delay factor.
    usableAre(f,
              {C::VisitingTeam, C::VisitingEdit, C::HomeTeam, C::HomeEdit, C::NumberOfGames, C::AutoManageVisitor,
               C::AutoManageHome, C::AutoLineupVisitor, C::AutoLineupHome, C::AdjustBattingOrderVisitor,
               C::AdjustBattingOrderHome, C::DelayFactor},
              true);
    // These are unusable: the rotation and spot-starter controls need more than one game, and the
    // file, factor and path fields have their Use boxes cleared.
    usableAre(f, {C::VisitingRotationBox, C::VisitingRotation,    C::HomeRotationBox,    C::HomeRotation,
                  C::SpotStartersVisitor, C::SpotStartersHome,    C::ScheduleFile,       C::SeriesFile,
                  C::ScheduleRotation,    C::NormalizationFactor, C::StatsFilePath,      C::ChooseStatsFolder,
                  C::CreateStatsFolder,   C::StatsFile,           C::ClearStatsFile,     C::BoxScoreFile,
                  C::ClearBoxScoreFile,   C::ScoreCardFile,       C::ClearScoreCardFile, C::StarBoxFile,
                  C::ClearStarBoxFile,    C::CommandFileName},
              false);
    EXPECT_EQ(f.values().TeamOptions.NumberOfGames, 1);
    // The DH boxes come back with Home set.
    EXPECT_TRUE(f.values().ScheduleOptions.DHHome);
}

// ---- the DH cycle ----

TEST(OptionForm, DhClicksLeaveExactlyOneBoxSet)
{
    // One click per row, with the three DH values expected after it; DHAway is the box the row
    // comments call "Always".
    struct Step {
        Id click;
        bool on;
        bool home, always, never;
    };
    // Clearing a set box moves the mark to the next box in the cycle Always, Never, Home. The
    // third row clears Always and gets Never, the fourth clears Never and gets Home, and the fifth
    // clears Home and gets Always.
    const Step steps[] = {
        {Id::DHNever, true, false, false, true},   // "Never" while "Home" is set: only "Never"
        {Id::DHAway, true, false, true, false},    // "Always" while "Never" is set: only "Always"
        {Id::DHAway, false, false, false, true},   // clearing "Always": the next, "Never"
        {Id::DHNever, false, true, false, false},  // clearing "Never": "Home"
        {Id::DHHome, false, false, true, false},   // clearing "Home": "Always"
        {Id::DHHome, true, true, false, false},
    };
    OptionForm f = freshForm();
    for (const Step& s : steps) {
        // Called without a Change argument, this runs the DH rule; compare the Load calls in the
        // next test.
        f.setFlag(s.click, s.on);
        const auto& o = f.values().ScheduleOptions;
        EXPECT_EQ(o.DHHome, s.home);
        EXPECT_EQ(o.DHAway, s.always);
        EXPECT_EQ(o.DHNever, s.never);
    }
}

TEST(OptionForm, DhValuesSetByALoadOrAnotherRuleStartNoRule)
{
    OptionForm f = freshForm();
    // With Change::Load, Always is set without clearing Home, and clearing Home on the next line
    // picks no next box.
    f.setFlag(Id::DHAway, true, Change::Load);
    f.setFlag(Id::DHHome, false, Change::Load);
    const auto& o = f.values().ScheduleOptions;
    EXPECT_FALSE(o.DHHome);
    EXPECT_TRUE(o.DHAway);
    EXPECT_FALSE(o.DHNever);
    f.setFlag(Id::DHNever, true, Change::Load);
    EXPECT_TRUE(o.DHAway && o.DHNever) << "two boxes loaded as set stay set";
}

// ---- the number of games ----

TEST(OptionForm, GamesAboveOneBackToOneAndClearedWhileAboveOne)
{
    OptionForm f = freshForm();
    const auto& t = f.values().TeamOptions;
    const auto& m = f.values().MiscOptions;
    // The rotation box is marked at one game, while its control is unusable; the later checks show
    // the mark survives both count rules.
    f.setFlag(Id::UsePitchingRotationVisitingTeam, true);  // marks are kept whatever the rule does
    // An automanage cell is set to 1 before the count rises, to show that going above one leaves
    // the cells alone.
    f.setNumber(Id::UseAutoManageVisitor, 1);
    // Going from one game to seven makes the rotation, automanage, lineup and spot-starter
    // controls usable. It also sets both rotations to 5, turns sound effects off, and sets the
    // delay box with the value 0.
    f.setNumber(Id::NumberOfGames, 7);
    usableAre(f,
              {C::VisitingRotationBox, C::VisitingRotation, C::HomeRotationBox, C::HomeRotation, C::AutoManageVisitor,
               C::AutoManageHome, C::AutoLineupVisitor, C::AutoLineupHome, C::SpotStartersVisitor, C::SpotStartersHome},
              true);
    EXPECT_EQ(t.VisitingTeamRotation, 5);
    EXPECT_EQ(t.HomeTeamRotation, 5);
    EXPECT_FALSE(m.UseSoundEffects);
    EXPECT_TRUE(m.UseDelayFactor);
    EXPECT_EQ(m.DelayFactor, 0);
    EXPECT_EQ(t.UseAutoManageVisitor, 1) << "going above one keeps the cells";

    // Values that the return to one game must undo: a spot-starter cell at 2 and a visiting
    // rotation of 3.
    f.setNumber(Id::UseSpotStartersHome, 2);
    f.setNumber(Id::VisitingTeamRotation, 3);
    // Back to one game, the rotation and spot-starter controls become unusable and the rotation
    // returns to 5. Cells other than batting order go to 0, sound effects come back on and the
    // delay factor becomes 3, while automanage and lineup stay usable.
    f.setNumber(Id::NumberOfGames, 1);
    usableAre(f,
              {C::VisitingRotationBox, C::VisitingRotation, C::HomeRotationBox, C::HomeRotation, C::SpotStartersVisitor,
               C::SpotStartersHome},
              false);
    usableAre(f, {C::AutoManageVisitor, C::AutoLineupHome}, true);
    EXPECT_TRUE(t.UsePitchingRotationVisitingTeam);
    EXPECT_EQ(t.VisitingTeamRotation, 5);
    // threeWayCells lists the N/Y/C cells; the batting-order pair is skipped, because this test
    // does not expect the one-game rule to zero it.
    for (const ThreeWayCell& cell : threeWayCells()) {
        if (cell.option != Id::UseAdjustBattingOrderVisitor && cell.option != Id::UseAdjustBattingOrderHome) {
            EXPECT_EQ(integerField(f.values(), cell.option), 0);
        }
    }
    EXPECT_TRUE(m.UseSoundEffects);
    EXPECT_EQ(m.DelayFactor, 3);

    // Clearing "Games" while above one sets one, and so runs the one-game rule.
    f.setNumber(Id::NumberOfGames, 12);
    // A lineup cell at 1, which the one-game rule must zero when the box is cleared.
    f.setNumber(Id::UseAutoLineupVisitor, 1);
    f.setFlag(Id::UseGames, false);
    EXPECT_EQ(t.NumberOfGames, 1);
    EXPECT_TRUE(m.UseSoundEffects);
    EXPECT_EQ(m.DelayFactor, 3);
    EXPECT_EQ(t.UseAutoLineupVisitor, 0);
    // The number field becomes unusable once its box is cleared.
    usableAre(f, {C::SpotStartersVisitor, C::NumberOfGames}, false);
}

// ---- N/Y/C ----

TEST(OptionForm, NoCWithVersion36)
{
    OptionForm f = freshForm();
    f.setEngineVersion(3);  // 4.6
    // Under version 3, three up-steps end at 2: stepping stops at the maximum and does not wrap
    // round.
    f.stepThreeWay(Id::UseAutoLineupHome, 1);
    f.stepThreeWay(Id::UseAutoLineupHome, 1);
    f.stepThreeWay(Id::UseAutoLineupHome, 1);
    EXPECT_EQ(f.values().TeamOptions.UseAutoLineupHome, 2);
    // Switching to version 1 lowers the maximum to 1 and brings the cell already at 2 down to it.
    f.setEngineVersion(1);  // 3.6
    EXPECT_EQ(f.threeWayMaximum(), 1);
    EXPECT_EQ(f.values().TeamOptions.UseAutoLineupHome, 1);
    // Two up-steps stop at 1 under the lower limit.
    f.stepThreeWay(Id::UseAutoManageHome, 1);
    f.stepThreeWay(Id::UseAutoManageHome, 1);
    EXPECT_EQ(f.values().TeamOptions.UseAutoManageHome, 1);
    // A direct setNumber is held to the same maximum, so 2 is stored as 1.
    f.setNumber(Id::UseAutoManageVisitor, 2);
    EXPECT_EQ(f.values().TeamOptions.UseAutoManageVisitor, 1);
    // Down-steps stop at 0: from 1, two steps leave 0.
    f.stepThreeWay(Id::UseAutoManageHome, -1);
    f.stepThreeWay(Id::UseAutoManageHome, -1);
    EXPECT_EQ(f.values().TeamOptions.UseAutoManageHome, 0);
}

// "Clear" leaves the engine version alone, so the cells keep its letters.
TEST(OptionForm, ClearKeepsTheLimitOfTheVersionInCharge)
{
    struct Case {
        std::int32_t version;
        std::int32_t maximum;
        bool battingOrder;
    };
    // Each case gives a version, its N/Y/C maximum and whether the batting-order row is offered:
    // version 1 gives 1 with no row, and versions 0 and 3 give 2 with the row.
    for (const Case c : {Case{1, 1, false}, Case{0, 2, true}, Case{3, 2, true}}) {
        SCOPED_TRACE(c.version);
        OptionForm f = freshForm();
        f.setEngineVersion(c.version);
        // reset runs after the version is set, and engineVersionInCharge still reports that
        // version.
        f.reset();
        EXPECT_EQ(f.engineVersionInCharge(), c.version);
        EXPECT_EQ(f.threeWayMaximum(), c.maximum);
        EXPECT_EQ(f.battingOrderOffered(), c.battingOrder);
        // Two up-steps from the cleared cell reach exactly the version's maximum.
        f.stepThreeWay(Id::UseAutoManageHome, 1);
        f.stepThreeWay(Id::UseAutoManageHome, 1);
        EXPECT_EQ(f.values().TeamOptions.UseAutoManageHome, c.maximum);
    }
}

// A loaded season's engine takes charge: its letters and its batting-order
// row, also after a "Clear"; a season naming no known version leaves the
// main window's in charge.
TEST(OptionForm, ASeasonLoadTakesTheLimitOfItsVersion)
{
    League l;
    // Writes a season file that names the DAT folder and the version in [Options], and returns its
    // path for the fake platform to hand back.
    auto season = [&](const std::string& name, const std::string& version) {
        writeFileBytes(joinPath(l.dat, name), "[Options]\r\nDAT Directory=" + l.dat +
                                                  "\r\nOption Type=Team\r\nQLX Version=" + version + "\r\n");
        return joinPath(l.dat, name);
    };
    // The fake platform answers the form's open-file request from openAnswers, one queued path per
    // load.
    FakePlatform platform;
    OptionForm f = freshForm();
    inFolders(f, l.home.path(), l.dat);
    // Version 0 allows C, so both cells can hold 2 before the season load lowers them.
    f.setEngineVersion(0);  // 4.0
    f.setNumber(Id::UseAutoLineupVisitor, 2);
    f.setNumber(Id::UseAdjustBattingOrderHome, 2);

    platform.openAnswers.push_back(season("V36.ssn", "1"));
    // loadChosenSeason returns the version code it read; here that is 1, which now governs the
    // limits.
    EXPECT_EQ(f.loadChosenSeason(platform), 1);
    EXPECT_EQ(f.engineVersionInCharge(), 1);
    EXPECT_EQ(f.threeWayMaximum(), 1);
    EXPECT_FALSE(f.battingOrderOffered());
    EXPECT_EQ(f.values().TeamOptions.UseAutoLineupVisitor, 1) << "no C for version 3.6";
    EXPECT_EQ(f.values().TeamOptions.UseAdjustBattingOrderHome, 1);
    f.reset();
    EXPECT_EQ(f.threeWayMaximum(), 1) << "Clear keeps the season's engine";

    platform.openAnswers.push_back(season("V46.ssn", "3"));
    EXPECT_EQ(f.loadChosenSeason(platform), 3);
    EXPECT_EQ(f.threeWayMaximum(), 2);
    EXPECT_TRUE(f.battingOrderOffered());

    // Code 7 is no known version, so the version in charge stays 3 from the previous season and
    // the maximum stays 2.
    platform.openAnswers.push_back(season("V7.ssn", "7"));
    f.loadChosenSeason(platform);
    EXPECT_EQ(f.engineVersionInCharge(), 3) << "an unknown code changes nothing";
    EXPECT_EQ(f.threeWayMaximum(), 2);
}

// ---- lists ----

TEST(OptionForm, ListsOfTheDatDirectory)
{
    League l;
    // One short team line is written to several files; this test only needs it to be accepted as a
    // team.
    const std::string team = "*A       E2001 X\r\n";
    writeFileBytes(joinPath(l.dat, "LONGTEAMNAME.dat"), team);
    writeFileBytes(joinPath(l.dat, "ab.dat"), team);
    // Caps.DAT shows that the .dat extension is matched without regard to case.
    writeFileBytes(joinPath(l.dat, "Caps.DAT"), team);
    // notes.dat has a .dat name but holds no team line, so the expected team list leaves it out.
    writeFileBytes(joinPath(l.dat, "notes.dat"), "# notes\r\n");
    writeFileBytes(joinPath(l.dat, "star.dat"), "*\r\n");  // one character: no team
    writeFileBytes(joinPath(l.dat, "season.Sch"), "");
    // A .dat entry whose bytes cannot be read; the expected lists leave it out and the listing
    // still succeeds.
    std::filesystem::create_symlink("/proc/self/mem", joinPath(l.dat, "unreadable.dat"));
    OptionForm f;
    // changeDatDirectory lists the folder at once, with no home folder or takeOver needed.
    f.changeDatDirectory(l.dat);
    // Names lose their extension, are cut to eight characters (LONGTEAMNAME becomes LONGTEAM) and
    // are sorted without regard to case, so ab comes before Caps.
    EXPECT_EQ(f.teams(), (std::vector<std::string>{"ab", "Caps", "HARBORS", "LONGTEAM", "MINERS"}));
    // Schedule names keep their extension and their case; both LEAGUE.SCH and season.Sch match.
    EXPECT_EQ(f.scheduleFiles(), (std::vector<std::string>{"LEAGUE.SCH", "season.Sch"}));
    EXPECT_EQ(f.seriesFiles(), (std::vector<std::string>{"Playoff.ser"}));
}

// While the DAT folder is as the main window's scan saw it, the team entries
// come from the scan (the files are not read again); once it changes, from
// the files.
TEST(OptionForm, TeamEntriesFromTheScanWhileTheFolderIsUnchanged)
{
    League l;
    const std::string team = "*A       E2001 X\r\n";
    writeFileBytes(joinPath(l.dat, "LONGTEAMNAME.dat"), team);
    writeFileBytes(joinPath(l.dat, "ab.dat"), team);
    writeFileBytes(joinPath(l.dat, "notes.dat"), "# notes\r\n");
    writeFileBytes(joinPath(l.dat, "star.dat"), "*\r\n");
    std::filesystem::create_symlink("/proc/self/mem", joinPath(l.dat, "unreadable.dat"));
    // Reads the files directly, giving the expected list that the scanned cases must match.
    OptionForm read;
    read.changeDatDirectory(l.dat);
    const std::vector<std::string> expected = {"ab", "HARBORS", "LONGTEAM", "MINERS"};
    ASSERT_EQ(read.teams(), expected);

    // The scan is repeated for both list view styles, since the form's lists must not depend on
    // the style.
    for (int style : {0, 1}) {
        SCOPED_TRACE("list style " + std::to_string(style));
        ScanSettings s;
        s.datDirectory = l.dat;
        s.listViewStyle = style;
        // recordFolder makes the scan return its record of the folder, which the form can accept
        // in place of reading the files.
        s.recordFolder = true;
        SilentScanObserver quiet;
        const ScannedFolder seen = scanCatalogue(s, quiet).folder;
        OptionForm f;
        // With the scan record passed in, the team list comes from the record's teamFile marks
        // while the folder matches it.
        f.changeDatDirectory(l.dat, &seen);
        EXPECT_EQ(f.teams(), expected);
        EXPECT_EQ(f.lists().scheduleFiles, read.lists().scheduleFiles);
        EXPECT_EQ(f.lists().seriesFiles, read.lists().seriesFiles);

        // A record that says "notes.dat" is a team file is believed while the folder stands.
        ScannedFolder claimed = seen;
        // Marks notes.dat as a team file in a copy of the record, so a result that contains notes
        // proves the record was used and the file was not read.
        for (ScannedFile& file : claimed.files)
            file.teamFile = file.teamFile || file.name == "notes.dat";
        f.fillLists(&claimed);
        EXPECT_EQ(f.teams(), (std::vector<std::string>{"ab", "HARBORS", "LONGTEAM", "MINERS", "notes"}));
        // Not for another folder.
        claimed.datDirectory = l.dat + "/";
        f.fillLists(&claimed);
        EXPECT_EQ(f.teams(), expected);
    }

    // A file added since the scan: the files are read.
    ScanSettings s;
    s.datDirectory = l.dat;
    s.recordFolder = true;
    SilentScanObserver quiet;
    ScannedFolder seen = scanCatalogue(s, quiet).folder;
    // Every file in this record is marked as a team, yet the expected list leaves out notes, star
    // and the unreadable entry. A file added after the scan makes the form read the files instead
    // of trusting the record.
    for (ScannedFile& file : seen.files)
        file.teamFile = true;
    writeFileBytes(joinPath(l.dat, "NEWTEAM.dat"), team);
    OptionForm f;
    f.changeDatDirectory(l.dat, &seen);
    EXPECT_EQ(f.teams(), (std::vector<std::string>{"ab", "HARBORS", "LONGTEAM", "MINERS", "NEWTEAM"}));
}

// ---- the load with its rules ----

TEST(OptionForm, LoadRunsTheRulesInTheOrderOfTheFile)
{
    League l;
    // Keys apply in file order: Save All Options follows Clear All After Run and clears it.
    // Lowercase names such as harbors and league.sch are matched against the lists.
    l.ini("[Options]\r\nClear All After Run=1\r\nSave All Options=1\r\nShow Detailed Error Messages=1\r\n"
          "Option Type=Sch\r\n"
          "[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=harbors\r\nUse Games=1\r\nNumber Of Games=4\r\n"
          "Use Home Team=1\r\nHome Team=MINERS\r\nUse Auto Manage Visitor=2\r\nVisiting Pitcher=1\r\n"
          "Home Pitcher=9\r\n"
          "[Misc Options]\r\nUse Sound Effects=1\r\nUse Delay Factor=1\r\nDelay Factor=6\r\n"
          "[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=league.sch\r\nUse Series File=1\r\n"
          "Series File=PLAYOFF.SER\r\nDH Home=0\r\nDH Away=1\r\nDH Never=1\r\n"
          "[Stat File Options]\r\nUse Stats File=0\r\nStats File=SEASON\r\nUse Box Score File=1\r\n"
          "Box Score File=BOX\r\n");
    // Opened with version 0, so the C value 2 loaded for automanage is allowed.
    const OptionForm f = l.open();
    const RunOptions& o = f.values();
    // The two program options exclude each other as they load.
    EXPECT_FALSE(o.Options.ClearAllAfterRun);
    EXPECT_TRUE(o.Options.SaveAllOptions);
    EXPECT_EQ(o.Options.OptionType, "Sch");
    EXPECT_EQ(o.TeamOptions.VisitingTeam, "HARBORS");
    EXPECT_EQ(o.TeamOptions.NumberOfGames, 4);
    // Four games loaded run the above-one rule, so these controls are usable.
    usableAre(f, {C::VisitingRotationBox, C::SpotStartersHome}, true);
    // Version 0 leaves the loaded C value 2 intact.
    EXPECT_EQ(o.TeamOptions.UseAutoManageVisitor, 2);
    // The misc options are read after the games rule ran, and replace what it set.
    EXPECT_TRUE(o.MiscOptions.UseSoundEffects);
    EXPECT_EQ(o.MiscOptions.DelayFactor, 6);
    // Both files saved as used: the series box, loaded last, clears the schedule box.
    EXPECT_FALSE(o.ScheduleOptions.UseScheduleFile);
    EXPECT_EQ(o.ScheduleOptions.ScheduleFile, "");
    EXPECT_TRUE(o.ScheduleOptions.UseSeriesFile);
    // PLAYOFF.SER is stored in the list's spelling, Playoff.ser.
    EXPECT_EQ(o.ScheduleOptions.SeriesFile, "Playoff.ser");
    usableAre(f, {C::ScheduleFile}, false);
    usableAre(f, {C::SeriesFile}, true);
    // DH values stay as loaded.
    EXPECT_FALSE(o.ScheduleOptions.DHHome);
    EXPECT_TRUE(o.ScheduleOptions.DHAway && o.ScheduleOptions.DHNever);
    // "Use" off first empties the name; the name loaded after it stays.
    EXPECT_EQ(o.StatFileOptions.StatsFile, "SEASON");
    usableAre(f, {C::StatsFile}, false);
    // Use Box Score File=1 comes before its name, so both fields are kept and usable.
    usableAre(f, {C::BoxScoreFile, C::ClearBoxScoreFile}, true);
    // Rosters read once both teams are chosen; positions within their lists.
    EXPECT_FALSE(f.roster(Side::Visiting).pitchers.empty());
    // Visiting Pitcher=1 stays as loaded, while Home Pitcher=9 is stored as -1, meaning no starter
    // is chosen.
    EXPECT_EQ(o.TeamOptions.VisitingPitcher, 1);
    EXPECT_EQ(o.TeamOptions.HomePitcher, -1);
    // The selected visiting starter is entry 1 of the visiting roster's pitchers, the position
    // that was loaded.
    EXPECT_EQ(f.selectedPitchers().visiting, f.roster(Side::Visiting).pitchers[1]);
}

TEST(OptionForm, ANumberOfGamesLoadedWithoutItsBoxStillRunsItsRule)
{
    League l;
    // Games is saved as unused with three games; the delay box is set, but no delay factor or
    // sound key is given.
    l.ini("[Team Options]\r\nUse Games=0\r\nNumber Of Games=3\r\n[Misc Options]\r\nUse Delay Factor=1\r\n");
    const OptionForm f = l.open();
    EXPECT_FALSE(f.values().TeamOptions.UseGames);
    EXPECT_EQ(f.values().TeamOptions.NumberOfGames, 3);
    usableAre(f, {C::NumberOfGames}, false);
    usableAre(f, {C::VisitingRotationBox, C::SpotStartersVisitor}, true);
    // Missing misc keys load as cleared, after the games rule.
    EXPECT_FALSE(f.values().MiscOptions.UseSoundEffects);
    EXPECT_EQ(f.values().MiscOptions.DelayFactor, 0);
}

TEST(OptionForm, RosterMessagesOnlyWithDetailedMessages)
{
    League l;
    // The first starter's innings (columns 28-30) hold no digit.
    std::string broken = readFileBytes(joinPath(l.dat, "MINERS.dat")).value();
    // starter is the offset just past the newline that ends the "*Pitchers" line, which is the
    // first starter's line.
    const size_t starter = broken.find('\n', broken.find("*Pitchers")) + 1;
    // Offset 27 from the start of the line is column 28, so the three characters replaced are
    // columns 28 to 30.
    broken.replace(starter + 27, 3, "x?z");
    writeFileBytes(joinPath(l.dat, "BROKEN.dat"), broken);
    // Home Team=broken is loaded while detailed messages are off, so no message is kept.
    l.ini("[Options]\r\nShow Detailed Error Messages=0\r\n[Team Options]\r\nHome Team=broken\r\n");
    OptionForm quiet = l.open();
    EXPECT_TRUE(quiet.takeRosterMessages().empty());
    // Turning messages on and then choosing BROKEN for the visitor now yields messages.
    quiet.setFlag(Id::ShowDetailedErrorMessages, true);
    quiet.chooseTeam(Side::Visiting, "BROKEN");
    EXPECT_FALSE(quiet.takeRosterMessages().empty());
    EXPECT_TRUE(quiet.takeRosterMessages().empty()) << "each message is handed out once";
}

// ---- "OK" ----

TEST(OptionForm, OkSavesOnlyWhenAskedAndEmptiesTheMarkedFiles)
{
    League l;
    l.ini("[Options]\r\nOption Type=Team\r\n");
    // Keeps the file's bytes before OK, to prove that the first OK writes nothing.
    const std::string before = readFileBytes(l.iniPath()).value();
    // SEASON.sts in the DAT folder is the file behind the statistics name SEASON; OK must empty it
    // because its clear box is marked.
    writeFileBytes(joinPath(l.dat, "SEASON.sts"), "stats");
    OptionForm f = l.open();
    f.chooseTeam(Side::Visiting, "HARBORS");
    f.setFlag(Id::UseStatsFile, true);
    f.setText(Id::StatsFile, "SEASON");
    f.setFlag(Id::ClearStatsFile, true);
    // Save All Options is not set in this file, so this OK writes no settings.
    f.confirm(OptionsVariant::Dialog);
    EXPECT_EQ(readFileBytes(l.iniPath()).value(), before) << "no save without \"Save Options For Continuous Use\"";
    EXPECT_EQ(readFileBytes(joinPath(l.dat, "SEASON.sts")).value(), "");
    EXPECT_EQ(f.values().TeamOptions.VisitingTeam, "HARBORS") << "the edited values stay for the run";

    // With the save box set, the next OK writes the settings file, including the Location section.
    f.setFlag(Id::SaveAllOptions, true);
    f.confirm(OptionsVariant::Dialog);
    const SettingsFile ini(l.iniPath());
    EXPECT_EQ(ini.readString("Team Options", "Visiting Team", ""), "HARBORS");
    EXPECT_EQ(ini.readString("Options", "Save All Options", ""), "1");
    EXPECT_EQ(ini.readString("Location", "Home Directory", ""), l.home.path());
}

TEST(OptionForm, AFormOpenedWithoutTheWindowIsWhatTheDialogLoads)
{
    League l;
    l.ini("[Options]\r\nQLX Version=1\r\nOption Type=Team\r\n[Team Options]\r\nUse Auto Lineup Home=2\r\n");
    const SettingsReader ini(l.iniPath());
    // startupRecord builds the main window's record from the home folder and the reader.
    const RunOptions main = startupRecord(l.home.path(), ini);
    OptionForm f;
    // The same reader is passed to open; version 1 from the file lowers the C cell to 1.
    f.open(FormSource{main, main.Options.QLXVersion}, OptionsVariant::Dialog, &ini);
    EXPECT_EQ(f.values().Location.DATDirectory, l.dat);
    EXPECT_EQ(f.values().Options.QLXVersion, 1);
    EXPECT_EQ(f.values().TeamOptions.UseAutoLineupHome, 1) << "no C with version 3.6";
    // The lists come from the DAT folder that the file names.
    EXPECT_EQ(f.teams(), (std::vector<std::string>{"HARBORS", "MINERS"}));
}

// ---- one state: what the form holds, its window can show ----

// Swaps two pitcher lines of a team file (0 = its first pitcher line), as an
// editor of the file would.
void swapPitcherLines(const std::string& path, int first, int second)
{
    std::vector<std::string> lines;
    std::string line;
    // Splits the file into lines, each keeping its '\n', so joining them again keeps the CRLF
    // ends.
    const std::string bytes = readFileBytes(path).value();
    for (char c : bytes) {
        line += c;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    // The index is 11 + first, so a first of 0 addresses the line at index 11, the first pitcher
    // line of these team files.
    std::swap(lines[static_cast<size_t>(11 + first)], lines[static_cast<size_t>(11 + second)]);
    std::string out;
    for (const auto& l : lines)
        out += l;
    writeFileBytes(path, out);
}

// A team chosen that the lists no longer hold is no longer chosen, with its
// roster and starter; a schedule or series file likewise. The three ways a
// list changes under a chosen name: another DAT folder, a refill after the
// file went, a season of another folder.
TEST(OptionForm, ANameTheListsNoLongerHoldIsNoLongerChosen)
{
    struct Way {
        const char* name;
        std::function<void(OptionForm&, const League&, const std::string& other)> change;
        bool visitingKept;  // the visiting team HARBORS is listed afterwards
    };
    // In the refill case only MINERS.dat goes, so HARBORS and Playoff.ser stay chosen; the two
    // folder changes lose all three names.
    const Way ways[] = {
        {"another DAT folder",
         [](OptionForm& f, const League&, const std::string& other) { f.changeDatDirectory(other); }, false},
        {"a refill after the home team's file went",
         [](OptionForm& f, const League& l, const std::string&) {
             std::filesystem::remove(joinPath(l.dat, "MINERS.dat"));
             f.fillLists();
         },
         true},
        {"a season of another DAT folder",
         [](OptionForm& f, const League& l, const std::string& other) {
             FakePlatform platform;
             const std::string season = joinPath(l.dat, "OTHER.ssn");
             writeFileBytes(season, "[Options]\r\nDAT Directory=" + other + "\r\nOption Type=Team\r\n");
             platform.openAnswers.push_back(season);
             f.loadChosenSeason(platform);
         },
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        League l;
        const std::string other = l.home.makeDir("other");
        // The other folder holds a copy of HARBORS under the name GULLS, so its list has neither
        // HARBORS nor MINERS.
        writeFileBytes(joinPath(other, "GULLS.dat"), readFileBytes(joinPath(l.dat, "HARBORS.dat")).value());
        // Both teams, both starters and a series file are chosen before the change.
        l.ini("[Options]\r\nOption Type=Team\r\n[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=HARBORS\r\n"
              "Use Home Team=1\r\nHome Team=MINERS\r\nVisiting Pitcher=1\r\nHome Pitcher=2\r\n"
              "[Schedule Options]\r\nUse Series File=1\r\nSeries File=Playoff.ser\r\n");
        OptionForm f = l.open();
        // Confirms the home starter was loaded, so the later -1 shows that the change cleared it.
        ASSERT_EQ(f.values().TeamOptions.HomePitcher, 2);
        way.change(f, l, other);
        const auto& t = f.values().TeamOptions;
        EXPECT_EQ(t.HomeTeam, "");
        EXPECT_TRUE(f.roster(Side::Home).pitchers.empty());
        EXPECT_EQ(t.HomePitcher, -1);
        EXPECT_TRUE(t.UseHomeTeam) << "the box keeps its mark";
        EXPECT_EQ(f.selectedPitchers().home, "");
        EXPECT_EQ(t.VisitingTeam, way.visitingKept ? "HARBORS" : "");
        EXPECT_EQ(t.VisitingPitcher, way.visitingKept ? 1 : -1);
        // The series file follows the same rule: it goes with a folder change and stays after a
        // refill in which Playoff.ser is still present.
        EXPECT_EQ(f.values().ScheduleOptions.SeriesFile, way.visitingKept ? "Playoff.ser" : "");
        // Whatever the form holds, its lists offer.
        for (const std::string& team : {t.VisitingTeam, t.HomeTeam})
            EXPECT_TRUE(team.empty() || std::find(f.teams().begin(), f.teams().end(), team) != f.teams().end());
    }
}

// A DAT folder that cannot be listed (not there, or a file) is no empty
// league: the names and starters stored stay as they are, the lists offer
// them, and "OK" with "Save Options For Continuous Use" writes them back
// unchanged.
TEST(OptionForm, AFolderThatCannotBeListedChangesNoName)
{
    for (const char* kind : {"missing", "a file"}) {
        SCOPED_TRACE(kind);
        League l;
        const std::string gone = joinPath(l.home.path(), "unmounted");
        // In one case the path does not exist, in the other it is an empty file; either way the
        // folder cannot be listed.
        if (std::string(kind) == "a file")
            writeFileBytes(gone, "");
        const std::string stored =
            "[Options]\r\nOption Type=Team\r\nSave All Options=1\r\nShow Detailed Error Messages=1\r\n"
            "[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=COMETS\r\nUse Home Team=1\r\n"
            "Home Team=HARBORS\r\nVisiting Pitcher=1\r\nHome Pitcher=3\r\n"
            "[Schedule Options]\r\nSchedule File=LEAGUE.SCH\r\nSeries File=PLAYOFF.SER\r\n";
        // Writes the settings file by hand, because the DAT Directory must be the unlistable path
        // and not the league folder that ini() would name.
        writeFileBytes(l.iniPath(),
                       "[Location]\r\nHome Directory=" + l.home.path() + "\r\nDAT Directory=" + gone + "\r\n" + stored);
        RunOptions main = l.main();
        // The main record points at the same path, so the form opens on it.
        main.Location.DATDirectory = gone;
        OptionForm f;
        f.open(FormSource{main, 0}, OptionsVariant::Dialog);
        // listingProblem reports why the folder could not be listed, and datFolderNotListedMessage
        // names the path.
        EXPECT_NE(f.listingProblem(), "");
        EXPECT_NE(datFolderNotListedMessage(f).find(gone), std::string::npos);
        EXPECT_TRUE(f.takeRosterMessages().empty()) << "no team file is read where the folder is not";
        const auto& t = f.values().TeamOptions;
        EXPECT_EQ(t.VisitingTeam, "COMETS");
        EXPECT_EQ(t.HomeTeam, "HARBORS");
        EXPECT_EQ(t.VisitingPitcher, 1);
        EXPECT_EQ(t.HomePitcher, 3);
        EXPECT_EQ(f.values().ScheduleOptions.ScheduleFile, "LEAGUE.SCH");
        EXPECT_EQ(f.values().ScheduleOptions.SeriesFile, "PLAYOFF.SER");
        // The team list offers the two stored names, sorted, though no file backs them.
        EXPECT_EQ(f.teams(), (std::vector<std::string>{"COMETS", "HARBORS"}));
        // Save All Options=1 was stored, so OK writes the settings back with the names as loaded.
        f.confirm(OptionsVariant::Dialog);
        const SettingsReader saved(l.iniPath());
        for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{{"Visiting Team", "COMETS"},
                                                                                         {"Home Team", "HARBORS"},
                                                                                         {"Visiting Pitcher", "1"},
                                                                                         {"Home Pitcher", "3"}})
            EXPECT_EQ(saved.readString("Team Options", key, "?"), value) << key;
        EXPECT_EQ(saved.readString("Schedule Options", "Schedule File", "?"), "LEAGUE.SCH");
        EXPECT_EQ(saved.readString("Schedule Options", "Series File", "?"), "PLAYOFF.SER");
        EXPECT_EQ(saved.readString("Location", "DAT Directory", "?"), gone);
    }
}

// A typed name that the engine's line could not carry as one word (or, for
// a file's name, that no file of the engine can have) is not taken: the
// field goes on showing what the form holds. From a file it is taken, and
// "OK" refuses it, naming its field.
TEST(OptionForm, TypedNamesTheEngineCannotTakeAreRefused)
{
    // Each pair is a field and a typed value the engine line cannot take: a blank, a tab, a slash,
    // a colon, a question mark, a leading blank, or a blank inside a number.
    const std::pair<Id, const char*> refused[] = {
        {Id::StatsFile, "MY STAT"},        {Id::BoxScoreFile, "A\tB"},   {Id::ScoreCardFile, "A/B"},
        {Id::StarBoxFile, "C:CARD"},       {Id::CommandFileName, "R?N"}, {Id::CommandFileName, " RUN"},
        {Id::NormalizationFactor, "1 05"},
    };
    for (const auto& [id, text] : refused) {
        OptionForm f = freshForm();
        // A valid value goes first, so the refused one can be seen to leave it in place.
        ASSERT_TRUE(f.setText(id, "OK1"));
        EXPECT_FALSE(f.setText(id, text)) << text;
        EXPECT_EQ(textField(f.values(), id), "OK1") << text;
        // Change::Load stores the same text, which OK later refuses.
        EXPECT_TRUE(f.setText(id, text, Change::Load)) << "a value from a file is held: " << text;
    }
    OptionForm f = freshForm();
    EXPECT_TRUE(f.setText(Id::NormalizationFactor, "1.05"));
    // Unlike the file names above, a folder path with a blank is taken.
    EXPECT_TRUE(f.setText(Id::StatsFilePath, "/my stats")) << "a folder goes to the engine in a form of its own";
    // The statistics file row carries a non-empty engine text rule.
    EXPECT_STRNE(engineTextRule(optionRow(Id::StatsFile).engineText), "");

    // Loaded from dizaze.ini with a blank: "OK" refuses, naming the field.
    League l;
    l.ini("[Stat File Options]\r\nUse Stats File=1\r\nStats File=MY STAT\r\n");
    OptionForm loaded = l.open();
    // The loaded name is held as it stands.
    EXPECT_EQ(loaded.values().StatFileOptions.StatsFile, "MY STAT");
    try {
        // OK throws OptionsRefused, and its message quotes the field's caption "Statistics File".
        loaded.confirm(OptionsVariant::Dialog);
        ADD_FAILURE() << "not refused";
    } catch (const OptionsRefused& e) {
        EXPECT_NE(std::string(e.what()).find("\"Statistics File\""), std::string::npos) << e.what();
    }
}

// The starter chosen is kept by his name: "OK" reads his team's file again
// and finds him where he now stands, or drops him and says so.
TEST(OptionForm, TheStarterIsKeptByNameWhenHisTeamFileChanges)
{
    League l;
    // Visiting Pitcher=0 chooses the first pitcher, whose number is 1 as the assertion below
    // checks.
    l.ini("[Options]\r\nOption Type=Team\r\n[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=HARBORS\r\n"
          "Visiting Pitcher=0\r\n");
    OptionForm f = l.open();
    // selectedPitchers holds the chosen line as text; pitcherNumber and pitcherNameOf pick out its
    // number and its name.
    const std::string chosen = f.selectedPitchers().visiting;
    ASSERT_EQ(pitcherNumber(chosen), "1");
    const std::string harbors = joinPath(l.dat, "HARBORS.dat");
    // Swaps the first two pitcher lines after the form has read the file, so the starter moves to
    // position 1.
    swapPitcherLines(harbors, 0, 1);
    // OK reads HARBORS again and finds the starter by name at position 1, which now carries number
    // 2.
    f.confirm(OptionsVariant::Dialog);
    EXPECT_EQ(f.values().TeamOptions.VisitingPitcher, 1);
    EXPECT_EQ(pitcherNameOf(f.selectedPitchers().visiting), pitcherNameOf(chosen));
    EXPECT_EQ(pitcherNumber(f.selectedPitchers().visiting), "2") << "the engine gets his new number";
    EXPECT_TRUE(f.takeNotices().empty());

    // Gone from the file: no starter, and the user is told who.
    std::string text = readFileBytes(harbors).value();
    const std::string name = pitcherNameOf(chosen);
    // Overwrites the first occurrence of his name with as many X's, keeping the line's length and
    // columns while removing him.
    text.replace(text.find(name), name.size(), std::string(name.size(), 'X'));
    writeFileBytes(harbors, text);
    // OK finds no pitcher of that name, so the position becomes -1, the selection empties, and one
    // notice names him.
    f.confirm(OptionsVariant::Dialog);
    EXPECT_EQ(f.values().TeamOptions.VisitingPitcher, -1);
    EXPECT_EQ(f.selectedPitchers().visiting, "");
    const auto notices = f.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(name), std::string::npos) << notices[0];
}

// What each engine takes is read from the engine version table: the N/Y/C
// limit, the batting-order row, the batting-order and conceal switches.
TEST(OptionForm, TheEngineVersionTableDecidesTheCellsTheRowAndTheSwitches)
{
    // Each row of kEngineVersions gives the form's limits for one engine and the switches that
    // engine takes.
    for (const EngineVersion& v : kEngineVersions) {
        SCOPED_TRACE(v.menuCaption);
        OptionForm f = freshForm();
        f.setEngineVersion(v.code);
        EXPECT_EQ(f.threeWayMaximum(), v.threeWayMaximum);
        EXPECT_EQ(f.battingOrderOffered(), v.offersBattingOrder);
        // A step of 5 from the cleared cell lands on the row's maximum.
        f.stepThreeWay(Id::UseAdjustBattingOrderVisitor, 5);
        EXPECT_EQ(f.values().TeamOptions.UseAdjustBattingOrderVisitor, v.threeWayMaximum);
        // The conceal box is set so that /noopt can appear for versions that take it.
        f.setFlag(Id::UseConcealStrategy, true);
        // Builds the switch line for this version with empty extra arguments; /vbo and /noopt must
        // both appear exactly when the row's takesBattingOrderSwitches is set.
        const std::string line = buildEngineSwitches(f.values(), v.code, {}, {});
        EXPECT_EQ(line.find(" /vbo") != std::string::npos, v.takesBattingOrderSwitches) << line;
        EXPECT_EQ(line.find(" /noopt") != std::string::npos, v.takesBattingOrderSwitches) << line;
    }
}

// "Restore Dizaze.ini": the file's options with the main window's engine
// version; the main record's DAT folder follows the file.
TEST(OptionForm, RestoreLoadsTheFileWithTheMainVersion)
{
    League l;
    // The file names version 1 and a lowercase miners, with a C for the home lineup.
    l.ini("[Options]\r\nQLX Version=1\r\n[Team Options]\r\nVisiting Team=miners\r\nUse Auto Lineup Home=2\r\n");
    RunOptions main;
    main.Location.HomeDirectory = l.home.path();
    // The main record's DAT folder differs from the file's, to show that restore replaces it.
    main.Location.DATDirectory = "/elsewhere";
    main.Options.QLXVersion = 3;
    OptionForm f;
    // restoreSavedForm takes main by reference: it changes main's DAT folder to the file's and
    // loads the form with main's version 3, not the file's version 1.
    restoreSavedForm(f, main);
    EXPECT_EQ(main.Location.DATDirectory, l.dat);
    EXPECT_EQ(f.values().Options.QLXVersion, 3);
    EXPECT_EQ(f.values().TeamOptions.UseAutoLineupHome, 2) << "C stays with version 4.6";
    EXPECT_EQ(f.values().TeamOptions.VisitingTeam, "MINERS") << "looked up among the league's files";
}

}  // namespace
