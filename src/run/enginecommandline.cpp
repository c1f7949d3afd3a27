/*
 * Builds the engine's argument string from one option set. buildEngineSwitches appends the
 * team-file folder switch, then the team block or the schedule block chosen by OptionType, then
 * the common block, each switch starting with a blank. Text values pass through word, which throws
 * EngineLineRefused with the field's caption when engineTextAcceptable rejects them as one word.
 * buildEngineCommandLine checks the command file name first and then builds the switches. With a
 * command file in use, it replaces the switches with the reference that writeCommandFile returns.
 */
#include "run/enginecommandline.h"

#include "common/paths.h"
#include "run/commandfile.h"
#include "settings/optiontable.h"

namespace runqlx {

namespace {

using Id = OptionId;

// The caption of the field a value comes from, as the options windows show it.
const char* captionOf(Id id)
{
    switch (id) {
    case Id::VisitingTeam:
        return "Visitor";
    case Id::HomeTeam:
        return "Home";
    case Id::ScheduleFile:
        return "Schedule File";
    case Id::SeriesFile:
        return "Series File";
    case Id::NormalizationFactor:
        return "Normalization";
    case Id::StatsFile:
        return "Statistics File";
    case Id::BoxScoreFile:
        return "Box Score File";
    case Id::ScoreCardFile:
        return "Score Card File";
    case Id::StarBoxFile:
        return "Star Box File";
    case Id::CommandFileName:
        return "Use Command File";
    default:
        // Any other id is named by its option table key.
        return optionRow(id).key;
    }
}

// The switch and the option's value, which must be one word of the engine's arguments.
std::string word(const char* sw, const RunOptions& o, Id id)
{
    // The check comes before anything is appended, so a throw only drops the local string of
    // buildEngineSwitches as the exception passes through it.
    const std::string& value = textField(o, id);
    if (!engineTextAcceptable(EngineText::Word, value))
        throw EngineLineRefused("The value \"" + value + "\" of \"" + captionOf(id) +
                                "\" holds a blank, which the engine's command line cannot carry as one word.\n"
                                "Choose a value without blanks in the options; nothing was built for the engine.");
    return sw + value;
}

// An N/Y/C value: nothing for N, the switch for Y, the switch + ":C" for C.
void appendThreeWay(std::string& out, const char* sw, std::int32_t value)
{
    // Any value other than 1 or 2 appends nothing; e.g. 2 with " /vam" gives " /vam:C".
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
        out += word(" /v:", o, Id::VisitingTeam);
    if (t.UseHomeTeam)
        out += word(" /h:", o, Id::HomeTeam);
    // The games count goes in as a decimal, e.g. 7 gives " /n:7". The rotation and managing tests
    // below read NumberOfGames even when UseGames is clear.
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
    // A code the version table does not know gives nullptr, and then the batting-order switches
    // and " /noopt" are left out.
    const EngineVersion* engine = engineVersionForCode(version);
    if (engine && engine->takesBattingOrderSwitches) {
        appendThreeWay(out, " /vbo", t.UseAdjustBattingOrderVisitor);
        appendThreeWay(out, " /hbo", t.UseAdjustBattingOrderHome);
        if (t.UseConcealStrategy)
            out += " /noopt";
    }
    // The team block always carries a DH switch.
    out += t.UseDH ? " /dh:y" : " /dh:n";
    // The starter switches follow any rotation switch, so with several games a side may get both,
    // e.g. " /vp:s2 /vp:7" for a row " 7 ...".
    if (!pitchers.visiting.empty())
        out += " /vp:" + pitcherNumber(pitchers.visiting);
    if (!pitchers.home.empty())
        out += " /hp:" + pitcherNumber(pitchers.home);
}

void appendScheduleBlock(std::string& out, const RunOptions& o)
{
    const auto& s = o.ScheduleOptions;
    if (s.UseScheduleFile)
        out += word(" /sch:", o, Id::ScheduleFile);
    if (s.UseSeriesFile)
        out += word(" /ser:", o, Id::SeriesFile);
    if (s.UsePitchingRotation)
        out += " /sp:s" + std::to_string(s.Rotation);
    if (s.UseSpotStarters)
        out += " /spt";
    // The three DH flags are tested on their own: loaded values stand as loaded.
    if (s.DHHome)
        out += " /dh:h";
    if (s.DHAway)
        out += " /dh:a";
    // With a series file in use, " /dh:n" is left out even when DHNever is set.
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
        out += word(" /era:", o, Id::NormalizationFactor);
    // The stats folder is not passed through word. Without an engineFolder function, or for a
    // folder it gives no path, " /pw:" goes in with nothing after it.
    if (f.UseStatsFilePath)
        out += " /pw:" + (engineFolder ? engineFolder(f.StatsFilePath).path : std::string());
    if (f.UseStatsFile)
        out += word(" /st:", o, Id::StatsFile);
    if (f.UseBoxScoreFile)
        out += word(" /bx:", o, Id::BoxScoreFile);
    if (f.UseScoreCardFile)
        out += word(" /sc:", o, Id::ScoreCardFile);
    if (f.UseStarBoxFile)
        out += word(" /stb:", o, Id::StarBoxFile);
}

}  // namespace

std::string pitcherNumber(const std::string& row)
{
    // An empty row gives "". A row of one blank gives "", and a one-character row "7" gives "7"
    // because substr stops at the end.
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
        // With no engineFolder function the form is empty, so the folder itself is used if it
        // passes the word check. A folder that has a form is used in that form without the check.
        const EngineFolder form = engineFolder ? engineFolder(L.DATDirectory) : EngineFolder{};
        if (form.path.empty() && !engineTextAcceptable(EngineText::Word, L.DATDirectory))
            throw EngineLineRefused("The team file folder " + L.DATDirectory +
                                    " has blanks, and no form without them can be given to the engine.\n"
                                    "Choose another team file folder; nothing was built for the engine.");
        if (form.path.empty())
            out += " /p:" + L.DATDirectory + kPathSeparator;
        else
            out += " /p:" + form.path + form.separator;
    }
    // Any other OptionType gets no team or schedule block, only the folder and common switches.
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
    const std::string& name = o.StatFileOptions.CommandFileName;
    // The name is checked only when a command file is used, and before the build, so a refused
    // name leaves commandLine as it was.
    if (o.StatFileOptions.UseCommandFile && !engineTextAcceptable(EngineText::FileName, name))
        throw EngineLineRefused("The command file name \"" + name + "\" cannot name a command file for the engine: " +
                                engineTextRule(EngineText::FileName) +
                                "\nChoose another name in the options; nothing was built for the engine.");
    std::string switches = buildEngineSwitches(o, engineVersionCode, pitchers, engineFolder);
    // Assigned before the file is written, so a failed write still leaves the switches here.
    commandLine = std::move(switches);
    // fileText changes only the text written to the file; the returned " /cmd:" + name is not
    // passed through it.
    if (o.StatFileOptions.UseCommandFile)
        commandLine = writeCommandFile(o.Location.HomeDirectory, o.StatFileOptions.CommandFileName,
                                       fileText ? fileText(commandLine) : commandLine);
}

}  // namespace runqlx
