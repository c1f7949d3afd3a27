// RunOptions: every remembered option, in six groups named after the sections
// of dizaze.ini; each field is named after its key without blanks. Also the
// engine-version table that maps QLXVersion to a menu entry and an executable.
#pragma once
#include <cstdint>
#include <string>

namespace runqlx {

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
        std::int32_t QLXVersion = 1;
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

// Engine version table: QLXVersion code -> menu entry and executable base name.
struct EngineVersion {
    std::int32_t code;
    const char* menuCaption;    // "Use QLX v3.6"
    const char* wizardCaption;  // "Version 3.6"
    const char* executable;     // "diamond"
};
// In menu order: v3.6 (1), v4.0 (0), v4.5 (2), v4.6 (3).
const EngineVersion* engineVersions();  // four entries
inline constexpr int kEngineVersionCount = 4;
// The entry for a code, or nullptr for a code outside 0..3.
const EngineVersion* engineVersionForCode(std::int32_t code);
inline constexpr const char* kDefaultEngine = "diamond";
// The one engine version without "Adjust Batting Order", "Conceal Strategy"
// and the "C" of the N/Y/C cells.
inline constexpr std::int32_t kEngineVersion36 = 1;

// The name of each three-way value's letter: 0 "N", 1 "Y", 2 "C".
char threeWayLetter(std::int32_t value);

}  // namespace runqlx
