// RunOptions: every remembered option, in six groups named after the sections
// of dizaze.ini; each field is named after its key without blanks. Also the
// engine-version table that maps QLXVersion to a menu entry and an executable.
#pragma once
#include <cstdint>
#include <string>

namespace runqlx {

// Engine version table: each QLXVersion code with its menu entry, its
// executable and what that engine takes. The forms, the option windows and
// the line builder all read what an engine takes from here.
struct EngineVersion {
    std::int32_t code;
    const char* menuCaption;    // "Use QLX v3.6"
    const char* wizardCaption;  // "Version 3.6"
    const char* executable;     // "diamond"
    // The highest value of the N/Y/C cells: 1 ("Y") or 2 ("C").
    std::int32_t threeWayMaximum;
    // The "Adjust Batting Order" row and "Conceal Strategy" are offered.
    bool offersBattingOrder;
    // The engine takes the batting-order and conceal switches (" /vbo",
    // " /hbo", " /noopt").
    bool takesBattingOrderSwitches;
};
inline constexpr int kEngineVersionCount = 4;
// In menu order.
inline constexpr EngineVersion kEngineVersions[kEngineVersionCount] = {
    {1, "Use QLX v3.6", "Version 3.6", "diamond", 1, false, false},
    {0, "Use QLX v4.0", "Version 4.0", "diamv40", 2, true, true},
    {2, "Use QLX v4.5", "Version 4.5", "diamv45", 2, true, false},
    {3, "Use QLX v4.6", "Version 4.6", "diamv46", 2, true, false},
};
constexpr const EngineVersion* engineVersions()
{
    return kEngineVersions;
}
// The entry for a code, or nullptr for a code outside 0..3.
constexpr const EngineVersion* engineVersionForCode(std::int32_t code)
{
    for (const EngineVersion& v : kEngineVersions)
        if (v.code == code)
            return &v;
    return nullptr;
}
// The engine a program starts with before dizaze.ini names one: the first
// of the menu.
inline constexpr std::int32_t kStartupEngineVersion = kEngineVersions[0].code;
inline constexpr const char* kDefaultEngine = kEngineVersions[0].executable;
// The highest N/Y/C value any engine takes: the cells' own range.
constexpr std::int32_t highestThreeWayValue()
{
    std::int32_t highest = 0;
    for (const EngineVersion& v : kEngineVersions)
        highest = v.threeWayMaximum > highest ? v.threeWayMaximum : highest;
    return highest;
}
inline constexpr std::int32_t kThreeWayMaximum = highestThreeWayValue();

struct RunOptions {
    struct LocationGroup {
        std::string HomeDirectory;
        std::string DATDirectory;
        std::string StatisticFile;
        std::string StatFileViewer;
        std::string ScheduleEditor;
        std::string TeamEditor;
        std::string TeamEditor2;
        std::string AutoSchedule;
        std::string QLXPlayoffs;
    } Location;

    struct OptionsGroup {
        std::int32_t QLXVersion = kStartupEngineVersion;
        std::string OptionType;
        bool ClearAllAfterRun = false;
        bool SaveAllOptions = false;
        bool ShowDetailedErrorMessages = false;
        std::int32_t SortBy = 0;
        std::int32_t SortOrder = 0;
        std::int32_t ListViewStyle = 1;
        bool ListViewGrid = false;
        bool LoadingScreen = true;
        bool AutoLoadSchedule = false;
        std::string ScreenArea;
        std::string SeasonCode;  // season files only
    } Options;

    struct TeamOptionsGroup {
        bool UseVisitingTeam = false;
        std::string VisitingTeam;
        bool UseGames = false;
        std::int32_t NumberOfGames = 1;
        bool UseHomeTeam = false;
        std::string HomeTeam;
        bool UsePitchingRotationVisitingTeam = false;
        std::int32_t VisitingTeamRotation = 5;
        bool UsePitchingRotationHomeTeam = false;
        std::int32_t HomeTeamRotation = 5;
        std::int32_t UseAutoManageVisitor = 0;
        std::int32_t UseAutoManageHome = 0;
        std::int32_t UseAutoLineupVisitor = 0;
        std::int32_t UseAutoLineupHome = 0;
        std::int32_t UseSpotStartersVisitor = 0;
        std::int32_t UseSpotStartersHome = 0;
        std::int32_t UseAdjustBattingOrderVisitor = 0;
        std::int32_t UseAdjustBattingOrderHome = 0;
        bool UseConcealStrategy = false;
        bool UseDH = false;
        std::int32_t VisitingPitcher = -1;
        std::int32_t HomePitcher = -1;
    } TeamOptions;

    struct MiscOptionsGroup {
        bool UseSoundEffects = false;
        bool UseFocusing = false;
        bool UseDelayFactor = false;
        std::int32_t DelayFactor = 3;
        bool UseNormalization = false;
        std::string NormalizationFactor;
    } MiscOptions;

    struct ScheduleOptionsGroup {
        bool UseScheduleFile = false;
        std::string ScheduleFile;
        bool UseSeriesFile = false;
        std::string SeriesFile;
        bool UsePitchingRotation = false;
        std::int32_t Rotation = 5;
        bool UseAutoLineup = false;
        bool UseSpotStarters = false;
        bool DHHome = false;
        bool DHAway = false;
        bool DHNever = false;
        bool PauseAfterEachGame = false;
    } ScheduleOptions;

    struct StatFileOptionsGroup {
        bool UseStatsFilePath = false;
        std::string StatsFilePath;
        bool UseStatsFile = false;
        bool ClearStatsFile = false;
        std::string StatsFile;
        bool UseBoxScoreFile = false;
        bool ClearBoxScoreFile = false;
        std::string BoxScoreFile;
        bool UseScoreCardFile = false;
        bool ClearScoreCardFile = false;
        std::string ScoreCardFile;
        bool UseStarBoxFile = false;
        bool ClearStarBoxFile = false;
        std::string StarBoxFile;
        bool UseCommandFile = false;
        std::string CommandFileName;
    } StatFileOptions;
};

// Option type values.
inline constexpr const char* kOptionTypeTeam = "Team";
inline constexpr const char* kOptionTypeSchedule = "Sch";

// The name of each three-way value's letter: 0 "N", 1 "Y", 2 "C".
char threeWayLetter(std::int32_t value);

}  // namespace runqlx
