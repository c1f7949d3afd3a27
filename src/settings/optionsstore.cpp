#include "settings/optionsstore.h"

#include <algorithm>

#include "common/dirlist.h"
#include "common/paths.h"

namespace runqlx {

namespace {

const char* const kLocation = "Location";
const char* const kOptions = "Options";
const char* const kTeam = "Team Options";
const char* const kMisc = "Misc Options";
const char* const kSchedule = "Schedule Options";
const char* const kStat = "Stat File Options";

std::int32_t clampTo(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    return std::clamp(v, lo, hi);
}

}  // namespace

std::string settingsPath(const RunOptions& options)
{
    return joinPath(options.Location.HomeDirectory, kSettingsFileName);
}

std::string lookupEntry(const std::vector<std::string>& list, const std::string& text)
{
    for (const auto& entry : list)
        if (equalsIgnoringCase(entry, text))
            return entry;
    return {};
}

StartupSettings readStartupSettings(RunOptions& o)
{
    // One read of the file serves the whole start-up read: the home folder
    // write below changes no key that is read after it.
    const SettingsReader f(settingsPath(o));
    StartupSettings s;
    const std::string storedHome = f.readString(kLocation, "Home Directory", "");
    if (storedHome.empty() || storedHome != o.Location.HomeDirectory)
        writeSetting(o, kLocation, "Home Directory", o.Location.HomeDirectory);
    o.Options.AutoLoadSchedule = f.readFlag(kOptions, "Auto Load Schedule", false);
    s.showDetailedErrorMessages = f.readFlag(kOptions, "Show Detailed Error Messages", true);
    o.Options.ShowDetailedErrorMessages = s.showDetailedErrorMessages;
    o.Location.DATDirectory = f.readString(kLocation, "DAT Directory", "");
    o.Location.StatisticFile = f.readString(kLocation, "Statistic File", "");
    o.Options.ListViewStyle = f.readInteger(kOptions, "List View Style", 1);
    o.Options.ListViewGrid = f.readFlag(kOptions, "List View Grid", false);
    o.Options.SortBy = f.readInteger(kOptions, "Sort By", 0);
    o.Options.SortOrder = f.readInteger(kOptions, "Sort Order", 0);
    o.Options.QLXVersion = f.readInteger(kOptions, "QLX Version", 1);
    if (const EngineVersion* v = engineVersionForCode(o.Options.QLXVersion))
        s.engineBaseName = v->executable;
    o.Location.StatFileViewer = f.readString(kLocation, "Stat File Viewer", "");
    o.Location.ScheduleEditor = f.readString(kLocation, "Schedule Editor", "");
    o.Location.TeamEditor = f.readString(kLocation, "Team Editor", "");
    o.Location.TeamEditor2 = f.readString(kLocation, "Team Editor 2", "");
    o.Location.AutoSchedule = f.readString(kLocation, "Auto Schedule", "");
    o.Location.QLXPlayoffs = f.readString(kLocation, "QLX Playoffs", "");
    o.Options.LoadingScreen = f.readFlag(kOptions, "Loading Screen", true);
    return s;
}

void readMiscOptions(const SettingsReader& f, RunOptions& o)
{
    auto& m = o.MiscOptions;
    m.UseSoundEffects = f.readFlag(kMisc, "Use Sound Effects", false);
    m.UseFocusing = f.readFlag(kMisc, "Use Focusing", false);
    m.UseDelayFactor = f.readFlag(kMisc, "Use Delay Factor", false);
    m.DelayFactor = clampTo(f.readInteger(kMisc, "Delay Factor", 0), 0, 9);
    m.UseNormalization = f.readFlag(kMisc, "Use Normalization", false);
    m.NormalizationFactor = f.readString(kMisc, "Normalization Factor", "");
}

void readScheduleOptions(const SettingsReader& f, RunOptions& o, const OptionsLists& lists)
{
    auto& s = o.ScheduleOptions;
    s.UseScheduleFile = f.readFlag(kSchedule, "Use Schedule File", false);
    s.ScheduleFile = lookupEntry(lists.scheduleFiles, f.readString(kSchedule, "Schedule File", ""));
    s.UseSeriesFile = f.readFlag(kSchedule, "Use Series File", false);
    s.SeriesFile = lookupEntry(lists.seriesFiles, f.readString(kSchedule, "Series File", ""));
    s.UsePitchingRotation = f.readFlag(kSchedule, "Use Pitching Rotation", false);
    s.Rotation = clampTo(f.readInteger(kSchedule, "Rotation", 0), 3, 5);
    s.UseAutoLineup = f.readFlag(kSchedule, "Use Auto Lineup", false);
    s.UseSpotStarters = f.readFlag(kSchedule, "Use Spot Starters", false);
    s.DHHome = f.readFlag(kSchedule, "DH Home", false);
    s.DHAway = f.readFlag(kSchedule, "DH Away", false);
    s.DHNever = f.readFlag(kSchedule, "DH Never", false);
    s.PauseAfterEachGame = f.readFlag(kSchedule, "Pause After Each Game", false);
}

void readStatFileOptions(const SettingsReader& f, RunOptions& o)
{
    auto& s = o.StatFileOptions;
    s.UseStatsFilePath = f.readFlag(kStat, "Use Stats File Path", false);
    s.StatsFilePath = f.readString(kStat, "Stats File Path", "");
    s.UseStatsFile = f.readFlag(kStat, "Use Stats File", false);
    s.ClearStatsFile = f.readFlag(kStat, "Clear Stats File", false);
    s.StatsFile = f.readString(kStat, "Stats File", "");
    s.UseBoxScoreFile = f.readFlag(kStat, "Use Box Score File", false);
    s.ClearBoxScoreFile = f.readFlag(kStat, "Clear Box Score File", false);
    s.BoxScoreFile = f.readString(kStat, "Box Score File", "");
    s.UseScoreCardFile = f.readFlag(kStat, "Use Score Card File", false);
    s.ClearScoreCardFile = f.readFlag(kStat, "Clear Score Card File", false);
    s.ScoreCardFile = f.readString(kStat, "Score Card File", "");
    s.UseStarBoxFile = f.readFlag(kStat, "Use Star Box File", false);
    s.ClearStarBoxFile = f.readFlag(kStat, "Clear Star Box File", false);
    s.StarBoxFile = f.readString(kStat, "Star Box File", "");
    s.UseCommandFile = f.readFlag(kStat, "Use Command File", false);
    s.CommandFileName = f.readString(kStat, "Command File Name", "");
}

void writeMiscOptions(const SettingsFile& f, const RunOptions& o)
{
    const auto& m = o.MiscOptions;
    f.writeFlag(kMisc, "Use Sound Effects", m.UseSoundEffects);
    f.writeFlag(kMisc, "Use Focusing", m.UseFocusing);
    f.writeFlag(kMisc, "Use Delay Factor", m.UseDelayFactor);
    f.writeInteger(kMisc, "Delay Factor", m.DelayFactor);
    f.writeFlag(kMisc, "Use Normalization", m.UseNormalization);
    f.writeString(kMisc, "Normalization Factor", m.NormalizationFactor);
}

void writeScheduleOptions(const SettingsFile& f, const RunOptions& o)
{
    const auto& s = o.ScheduleOptions;
    f.writeFlag(kSchedule, "Use Schedule File", s.UseScheduleFile);
    f.writeString(kSchedule, "Schedule File", s.ScheduleFile);
    f.writeFlag(kSchedule, "Use Series File", s.UseSeriesFile);
    f.writeString(kSchedule, "Series File", s.SeriesFile);
    f.writeFlag(kSchedule, "Use Pitching Rotation", s.UsePitchingRotation);
    f.writeInteger(kSchedule, "Rotation", s.Rotation);
    f.writeFlag(kSchedule, "Use Auto Lineup", s.UseAutoLineup);
    f.writeFlag(kSchedule, "Use Spot Starters", s.UseSpotStarters);
    f.writeFlag(kSchedule, "DH Home", s.DHHome);
    f.writeFlag(kSchedule, "DH Away", s.DHAway);
    f.writeFlag(kSchedule, "DH Never", s.DHNever);
    f.writeFlag(kSchedule, "Pause After Each Game", s.PauseAfterEachGame);
}

void writeStatFileOptions(const SettingsFile& f, const RunOptions& o)
{
    const auto& s = o.StatFileOptions;
    f.writeFlag(kStat, "Use Stats File Path", s.UseStatsFilePath);
    f.writeString(kStat, "Stats File Path", s.StatsFilePath);
    f.writeFlag(kStat, "Use Stats File", s.UseStatsFile);
    f.writeFlag(kStat, "Clear Stats File", s.ClearStatsFile);
    f.writeString(kStat, "Stats File", s.StatsFile);
    f.writeFlag(kStat, "Use Box Score File", s.UseBoxScoreFile);
    f.writeFlag(kStat, "Clear Box Score File", s.ClearBoxScoreFile);
    f.writeString(kStat, "Box Score File", s.BoxScoreFile);
    f.writeFlag(kStat, "Use Score Card File", s.UseScoreCardFile);
    f.writeFlag(kStat, "Clear Score Card File", s.ClearScoreCardFile);
    f.writeString(kStat, "Score Card File", s.ScoreCardFile);
    f.writeFlag(kStat, "Use Star Box File", s.UseStarBoxFile);
    f.writeFlag(kStat, "Clear Star Box File", s.ClearStarBoxFile);
    f.writeString(kStat, "Star Box File", s.StarBoxFile);
    f.writeFlag(kStat, "Use Command File", s.UseCommandFile);
    f.writeString(kStat, "Command File Name", s.CommandFileName);
}

void loadOptions(RunOptions& o, OptionsVariant variant, const OptionsLists& lists, std::string* engineBaseName)
{
    const SettingsReader f(settingsPath(o));
    // The home folder in use stays the one this file lies in: a stored value
    // that is empty or names another folder must not move dizaze.ini itself.
    o.Location.DATDirectory = f.readString(kLocation, "DAT Directory", "");
    o.Location.StatisticFile = f.readString(kLocation, "Statistic File", "");
    if (variant == OptionsVariant::Wizard) {
        const std::int32_t code = f.readInteger(kOptions, "QLX Version", 0);
        if (const EngineVersion* v = engineVersionForCode(code)) {
            o.Options.QLXVersion = code;
            if (engineBaseName)
                *engineBaseName = v->executable;
        }
    }
    o.Options.ClearAllAfterRun = f.readFlag(kOptions, "Clear All After Run", false);
    o.Options.SaveAllOptions = f.readFlag(kOptions, "Save All Options", false);
    o.Options.ShowDetailedErrorMessages = f.readFlag(kOptions, "Show Detailed Error Messages", false);
    o.Options.OptionType = f.readString(kOptions, "Option Type", kOptionTypeTeam);

    auto& t = o.TeamOptions;
    t.UseVisitingTeam = f.readFlag(kTeam, "Use Visiting Team", false);
    t.VisitingTeam = lookupEntry(lists.teams, f.readString(kTeam, "Visiting Team", ""));
    t.UseGames = f.readFlag(kTeam, "Use Games", false);
    t.NumberOfGames = clampTo(f.readInteger(kTeam, "Number Of Games", 0), 1, 999);
    t.UseHomeTeam = f.readFlag(kTeam, "Use Home Team", false);
    t.HomeTeam = lookupEntry(lists.teams, f.readString(kTeam, "Home Team", ""));
    std::pair<int, int> pitcherCounts{0, 0};
    if (lists.readRosters)
        pitcherCounts = lists.readRosters(t.VisitingTeam, t.HomeTeam);
    t.UsePitchingRotationVisitingTeam = f.readFlag(kTeam, "Use Pitching Rotation Visiting Team", false);
    t.VisitingTeamRotation = clampTo(f.readInteger(kTeam, "Visiting Team Rotation", 0), 3, 5);
    t.UsePitchingRotationHomeTeam = f.readFlag(kTeam, "Use Pitching Rotation Home Team", false);
    t.HomeTeamRotation = clampTo(f.readInteger(kTeam, "Home Team Rotation", 0), 3, 5);
    t.UseAutoManageVisitor = clampTo(f.readInteger(kTeam, "Use Auto Manage Visitor", 0), 0, 2);
    t.UseAutoManageHome = clampTo(f.readInteger(kTeam, "Use Auto Manage Home", 0), 0, 2);
    t.UseAutoLineupVisitor = clampTo(f.readInteger(kTeam, "Use Auto Lineup Visitor", 0), 0, 2);
    t.UseAutoLineupHome = clampTo(f.readInteger(kTeam, "Use Auto Lineup Home", 0), 0, 2);
    t.UseSpotStartersVisitor = clampTo(f.readInteger(kTeam, "Use Spot Starters Visitor", 0), 0, 2);
    t.UseSpotStartersHome = clampTo(f.readInteger(kTeam, "Use Spot Starters Home", 0), 0, 2);
    t.UseAdjustBattingOrderVisitor = clampTo(f.readInteger(kTeam, "Use Adjust Batting Order Visitor", 0), 0, 2);
    t.UseAdjustBattingOrderHome = clampTo(f.readInteger(kTeam, "Use Adjust Batting Order Home", 0), 0, 2);
    t.UseConcealStrategy = f.readFlag(kTeam, "Use Conceal Strategy", false);
    t.UseDH = f.readFlag(kTeam, "Use DH", false);
    auto position = [](std::int32_t stored, int count) { return (stored >= 0 && stored < count) ? stored : -1; };
    t.VisitingPitcher = position(f.readInteger(kTeam, "Visiting Pitcher", 0), pitcherCounts.first);
    t.HomePitcher = position(f.readInteger(kTeam, "Home Pitcher", 0), pitcherCounts.second);

    readMiscOptions(f, o);
    readScheduleOptions(f, o, lists);
    readStatFileOptions(f, o);
}

std::string statisticFileBase(const RunOptions& o)
{
    const auto& s = o.StatFileOptions;
    if (s.StatsFilePath.empty())
        return joinPath(o.Location.DATDirectory, s.StatsFile);
    return endsWithSeparator(s.StatsFilePath) ? s.StatsFilePath + s.StatsFile : joinPath(s.StatsFilePath, s.StatsFile);
}

void computeStatisticFile(RunOptions& o)
{
    o.Location.StatisticFile = statisticFileBase(o);
}

void saveOptions(RunOptions& o, OptionsVariant variant)
{
    computeStatisticFile(o);
    const SettingsFile f(settingsPath(o));
    f.writeString(kLocation, "Home Directory", o.Location.HomeDirectory);
    f.writeString(kLocation, "DAT Directory", o.Location.DATDirectory);
    f.writeString(kLocation, "Statistic File", o.Location.StatisticFile);
    if (variant == OptionsVariant::Wizard)
        f.writeString(kOptions, "Screen Area", "");
    f.writeFlag(kOptions, "Clear All After Run", o.Options.ClearAllAfterRun);
    f.writeFlag(kOptions, "Save All Options", o.Options.SaveAllOptions);
    f.writeFlag(kOptions, "Show Detailed Error Messages", o.Options.ShowDetailedErrorMessages);
    f.writeString(kOptions, "Option Type", o.Options.OptionType);
    if (variant == OptionsVariant::Wizard) {
        f.writeInteger(kOptions, "List View Style", o.Options.ListViewStyle);
        f.writeFlag(kOptions, "List View Grid", o.Options.ListViewGrid);
    }
    const auto& t = o.TeamOptions;
    f.writeFlag(kTeam, "Use Visiting Team", t.UseVisitingTeam);
    f.writeString(kTeam, "Visiting Team", t.VisitingTeam);
    f.writeFlag(kTeam, "Use Games", t.UseGames);
    f.writeInteger(kTeam, "Number Of Games", t.NumberOfGames);
    f.writeFlag(kTeam, "Use Home Team", t.UseHomeTeam);
    f.writeString(kTeam, "Home Team", t.HomeTeam);
    f.writeFlag(kTeam, "Use Pitching Rotation Visiting Team", t.UsePitchingRotationVisitingTeam);
    f.writeInteger(kTeam, "Visiting Team Rotation", t.VisitingTeamRotation);
    f.writeFlag(kTeam, "Use Pitching Rotation Home Team", t.UsePitchingRotationHomeTeam);
    f.writeInteger(kTeam, "Home Team Rotation", t.HomeTeamRotation);
    f.writeInteger(kTeam, "Use Auto Manage Visitor", t.UseAutoManageVisitor);
    f.writeInteger(kTeam, "Use Auto Manage Home", t.UseAutoManageHome);
    f.writeInteger(kTeam, "Use Auto Lineup Visitor", t.UseAutoLineupVisitor);
    f.writeInteger(kTeam, "Use Auto Lineup Home", t.UseAutoLineupHome);
    f.writeInteger(kTeam, "Use Spot Starters Visitor", t.UseSpotStartersVisitor);
    f.writeInteger(kTeam, "Use Spot Starters Home", t.UseSpotStartersHome);
    f.writeInteger(kTeam, "Use Adjust Batting Order Visitor", t.UseAdjustBattingOrderVisitor);
    f.writeInteger(kTeam, "Use Adjust Batting Order Home", t.UseAdjustBattingOrderHome);
    f.writeFlag(kTeam, "Use Conceal Strategy", t.UseConcealStrategy);
    f.writeFlag(kTeam, "Use DH", t.UseDH);
    f.writeInteger(kTeam, "Visiting Pitcher", t.VisitingPitcher);
    f.writeInteger(kTeam, "Home Pitcher", t.HomePitcher);
    writeMiscOptions(f, o);
    writeScheduleOptions(f, o);
    writeStatFileOptions(f, o);
}

void writeSetting(const RunOptions& o, const std::string& section, const std::string& key, const std::string& value)
{
    SettingsFile(settingsPath(o)).writeString(section, key, value);
}

void writeSetting(const RunOptions& o, const std::string& section, const std::string& key, std::int32_t value)
{
    SettingsFile(settingsPath(o)).writeInteger(section, key, value);
}

void writeSortSetting(const RunOptions& o, std::int32_t sortBy, std::int32_t sortOrder)
{
    const SettingsFile f(settingsPath(o));
    f.writeInteger(kOptions, "Sort By", sortBy);
    f.writeInteger(kOptions, "Sort Order", sortOrder);
}

std::vector<std::pair<std::string, std::string>> describeOptions(const RunOptions& o)
{
    std::vector<std::pair<std::string, std::string>> out;
    auto s = [&](const char* name, const std::string& v) { out.emplace_back(name, v); };
    auto i = [&](const char* name, std::int32_t v) { out.emplace_back(name, std::to_string(v)); };
    auto b = [&](const char* name, bool v) { out.emplace_back(name, v ? "1" : "0"); };
    const auto& L = o.Location;
    s("Location.HomeDirectory", L.HomeDirectory);
    s("Location.DATDirectory", L.DATDirectory);
    s("Location.StatisticFile", L.StatisticFile);
    s("Location.StatFileViewer", L.StatFileViewer);
    s("Location.ScheduleEditor", L.ScheduleEditor);
    s("Location.TeamEditor", L.TeamEditor);
    s("Location.TeamEditor2", L.TeamEditor2);
    s("Location.AutoSchedule", L.AutoSchedule);
    s("Location.QLXPlayoffs", L.QLXPlayoffs);
    const auto& O = o.Options;
    i("Options.QLXVersion", O.QLXVersion);
    s("Options.OptionType", O.OptionType);
    b("Options.ClearAllAfterRun", O.ClearAllAfterRun);
    b("Options.SaveAllOptions", O.SaveAllOptions);
    b("Options.ShowDetailedErrorMessages", O.ShowDetailedErrorMessages);
    i("Options.SortBy", O.SortBy);
    i("Options.SortOrder", O.SortOrder);
    i("Options.ListViewStyle", O.ListViewStyle);
    b("Options.ListViewGrid", O.ListViewGrid);
    b("Options.LoadingScreen", O.LoadingScreen);
    b("Options.AutoLoadSchedule", O.AutoLoadSchedule);
    s("Options.ScreenArea", O.ScreenArea);
    const auto& T = o.TeamOptions;
    b("TeamOptions.UseVisitingTeam", T.UseVisitingTeam);
    s("TeamOptions.VisitingTeam", T.VisitingTeam);
    b("TeamOptions.UseGames", T.UseGames);
    i("TeamOptions.NumberOfGames", T.NumberOfGames);
    b("TeamOptions.UseHomeTeam", T.UseHomeTeam);
    s("TeamOptions.HomeTeam", T.HomeTeam);
    b("TeamOptions.UsePitchingRotationVisitingTeam", T.UsePitchingRotationVisitingTeam);
    i("TeamOptions.VisitingTeamRotation", T.VisitingTeamRotation);
    b("TeamOptions.UsePitchingRotationHomeTeam", T.UsePitchingRotationHomeTeam);
    i("TeamOptions.HomeTeamRotation", T.HomeTeamRotation);
    i("TeamOptions.UseAutoManageVisitor", T.UseAutoManageVisitor);
    i("TeamOptions.UseAutoManageHome", T.UseAutoManageHome);
    i("TeamOptions.UseAutoLineupVisitor", T.UseAutoLineupVisitor);
    i("TeamOptions.UseAutoLineupHome", T.UseAutoLineupHome);
    i("TeamOptions.UseSpotStartersVisitor", T.UseSpotStartersVisitor);
    i("TeamOptions.UseSpotStartersHome", T.UseSpotStartersHome);
    i("TeamOptions.UseAdjustBattingOrderVisitor", T.UseAdjustBattingOrderVisitor);
    i("TeamOptions.UseAdjustBattingOrderHome", T.UseAdjustBattingOrderHome);
    b("TeamOptions.UseConcealStrategy", T.UseConcealStrategy);
    b("TeamOptions.UseDH", T.UseDH);
    i("TeamOptions.VisitingPitcher", T.VisitingPitcher);
    i("TeamOptions.HomePitcher", T.HomePitcher);
    const auto& M = o.MiscOptions;
    b("MiscOptions.UseSoundEffects", M.UseSoundEffects);
    b("MiscOptions.UseFocusing", M.UseFocusing);
    b("MiscOptions.UseDelayFactor", M.UseDelayFactor);
    i("MiscOptions.DelayFactor", M.DelayFactor);
    b("MiscOptions.UseNormalization", M.UseNormalization);
    s("MiscOptions.NormalizationFactor", M.NormalizationFactor);
    const auto& S = o.ScheduleOptions;
    b("ScheduleOptions.UseScheduleFile", S.UseScheduleFile);
    s("ScheduleOptions.ScheduleFile", S.ScheduleFile);
    b("ScheduleOptions.UseSeriesFile", S.UseSeriesFile);
    s("ScheduleOptions.SeriesFile", S.SeriesFile);
    b("ScheduleOptions.UsePitchingRotation", S.UsePitchingRotation);
    i("ScheduleOptions.Rotation", S.Rotation);
    b("ScheduleOptions.UseAutoLineup", S.UseAutoLineup);
    b("ScheduleOptions.UseSpotStarters", S.UseSpotStarters);
    b("ScheduleOptions.DHHome", S.DHHome);
    b("ScheduleOptions.DHAway", S.DHAway);
    b("ScheduleOptions.DHNever", S.DHNever);
    b("ScheduleOptions.PauseAfterEachGame", S.PauseAfterEachGame);
    const auto& F = o.StatFileOptions;
    b("StatFileOptions.UseStatsFilePath", F.UseStatsFilePath);
    s("StatFileOptions.StatsFilePath", F.StatsFilePath);
    b("StatFileOptions.UseStatsFile", F.UseStatsFile);
    b("StatFileOptions.ClearStatsFile", F.ClearStatsFile);
    s("StatFileOptions.StatsFile", F.StatsFile);
    b("StatFileOptions.UseBoxScoreFile", F.UseBoxScoreFile);
    b("StatFileOptions.ClearBoxScoreFile", F.ClearBoxScoreFile);
    s("StatFileOptions.BoxScoreFile", F.BoxScoreFile);
    b("StatFileOptions.UseScoreCardFile", F.UseScoreCardFile);
    b("StatFileOptions.ClearScoreCardFile", F.ClearScoreCardFile);
    s("StatFileOptions.ScoreCardFile", F.ScoreCardFile);
    b("StatFileOptions.UseStarBoxFile", F.UseStarBoxFile);
    b("StatFileOptions.ClearStarBoxFile", F.ClearStarBoxFile);
    s("StatFileOptions.StarBoxFile", F.StarBoxFile);
    b("StatFileOptions.UseCommandFile", F.UseCommandFile);
    s("StatFileOptions.CommandFileName", F.CommandFileName);
    return out;
}

}  // namespace runqlx
