// A RunOptions record in which neighbouring fields hold different values, so
// that a value read into or written from the wrong field shows.
#pragma once
#include <string>

#include "settings/runoptions.h"

namespace runqlx {

// Every field gets a value that differs from its neighbours, except that HomeDirectory is the
// folder passed in. The option tests pass a temporary folder here, and the options save writes
// dizaze.ini into it.
inline RunOptions distinctOptions(const std::string& home)
{
    RunOptions o;
    auto& l = o.Location;
    l.HomeDirectory = home;
    l.DATDirectory = "/leagues/dat";
    // Saves replace this with StatsFilePath followed by StatsFile. With the values below, that is
    // "/stats/" plus "SEASON1", which gives "/stats/SEASON1". The tests check that result.
    l.StatisticFile = "/stale/base";  // every save recomputes it
    l.StatFileViewer = "/tools/viewer";
    l.ScheduleEditor = "/tools/caledit";
    l.TeamEditor = "/tools/davo";
    l.TeamEditor2 = "/tools/davo2";
    l.AutoSchedule = "/tools/fixgen";
    l.QLXPlayoffs = "/tools/devu";

    auto& p = o.Options;
    p.QLXVersion = 2;
    p.OptionType = "Sch";
    p.ClearAllAfterRun = true;
    p.SaveAllOptions = false;
    p.ShowDetailedErrorMessages = true;
    p.SortBy = 4;
    p.SortOrder = 1;
    p.ListViewStyle = 0;
    p.ListViewGrid = true;
    p.LoadingScreen = false;
    p.AutoLoadSchedule = true;
    p.ScreenArea = "area";
    // describeOptions lists no line for SeasonCode, and resetOptions keeps it, so tests check this
    // field directly.
    p.SeasonCode = "AL2001.ssn";

    auto& t = o.TeamOptions;
    t.UseVisitingTeam = true;
    t.VisitingTeam = "HARBORS";
    t.UseGames = false;
    t.NumberOfGames = 162;
    t.UseHomeTeam = true;
    t.HomeTeam = "MINERS";
    t.UsePitchingRotationVisitingTeam = false;
    t.VisitingTeamRotation = 4;
    t.UsePitchingRotationHomeTeam = true;
    t.HomeTeamRotation = 3;
    // These fields take the values 0, 1 and 2, mixed so that no two neighbouring fields match. A
    // value read into the next field over then changes a line of the compare.
    t.UseAutoManageVisitor = 1;
    t.UseAutoManageHome = 2;
    t.UseAutoLineupVisitor = 0;
    t.UseAutoLineupHome = 1;
    t.UseSpotStartersVisitor = 2;
    t.UseSpotStartersHome = 0;
    t.UseAdjustBattingOrderVisitor = 2;
    t.UseAdjustBattingOrderHome = 1;
    t.UseConcealStrategy = true;
    t.UseDH = false;
    t.VisitingPitcher = 3;
    t.HomePitcher = 7;

    auto& m = o.MiscOptions;
    m.UseSoundEffects = false;
    m.UseFocusing = true;
    m.UseDelayFactor = true;
    m.DelayFactor = 6;
    m.UseNormalization = false;
    // This is a string, not a number. It is written and described exactly as "1.05".
    m.NormalizationFactor = "1.05";

    auto& s = o.ScheduleOptions;
    s.UseScheduleFile = true;
    s.ScheduleFile = "DEMO2001.sch";
    s.UseSeriesFile = false;
    s.SeriesFile = "PLAYOFF.ser";
    s.UsePitchingRotation = true;
    s.Rotation = 4;
    s.UseAutoLineup = false;
    s.UseSpotStarters = true;
    s.DHHome = false;
    s.DHAway = true;
    s.DHNever = false;
    s.PauseAfterEachGame = true;

    auto& f = o.StatFileOptions;
    f.UseStatsFilePath = true;
    // The trailing slash is kept, so the path joined with StatsFile reads "/stats/SEASON1".
    f.StatsFilePath = "/stats/";
    f.UseStatsFile = false;
    f.ClearStatsFile = true;
    f.StatsFile = "SEASON1";
    f.UseBoxScoreFile = true;
    f.ClearBoxScoreFile = false;
    f.BoxScoreFile = "BOX1";
    f.UseScoreCardFile = false;
    f.ClearScoreCardFile = true;
    f.ScoreCardFile = "CARD1";
    f.UseStarBoxFile = true;
    f.ClearStarBoxFile = true;
    f.StarBoxFile = "STAR1";
    f.UseCommandFile = false;
    f.CommandFileName = "RUN1";
    return o;
}

}  // namespace runqlx
