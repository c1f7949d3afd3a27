// The one description of every option of RunOptions: where dizaze.ini and the
// season files keep it, its kind, what each read yields when its key is
// missing, its reset value and the rules a load applies to it; and the key
// order of every read and write. The start-up read, the options load and save,
// the season files, the reset and describeOptions are all driven by it, and an
// option can be read and written on a RunOptions by its id.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "settings/runoptions.h"

namespace runqlx {

class SettingsReader;
class SettingsFile;
class SettingsBatch;

// One per RunOptions field, named after the field, in field order.
enum class OptionId : std::uint8_t {
    // Location
    HomeDirectory,
    DATDirectory,
    StatisticFile,
    StatFileViewer,
    ScheduleEditor,
    TeamEditor,
    TeamEditor2,
    AutoSchedule,
    QLXPlayoffs,
    // Options
    QLXVersion,
    OptionType,
    ClearAllAfterRun,
    SaveAllOptions,
    ShowDetailedErrorMessages,
    SortBy,
    SortOrder,
    ListViewStyle,
    ListViewGrid,
    LoadingScreen,
    AutoLoadSchedule,
    ScreenArea,
    SeasonCode,
    // TeamOptions
    UseVisitingTeam,
    VisitingTeam,
    UseGames,
    NumberOfGames,
    UseHomeTeam,
    HomeTeam,
    UsePitchingRotationVisitingTeam,
    VisitingTeamRotation,
    UsePitchingRotationHomeTeam,
    HomeTeamRotation,
    UseAutoManageVisitor,
    UseAutoManageHome,
    UseAutoLineupVisitor,
    UseAutoLineupHome,
    UseSpotStartersVisitor,
    UseSpotStartersHome,
    UseAdjustBattingOrderVisitor,
    UseAdjustBattingOrderHome,
    UseConcealStrategy,
    UseDH,
    VisitingPitcher,
    HomePitcher,
    // MiscOptions
    UseSoundEffects,
    UseFocusing,
    UseDelayFactor,
    DelayFactor,
    UseNormalization,
    NormalizationFactor,
    // ScheduleOptions
    UseScheduleFile,
    ScheduleFile,
    UseSeriesFile,
    SeriesFile,
    UsePitchingRotation,
    Rotation,
    UseAutoLineup,
    UseSpotStarters,
    DHHome,
    DHAway,
    DHNever,
    PauseAfterEachGame,
    // StatFileOptions
    UseStatsFilePath,
    StatsFilePath,
    UseStatsFile,
    ClearStatsFile,
    StatsFile,
    UseBoxScoreFile,
    ClearBoxScoreFile,
    BoxScoreFile,
    UseScoreCardFile,
    ClearScoreCardFile,
    ScoreCardFile,
    UseStarBoxFile,
    ClearStarBoxFile,
    StarBoxFile,
    UseCommandFile,
    CommandFileName,
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::CommandFileName) + 1;

// The groups of RunOptions, each named after its section of dizaze.ini.
enum class OptionGroup : std::uint8_t { Location, Options, TeamOptions, MiscOptions, ScheduleOptions, StatFileOptions };

// "Location", "Options", "Team Options", "Misc Options", "Schedule Options", "Stat File Options".
const char* sectionName(OptionGroup group);

// Flags are stored as "1"/"0" and read as set when non-zero; integers are
// decimal; texts are stored as they are.
enum class OptionKind : std::uint8_t { Flag, Integer, Text };

// An option's value; the alternative's index is its OptionKind.
using OptionValue = std::variant<bool, std::int32_t, std::string>;

// The reads and writes, each with its own keys in its own order.
enum class OptionRead : std::uint8_t { Startup, DialogLoad, WizardLoad, SeasonLoad };
enum class OptionWrite : std::uint8_t { DialogSave, WizardSave, SeasonSave };

// What a load looks a stored value up in: a team, schedule or series name is
// replaced by the entry of that list it equals without regard to case ("" when
// there is none); a pitcher position outside that side's pitcher list becomes -1.
enum class OptionList : std::uint8_t { None, Teams, ScheduleFiles, SeriesFiles, VisitingPitchers, HomePitchers };

// A value as the table states it: a number (a flag as 1 or 0) or a text.
struct TableValue {
    bool isText = false;
    std::int32_t number = 0;
    const char* text = "";

    constexpr TableValue() = default;
    constexpr TableValue(std::int32_t n) : number(n) {}
    constexpr TableValue(const char* t) : isText(true), text(t) {}
};

// The field of RunOptions that an option is; the alternative's index is its OptionKind.
using OptionField = std::variant<bool& (*)(RunOptions&), std::int32_t& (*)(RunOptions&), std::string& (*)(RunOptions&)>;

// The longest name of a statistical file or a command file (the names the
// engine takes, without extension).
inline constexpr std::size_t kStatFileNameLength = 8;

// What a text the engine's command line carries may hold. The line is split
// into the engine's arguments at blanks, so a value with a blank or a tab
// would reach the engine as two words; a file name of the engine's holds
// none of / \ : * ? " < > | either (a Windows engine's names cannot, and a
// "/" would name another folder). Control characters are never taken.
enum class EngineText : std::uint8_t {
    Any,       // not on the engine's line as typed (a folder is given in the engine's own form)
    Word,      // one word: no blank, tab or control character
    FileName,  // one word that is also a file name of the engine's
};
// The characters a file name of the engine's cannot hold, besides blanks.
inline constexpr const char* kEngineNameRefused = "/\\:*?\"<>|";
// True when `value` is a text of that kind (the empty text always is).
bool engineTextAcceptable(EngineText kind, std::string_view value);
// What a field of that kind refuses, for its tooltip ("" for Any).
const char* engineTextRule(EngineText kind);

// One option as the table describes it.
struct OptionRow {
    OptionId id{};
    OptionGroup group{};
    const char* name = "";  // "Group.Field", as describeOptions prints it
    OptionField field;
    OptionKind kind{};
    const char* key = "";

