#include "run/enginecommandline.h"

#include "common/paths.h"
#include "run/commandfile.h"

namespace runqlx {

namespace {

// Engine version 4.0 is the one that takes the batting-order and conceal switches.
constexpr std::int32_t kVersion40 = 0;

// An N/Y/C value: nothing for N, the switch for Y, the switch + ":C" for C.
void appendThreeWay(std::string& out, const char* sw, std::int32_t value)
{
    if (value == 1) {
        out += sw;
    } else if (value == 2) {
        out += sw;
        out += ":C";
    }
}

void appendTeamBlock(std::string& out, const RunOptions& o, std::int32_t version, const PitcherRows& pitchers)
{
    const auto& t = o.TeamOptions;
    if (t.UseVisitingTeam)
        out += " /v:" + t.VisitingTeam;
    if (t.UseHomeTeam)
        out += " /h:" + t.HomeTeam;
    if (t.UseGames)
        out += " /n:" + std::to_string(t.NumberOfGames);
    // A rotation is for a series: with one game its box is greyed (it keeps
    // its mark for the next series) and the game's starter is the pitcher
    // chosen, so no rotation goes beside it.
    if (t.UsePitchingRotationVisitingTeam && t.NumberOfGames > 1)
        out += " /vp:s" + std::to_string(t.VisitingTeamRotation);
    if (t.UsePitchingRotationHomeTeam && t.NumberOfGames > 1)
        out += " /hp:s" + std::to_string(t.HomeTeamRotation);
    // Managing switches only make sense for a single game.
    if (t.NumberOfGames == 1) {
        appendThreeWay(out, " /vam", t.UseAutoManageVisitor);
        appendThreeWay(out, " /ham", t.UseAutoManageHome);
    }
    appendThreeWay(out, " /val", t.UseAutoLineupVisitor);
    appendThreeWay(out, " /hal", t.UseAutoLineupHome);
    appendThreeWay(out, " /vspt", t.UseSpotStartersVisitor);
    appendThreeWay(out, " /hspt", t.UseSpotStartersHome);
    if (version == kVersion40) {
        appendThreeWay(out, " /vbo", t.UseAdjustBattingOrderVisitor);
        appendThreeWay(out, " /hbo", t.UseAdjustBattingOrderHome);
        if (t.UseConcealStrategy)
            out += " /noopt";
    }
    out += t.UseDH ? " /dh:y" : " /dh:n";
    if (!pitchers.visiting.empty())
        out += " /vp:" + pitcherNumber(pitchers.visiting);
    if (!pitchers.home.empty())
        out += " /hp:" + pitcherNumber(pitchers.home);
}

void appendScheduleBlock(std::string& out, const RunOptions& o)
{
    const auto& s = o.ScheduleOptions;
    if (s.UseScheduleFile)
        out += " /sch:" + s.ScheduleFile;
    if (s.UseSeriesFile)
        out += " /ser:" + s.SeriesFile;
    if (s.UsePitchingRotation)
        out += " /sp:s" + std::to_string(s.Rotation);
    if (s.UseSpotStarters)
        out += " /spt";
    // The three DH flags are tested on their own: loaded values stand as loaded.
    if (s.DHHome)
        out += " /dh:h";
    if (s.DHAway)
        out += " /dh:a";
    if (s.DHNever && !s.UseSeriesFile)
        out += " /dh:n";
    if (s.PauseAfterEachGame)
        out += " /pg";
    if (s.UseAutoLineup)
        out += " /aul";
}

void appendCommonBlock(std::string& out, const RunOptions& o, const EngineFolderFn& engineFolder)
{
    const auto& m = o.MiscOptions;
    const auto& f = o.StatFileOptions;
    out += m.UseSoundEffects ? " /s:y" : " /s:n";
    if (m.UseFocusing)
        out += " /foc";
    if (m.UseDelayFactor)
        out += " /del:" + std::to_string(m.DelayFactor);
    if (m.UseNormalization)
        out += " /era:" + m.NormalizationFactor;
    if (f.UseStatsFilePath)
        out += " /pw:" + (engineFolder ? engineFolder(f.StatsFilePath).path : std::string());
    if (f.UseStatsFile)
        out += " /st:" + f.StatsFile;
    if (f.UseBoxScoreFile)
        out += " /bx:" + f.BoxScoreFile;
    if (f.UseScoreCardFile)
        out += " /sc:" + f.ScoreCardFile;
    if (f.UseStarBoxFile)
        out += " /stb:" + f.StarBoxFile;
}

}  // namespace

std::string pitcherNumber(const std::string& row)
{
    if (row.empty())
        return {};
    if (row[0] == ' ')
        return row.size() > 1 ? row.substr(1, 1) : std::string();
    return row.substr(0, 2);
}

std::string buildEngineSwitches(const RunOptions& o, std::int32_t engineVersionCode, const PitcherRows& pitchers,
                                const EngineFolderFn& engineFolder)
{
    std::string out;
    const auto& L = o.Location;
    // The folder in the form the engine opens (a folder that cannot be given
    // one is passed as it is). The engine's separator is appended always,
    // also after a folder that ends in one.
    if (L.DATDirectory != L.HomeDirectory) {
        const EngineFolder form = engineFolder ? engineFolder(L.DATDirectory) : EngineFolder{};
        if (form.path.empty())
            out += " /p:" + L.DATDirectory + kPathSeparator;
        else
            out += " /p:" + form.path + form.separator;
    }
    if (o.Options.OptionType == kOptionTypeTeam)
        appendTeamBlock(out, o, engineVersionCode, pitchers);
    else if (o.Options.OptionType == kOptionTypeSchedule)
        appendScheduleBlock(out, o);
    appendCommonBlock(out, o, engineFolder);
    return out;
}

void buildEngineCommandLine(const RunOptions& o, std::int32_t engineVersionCode, const PitcherRows& pitchers,
                            const EngineFolderFn& engineFolder, std::string& commandLine,
                            const EngineFileTextFn& fileText)
{
    commandLine = buildEngineSwitches(o, engineVersionCode, pitchers, engineFolder);
    if (o.StatFileOptions.UseCommandFile)
        commandLine = writeCommandFile(o.Location.HomeDirectory, o.StatFileOptions.CommandFileName,
                                       fileText ? fileText(commandLine) : commandLine);
}

}  // namespace runqlx
