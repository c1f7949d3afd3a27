// The engine command line: every switch, its condition, value form and order.
#include <gtest/gtest.h>

#include <functional>

#include "run/enginecommandline.h"
#include "settings/optionreset.h"
#include "testsupport/casename.h"

using namespace runqlx;

namespace {

// Engine version codes; the cases labelled 4.0, 4.5 and 4.6 use k40, k45 and k46, and an unknown
// code such as 7 gives the same line as k36.
constexpr std::int32_t k36 = 1, k40 = 0, k45 = 2, k46 = 3;

// One table row: setup changes the reset options, then buildEngineSwitches with version and
// pitchers must give expected exactly; name labels the row in failures.
struct Case {
    const char* name;
    std::function<void(RunOptions&)> setup;
    std::int32_t version;
    // The first row is the visiting starter, the second the home starter; an empty row selects
    // nobody and adds no switch.
    PitcherRows pitchers;
    const char* expected;
};

// Options at their reset values, home and DAT folder the same.
RunOptions resetBase()
{
    RunOptions o;
    resetOptions(o);
    // Home and DAT folder are equal, so no /p: switch appears; rows that make them differ, even by
    // a final "/", get one.
    o.Location.HomeDirectory = "/qlx";
    o.Location.DATDirectory = "/qlx";
    return o;
}

void teams(RunOptions& o)
{
    o.TeamOptions.VisitingTeam = "TEAMA";
    o.TeamOptions.HomeTeam = "TEAMB";
}

void schedule(RunOptions& o)
{
    o.Options.OptionType = "Sch";
}

// A native engine's folders: "/stats" exists in blank-free form, "/my stats"
// and "/My League/dat" as links, others do not exist.
EngineFolder fakeBlankFree(const std::string& folder)
{
    // Any other folder gets an empty path; for the stats folder that becomes an empty /pw: value,
    // while for the team folder the builder keeps the original with its blanks and refuses it.
    std::string path;
    if (folder == "/stats" || folder == "/stats/")
        path = folder;
    else if (folder == "/my stats")
        path = "/cache/my_stats-0123";
    else if (folder == "/My League/dat")
        path = "/cache/dat-4567";
    else if (folder == "/My League/dat/")
        path = "/cache/dat-4567/";
    return {path, '/'};
}

const Case kCases[] = {
    {"worked example, one game", teams, k36, {}, " /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3"},
    {"worked example, pitchers and DH",
     [](RunOptions& o) {
         teams(o);
         // UseDH in a team run gives /dh:y instead of /dh:n; the two rows add /vp:3 and /hp:11
         // after it.
         o.TeamOptions.UseDH = true;
     },
     k36,
     {" 3 Al Archer", "11 Bo Barlow"},
     " /v:TEAMA /h:TEAMB /n:1 /dh:y /vp:3 /hp:11 /s:y /del:3"},
    {"worked example, schedule run",
     [](RunOptions& o) {
         schedule(o);
         // Schedule switches come in this order: /sch, /sp:s with the rotation, /spt, /dh:h from
         // the reset DHHome, /pg, then the common /s:y /del:3.
         auto& s = o.ScheduleOptions;
         s.UseScheduleFile = true;
         s.ScheduleFile = "LEAGUE.sch";
         s.UsePitchingRotation = true;
         s.Rotation = 5;
         s.UseSpotStarters = true;
         s.PauseAfterEachGame = true;
     },
     k36,
     {},
     " /sch:LEAGUE.sch /sp:s5 /spt /dh:h /pg /s:y /del:3"},
    {"team files in another folder",
     [](RunOptions& o) {
         teams(o);
         // DATDirectory now differs from home, so /p: leads the line with the engine's folder
         // followed by its separator.
         o.Location.DATDirectory = "/qlx/dat";
     },
     k36,
     {},
     " /p:/qlx/dat/ /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3"},
    {"separator appended after a final one too",
     [](RunOptions& o) {
         schedule(o);
         // A final separator is kept and one more is appended, giving "//".
         o.Location.DATDirectory = "/qlx/dat/";
     },
     k36,
     {},
     " /p:/qlx/dat// /dh:h /s:y /del:3"},
    {"team folder with a blank: its blank-free form, so the engine gets one argument",
     [](RunOptions& o) {
         teams(o);
         // A folder with a blank is replaced by the blank-free path the folder function returns,
         // here a link in a cache folder.
         o.Location.DATDirectory = "/My League/dat";
     },
     k36,
     {},
     " /p:/cache/dat-4567/ /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3"},
    {"team folder with a blank and a final separator",
     [](RunOptions& o) {
         schedule(o);
         o.Location.DATDirectory = "/My League/dat/";
     },
     k36,
     {},
     " /p:/cache/dat-4567// /dh:h /s:y /del:3"},
    {"home with and without a final separator differ",
     [](RunOptions& o) {
         schedule(o);
         // "/qlx/" is not equal to home "/qlx", so the strings differ and /p: appears.
         o.Location.DATDirectory = "/qlx/";
     },
     k36,
     {},
     " /p:/qlx// /dh:h /s:y /del:3"},
    {"two games: no auto manage, other three-way switches stay",
     [](RunOptions& o) {
         teams(o);
         // With two games the auto manage flags give nothing, while auto lineup gives /val and
         // spot starters /hspt; a value of 1 gives the bare switch.
         auto& t = o.TeamOptions;
         t.NumberOfGames = 2;
         t.UseAutoManageVisitor = t.UseAutoManageHome = 1;
         t.UseAutoLineupVisitor = 1;
         t.UseSpotStartersHome = 1;
     },
     k36,
     {},
     " /v:TEAMA /h:TEAMB /n:2 /val /hspt /dh:n /s:y /del:3"},
    {"one game without Use Games: no /n:, auto manage appended",
     [](RunOptions& o) {
         teams(o);
         auto& t = o.TeamOptions;
         // Without UseGames there is no /n:, and auto manage is written even for one game; value 1
         // gives /vam, value 2 adds ":C".
         t.UseGames = false;
         t.UseAutoManageVisitor = 1;
         t.UseAutoManageHome = 2;
     },
     k36,
     {},
     " /v:TEAMA /h:TEAMB /vam /ham:C /dh:n /s:y /del:3"},
    {"every three-way switch at C; rotations marked for one game stay off the line",
     [](RunOptions& o) {
         teams(o);
         // Rotations give no switch for one game; the three-way switches follow in pairs, visitor
         // then home: am, al, spt, bo.
         auto& t = o.TeamOptions;
         t.UsePitchingRotationVisitingTeam = t.UsePitchingRotationHomeTeam = true;
         t.VisitingTeamRotation = 4;
         t.HomeTeamRotation = 3;
         t.UseAutoManageVisitor = t.UseAutoManageHome = 2;
         t.UseAutoLineupVisitor = t.UseAutoLineupHome = 2;
         t.UseSpotStartersVisitor = t.UseSpotStartersHome = 2;
         t.UseAdjustBattingOrderVisitor = t.UseAdjustBattingOrderHome = 2;
     },
     k40,
     {},
     " /v:TEAMA /h:TEAMB /n:1 /vam:C /ham:C /val:C /hal:C /vspt:C /hspt:C /vbo:C /hbo:C /dh:n /s:y "
     "/del:3"},
    {"a series with rotations and a starter for its first game",
     [](RunOptions& o) {
         teams(o);
         // With three games the rotations give /vp:s4 /hp:s3 before /dh:n, and the visiting
         // starter row adds /vp:7 after it; the empty home row adds nothing.
         auto& t = o.TeamOptions;
         t.NumberOfGames = 3;
         t.UsePitchingRotationVisitingTeam = t.UsePitchingRotationHomeTeam = true;
         t.VisitingTeamRotation = 4;
         t.HomeTeamRotation = 3;
     },
     k36,
     {" 7 Al Archer", ""},
     " /v:TEAMA /h:TEAMB /n:3 /vp:s4 /hp:s3 /dh:n /vp:7 /s:y /del:3"},
    {"version 4.0: batting order and conceal",
     [](RunOptions& o) {
         teams(o);
         // Under k40 batting order gives /vbo /hbo and conceal strategy gives /noopt, both before
         // /dh:n.
         auto& t = o.TeamOptions;
         t.UseAdjustBattingOrderVisitor = t.UseAdjustBattingOrderHome = 1;
         t.UseConcealStrategy = true;
     },
     k40,
     {},
     " /v:TEAMA /h:TEAMB /n:1 /vbo /hbo /noopt /dh:n /s:y /del:3"},
    {"version 4.5: no batting order, no conceal",
     [](RunOptions& o) {
         teams(o);
         // Under k45 both switches are left out.
         auto& t = o.TeamOptions;
         t.UseAdjustBattingOrderVisitor = t.UseAdjustBattingOrderHome = 1;
         t.UseConcealStrategy = true;
     },
     k45,
     {},
     " /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3"},
    {"version 4.6: no batting order, no conceal",
     [](RunOptions& o) {
         teams(o);
         o.TeamOptions.UseAdjustBattingOrderVisitor = 1;
         o.TeamOptions.UseConcealStrategy = true;
     },
     k46,
     {},
     " /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3"},
    {"unknown version code: like 3.6",
     [](RunOptions& o) {
         teams(o);
         // Code 7 is unknown, so batting order is dropped as for k36.
         o.TeamOptions.UseAdjustBattingOrderVisitor = 1;
     },
     7,
     {},
     " /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3"},
    {"pitcher numbers of one and two digits",
     teams,
     k36,
     {"10 Cy Crane", " 9 Dex Dunning"},
     " /v:TEAMA /h:TEAMB /n:1 /dh:n /vp:10 /hp:9 /s:y /del:3"},
    {"only the home pitcher selected",
     teams,
     k36,
     {"", " 2 Eli Eckert"},
     " /v:TEAMA /h:TEAMB /n:1 /dh:n /hp:2 /s:y /del:3"},
    {"team wanted but none selected: empty values", [](RunOptions&) {}, k36, {}, " /v: /h: /n:1 /dh:n /s:y /del:3"},
    {"team not wanted: no switch",
     [](RunOptions& o) {
         teams(o);
         // With the Use flags off /v: and /h: vanish entirely, unlike empty team names, which
         // still give empty values.
         o.TeamOptions.UseVisitingTeam = o.TeamOptions.UseHomeTeam = false;
     },
     k36,
     {},
     " /n:1 /dh:n /s:y /del:3"},
    {"schedule, nothing set: only the sound switch",
     [](RunOptions& o) {
         schedule(o);
         // With DHHome, sound and delay off, a schedule run keeps only the sound switch in its off
         // form.
         o.ScheduleOptions.DHHome = false;
         o.MiscOptions.UseSoundEffects = false;
         o.MiscOptions.UseDelayFactor = false;
     },
     k36,
     {},
     " /s:n"},
    {"schedule, DH never",
     [](RunOptions& o) {
         schedule(o);
         o.ScheduleOptions.DHHome = false;
         o.ScheduleOptions.DHNever = true;
     },
     k36,
     {},
     " /dh:n /s:y /del:3"},
    {"series with DH never: no /dh:n",
     [](RunOptions& o) {
         schedule(o);
         auto& s = o.ScheduleOptions;
         // A series file with DHNever gives /ser: and leaves out /dh:n.
         s.UseSeriesFile = true;
         s.SeriesFile = "PLAYOFF.ser";
         s.DHHome = false;
         s.DHNever = true;
     },
     k36,
     {},
     " /ser:PLAYOFF.ser /s:y /del:3"},
    {"loaded DH flags are taken as they stand",
     [](RunOptions& o) {
         schedule(o);
         auto& s = o.ScheduleOptions;
         // All three DH flags are set together and give all three switches in the order h, a, n;
         // auto lineup adds /aul after them.
         s.DHHome = s.DHAway = s.DHNever = true;
         s.UseAutoLineup = true;
     },
     k36,
     {},
     " /dh:h /dh:a /dh:n /aul /s:y /del:3"},
    {"schedule run ignores team options",
     [](RunOptions& o) {
         teams(o);
         // The schedule type wins: team names, UseDH and the pitcher row give no switches.
         schedule(o);
         o.TeamOptions.UseDH = true;
     },
     k36,
     {" 3 Al Archer", ""},
     " /dh:h /s:y /del:3"},
    {"unknown option type: only the common block",
     [](RunOptions& o) {
         teams(o);
         // "team" is not a known type, so only the common block from /s onward is built.
         o.Options.OptionType = "team";
     },
     k36,
     {" 3 Al Archer", ""},
     " /s:y /del:3"},
    {"empty option type: only the common block",
     [](RunOptions& o) { o.Options.OptionType.clear(); },
     k36,
     {},
     " /s:y /del:3"},
    {"every common switch in order",
     [](RunOptions& o) {
         schedule(o);
         // The common block order: /s, /foc, /del with 0 written out, /era with the factor text as
         // stored, /pw, /st, /bx, /sc, /stb.
         o.ScheduleOptions.DHHome = false;
         auto& m = o.MiscOptions;
         m.UseSoundEffects = false;
         m.UseFocusing = true;
         m.UseDelayFactor = true;
         m.DelayFactor = 0;
         m.UseNormalization = true;
         m.NormalizationFactor = "1.05";
         auto& f = o.StatFileOptions;
         f.UseStatsFilePath = true;
         f.StatsFilePath = "/stats";
         f.UseStatsFile = true;
         f.StatsFile = "SEASON";
         f.UseBoxScoreFile = true;
         f.BoxScoreFile = "BOX";
         f.UseScoreCardFile = true;
         f.ScoreCardFile = "CARD";
         f.UseStarBoxFile = true;
         f.StarBoxFile = "STAR";
     },
     k36,
     {},
     " /s:n /foc /del:0 /era:1.05 /pw:/stats /st:SEASON /bx:BOX /sc:CARD /stb:STAR"},
    {"stats folder with a blank: its blank-free form",
     [](RunOptions& o) {
         schedule(o);
         o.StatFileOptions.UseStatsFilePath = true;
         o.StatFileOptions.StatsFilePath = "/my stats";
     },
     k36,
     {},
     " /dh:h /s:y /del:3 /pw:/cache/my_stats-0123"},
    {"stats folder that does not exist: empty value",
     [](RunOptions& o) {
         schedule(o);
         // The folder function returns no path for "/nowhere", so /pw: is written with an empty
         // value instead of the line being refused.
         o.StatFileOptions.UseStatsFilePath = true;
         o.StatFileOptions.StatsFilePath = "/nowhere";
     },
     k36,
     {},
     " /dh:h /s:y /del:3 /pw:"},
    {"stats folder kept but not wanted: no /pw:; empty stats name",
     [](RunOptions& o) {
         schedule(o);
         // The path is stored but UseStatsFilePath stays off, so no /pw:; the empty StatsFile
         // still gives "/st:" because its Use flag is set.
         o.StatFileOptions.StatsFilePath = "/stats";
         o.StatFileOptions.UseStatsFile = true;
         o.StatFileOptions.StatsFile = "";
     },
     k36,
     {},
     " /dh:h /s:y /del:3 /st:"},
};

class EngineCommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(EngineCommandLineTable, BuildsTheExactSwitches)
{
    // Each row starts from resetBase, applies its setup, and must match its expected line exactly.
    const Case& c = GetParam();
    RunOptions o = resetBase();
    c.setup(o);
    EXPECT_EQ(buildEngineSwitches(o, c.version, c.pitchers, fakeBlankFree), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Options, EngineCommandLineTable, ::testing::ValuesIn(kCases), runqlx::testing::NameOfCase());

TEST(EngineCommandLine, TeamRunsHoldExactlyOneDhSwitchAndEveryRunOneSoundSwitch)
{
    // All four combinations of DH and sound are checked for the presence of one form of each
    // switch and the absence of the other.
    for (bool dh : {false, true})
        for (bool sound : {false, true}) {
            RunOptions o = resetBase();
            teams(o);
            o.TeamOptions.UseDH = dh;
            o.MiscOptions.UseSoundEffects = sound;
            const std::string line = buildEngineSwitches(o, k36, {}, fakeBlankFree);
            EXPECT_EQ(line.find(dh ? " /dh:n" : " /dh:y"), std::string::npos) << line;
            EXPECT_NE(line.find(dh ? " /dh:y" : " /dh:n"), std::string::npos) << line;
            EXPECT_NE(line.find(sound ? " /s:y" : " /s:n"), std::string::npos) << line;
            EXPECT_EQ(line.find(sound ? " /s:n" : " /s:y"), std::string::npos) << line;
        }
}

TEST(EngineCommandLine, StatsFolderIsAskedOnlyWhenItsSwitchIsWanted)
{
    RunOptions o = resetBase();
    o.StatFileOptions.StatsFilePath = "/stats";
    // Counts calls to the folder function, to show which switches consult it.
    int asked = 0;
    auto counting = [&](const std::string& f) {
        ++asked;
        return EngineFolder{f, '/'};
    };
    buildEngineSwitches(o, k36, {}, counting);
    // StatsFilePath is set but its Use flag is off, and home equals DAT folder, so the function is
    // not called at all.
    EXPECT_EQ(asked, 0);
    o.StatFileOptions.UseStatsFilePath = true;
    EXPECT_EQ(buildEngineSwitches(o, k36, {}, counting), " /v: /h: /n:1 /dh:n /s:y /del:3 /pw:/stats");
    // Only the /pw: switch asked, once.
    EXPECT_EQ(asked, 1);
}

TEST(EngineCommandLine, AWindowsEngineGetsItsFoldersInWindowsFormWithItsSeparator)
{
    // "/qlx/dat" and "/Łódź stats" exist; the second only as a link with a plain name.
    auto windows = [](const std::string& f) -> EngineFolder {
        if (f == "/qlx/dat")
            return {"Z:\\qlx\\dat", '\\'};
        if (f == "/qlx/dat/")
            return {"Z:\\qlx\\dat\\", '\\'};
        if (f == "/\xC5\x81\xC3\xB3"
                 "d\xC5\xBA stats")
            return {"Z:\\links\\__d__stats-0123", '\\'};
        return {"", '\\'};
    };
    RunOptions o = resetBase();
    teams(o);
    o.Location.DATDirectory = "/qlx/dat";
    o.StatFileOptions.UseStatsFilePath = true;
    o.StatFileOptions.StatsFilePath = "/\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA stats";
    // The DAT folder gets the engine's separator appended, and the stats folder is replaced by its
    // link's plain-named path.
    EXPECT_EQ(buildEngineSwitches(o, k36, {}, windows),
              " /p:Z:\\qlx\\dat\\ /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3 /pw:Z:\\links\\__d__stats-0123");
    // The separator is appended also after a final one; a missing stats folder gives an empty value.
    o.Location.DATDirectory = "/qlx/dat/";
    o.StatFileOptions.StatsFilePath = "/gone";
    EXPECT_EQ(buildEngineSwitches(o, k36, {}, windows),
              " /p:Z:\\qlx\\dat\\\\ /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3 /pw:");
}

// The engine's line is split into its arguments at blanks: a value with a
// blank would reach it as two words. Such a value is refused, naming its
// field, and nothing is written.
TEST(EngineCommandLine, AValueThatWouldBeTwoWordsIsRefusedNamingItsField)
{
    struct Refusal {
        const char* field;
        std::function<void(RunOptions&)> setup;
    };
    // Each case gives one field a value with a blank or tab, leading, inside or trailing; the
    // error text must contain that field's quoted name.
    const Refusal cases[] = {
        {"\"Visitor\"", [](RunOptions& o) { o.TeamOptions.VisitingTeam = "MY TEAM"; }},
        {"\"Home\"", [](RunOptions& o) { o.TeamOptions.HomeTeam = "TEAM\tB"; }},
        {"\"Schedule File\"",
         [](RunOptions& o) {
             schedule(o);
             o.ScheduleOptions.UseScheduleFile = true;
             o.ScheduleOptions.ScheduleFile = "MY LEAGUE.sch";
         }},
        {"\"Series File\"",
         [](RunOptions& o) {
             o.Options.OptionType = kOptionTypeSchedule;
             o.ScheduleOptions.UseSeriesFile = true;
             o.ScheduleOptions.SeriesFile = "BIG ONE.ser";
         }},
        {"\"Normalization\"",
         [](RunOptions& o) {
             o.MiscOptions.UseNormalization = true;
             o.MiscOptions.NormalizationFactor = " 1.05";
         }},
        {"\"Statistics File\"",
         [](RunOptions& o) {
             o.StatFileOptions.UseStatsFile = true;
             o.StatFileOptions.StatsFile = "MY STAT";
         }},
        {"\"Box Score File\"",
         [](RunOptions& o) {
             o.StatFileOptions.UseBoxScoreFile = true;
             o.StatFileOptions.BoxScoreFile = "BOX 1";
         }},
        {"\"Score Card File\"",
         [](RunOptions& o) {
             o.StatFileOptions.UseScoreCardFile = true;
             o.StatFileOptions.ScoreCardFile = "CARD ";
         }},
        {"\"Star Box File\"",
         [](RunOptions& o) {
             o.StatFileOptions.UseStarBoxFile = true;
             o.StatFileOptions.StarBoxFile = "S B";
         }},
        // A folder is given in the engine's form; one that has none keeps its blanks.
        {"team file folder /Gone League",
         [](RunOptions& o) {
             schedule(o);
             // The folder function has no form for this folder, so the builder keeps "/Gone
             // League" with its blank and refuses it, naming the folder.
             o.Location.DATDirectory = "/Gone League";
         }},
    };
    for (const Refusal& c : cases) {
        RunOptions o = resetBase();
        // Team names are set first so each case starts from a line that builds without refusal.
        teams(o);
        c.setup(o);
        try {
            buildEngineSwitches(o, k36, {}, fakeBlankFree);
            ADD_FAILURE() << c.field << " was not refused";
        } catch (const EngineLineRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // The same value unused changes nothing.
    RunOptions o = resetBase();
    teams(o);
    // The stats name has a blank but UseStatsFile is off, so it is neither checked nor written.
    o.StatFileOptions.StatsFile = "MY STAT";
    EXPECT_EQ(buildEngineSwitches(o, k36, {}, fakeBlankFree), " /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3");
}

TEST(EngineCommandLine, PitcherNumberRule)
{
    // The cases fit this rule: skip leading blanks and take the digits up to the next blank; a
    // blank or empty row gives an empty number.
    const std::pair<const char*, const char*> rows[] = {
        {" 7 Al Archer", "7"}, {"12 Bo Barlow", "12"}, {" 0", "0"}, {"7", "7"}, {" ", ""}, {"", ""},
    };
    for (const auto& [row, number] : rows)
        EXPECT_EQ(pitcherNumber(row), number) << "row '" << row << "'";
}

}  // namespace