    // What a read yields when the key is absent: the start-up read, the
    // options load (both variants) and the season load.
    TableValue missingAtStartup;
    TableValue missingOnLoad;
    TableValue missingInSeason;

    bool reset = false;  // false: a reset leaves the option alone
    TableValue resetValue;

    // A load clamps the stored number to [minimum, maximum] (the spin values).
    bool clamped = false;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;

    OptionList list = OptionList::None;
    // A load cuts a longer text to this many characters, as the editing
    // window's field holds no more (0: no limit).
    std::size_t maxLength = 0;
    // What a value the engine's command line carries may hold; a typed value
    // that holds more is refused.
    EngineText engineText = EngineText::Any;
    // Loading this option completes the choice of both teams: the options load
    // reads their rosters right after it, before the pitcher positions.
    bool readsRosters = false;
    // An engine version code: a load takes a code of the engine version table
    // only (and the engine executable with it), and leaves the option alone
    // otherwise. The start-up read takes the stored code as it is.
    bool engineVersion = false;
    // The season files keep it in this group's section instead of its own.
    std::optional<OptionGroup> seasonGroup;
    // Saves write this text whatever the option holds.
    const char* savedAs = nullptr;
    // Kept in season files only; describeOptions leaves it out.
    bool seasonFileOnly = false;

    const char* section() const { return sectionName(group); }
    const char* seasonSection() const { return sectionName(seasonGroup.value_or(group)); }
    OptionValue missingValue(OptionRead read) const;
    // The reset value, or nothing for an option that a reset leaves alone.
    std::optional<OptionValue> resetTo() const;
};

// Every option, in OptionId order (which is RunOptions' field order), and the
// row of one option.
std::span<const OptionRow> optionTable();
const OptionRow& optionRow(OptionId id);

// Reading and writing one option of a RunOptions by its id.
OptionValue optionValue(const RunOptions& options, OptionId id);
// Throws std::invalid_argument when the value is not of the option's kind.
void setOptionValue(RunOptions& options, OptionId id, const OptionValue& value);
// The field itself; throws std::invalid_argument for an option of another kind.
bool& flagField(RunOptions& options, OptionId id);
std::int32_t& integerField(RunOptions& options, OptionId id);
std::string& textField(RunOptions& options, OptionId id);
bool flagField(const RunOptions& options, OptionId id);
std::int32_t integerField(const RunOptions& options, OptionId id);
const std::string& textField(const RunOptions& options, OptionId id);
// The value as a file holds it: "1"/"0", decimal, or the text.
std::string optionText(const RunOptions& options, OptionId id);

// What the editing window offers: the values that loaded names are looked up
// in, and the roster read that fills the pitcher lists before the pitcher
// positions are applied.
struct OptionsLists {
    std::vector<std::string> teams;
    std::vector<std::string> scheduleFiles;
    std::vector<std::string> seriesFiles;
    // Called with the selected visiting and home team ("" for none), visiting
    // first; returns the number of entries in each side's pitcher list.
    std::function<std::pair<int, int>(const std::string& visiting, const std::string& home)> readRosters;

    // For a folder that cannot be listed (its files open by name only): finds
    // a name the lists could not hold, as the file of that name in the
    // letter case given, or all in capitals or in small letters; "" when
    // there is none. Empty when the folder was listed.
    std::function<std::string(OptionList list, const std::string& name)> findUnlisted;

    // The names a list option takes its value from (none for other options).
    const std::vector<std::string>& of(OptionList list) const;
};

// Reads the keys of `read` from `file` into `options`. The loads apply the
// load rules (clamping, list look-ups, the roster read, engine version codes);
// a code taken by a load sets `engineBaseName` (when given) to its executable.
void readOptions(OptionRead read, const SettingsReader& file, RunOptions& options, const OptionsLists& lists = {},
                 std::string* engineBaseName = nullptr);
// The writes of `write`, in order, as one batch for the file.
SettingsBatch optionWrites(OptionWrite write, const RunOptions& options);
// Writes the keys of `write` in order, all in one replacement of the file.
// Throws SettingsWriteError when the file cannot be written and
// SettingsNameError when a value cannot be stored; nothing is written then.
void writeOptions(OptionWrite write, const SettingsFile& file, const RunOptions& options);
// One option's key and current value.
void writeOption(const SettingsFile& file, const RunOptions& options, OptionId id);

// The options of a read, in its order.
std::vector<OptionId> optionOrder(OptionRead read);

// The (section, key) pairs of a read or write, in its order.
std::vector<std::pair<std::string, std::string>> optionKeys(OptionRead read);
std::vector<std::pair<std::string, std::string>> optionKeys(OptionWrite write);

}  // namespace runqlx
