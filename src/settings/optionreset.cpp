#include "settings/optionreset.h"

namespace runqlx {

void resetOptions(RunOptions& o)
{
    auto& t = o.TeamOptions;
    t.UseVisitingTeam = t.UseGames = t.UseHomeTeam = true;
    t.VisitingTeam.clear();
    t.HomeTeam.clear();
    t.NumberOfGames = 1;
    t.UsePitchingRotationVisitingTeam = t.UsePitchingRotationHomeTeam = false;
    t.VisitingTeamRotation = t.HomeTeamRotation = 5;
    t.UseAutoManageVisitor = t.UseAutoManageHome = 0;
    t.UseAutoLineupVisitor = t.UseAutoLineupHome = 0;
    t.UseSpotStartersVisitor = t.UseSpotStartersHome = 0;
    t.UseAdjustBattingOrderVisitor = t.UseAdjustBattingOrderHome = 0;
    t.UseConcealStrategy = t.UseDH = false;
    t.VisitingPitcher = t.HomePitcher = -1;

    auto& s = o.ScheduleOptions;
    s.UseScheduleFile = s.UseSeriesFile = false;
    s.ScheduleFile.clear();
    s.SeriesFile.clear();
    s.UsePitchingRotation = false;
    s.Rotation = 5;
    s.UseAutoLineup = s.UseSpotStarters = false;
    s.DHHome = true;
    s.DHAway = s.DHNever = false;
    s.PauseAfterEachGame = false;

    auto& m = o.MiscOptions;
    m.UseSoundEffects = true;
    m.UseFocusing = false;
    m.UseDelayFactor = true;
    m.DelayFactor = 3;
    m.UseNormalization = false;
    m.NormalizationFactor.clear();

    o.StatFileOptions = RunOptions::StatFileOptionsGroup{};

    o.Options.ClearAllAfterRun = true;
    o.Options.SaveAllOptions = false;
    o.Options.ShowDetailedErrorMessages = true;
    o.Options.OptionType = kOptionTypeTeam;
}

}  // namespace runqlx
