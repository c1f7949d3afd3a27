// The options dialog's rules without a window: one option form holds every
// value the dialog (or the wizard) shows, which of its controls are usable,
// the lists it offers (teams, schedule and series files, each side's pitchers
// and lineup) and the maximum of its N/Y/C cells; and it applies the rules
// that tie them together whenever a value changes, whether the user changed
// it, another rule did, a load, a reset, or a new filling of its lists.
//
// Windows bind their controls to a form and forward the user's edits to it;
// "Run QLX", the clear-after-run step and `runqlx-cli cmdline` build the
// engine's command line from a form's values.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/enginecommandline.h"
#include "run/seasoncommands.h"
#include "settings/optionsstore.h"
#include "settings/optiontable.h"
#include "settings/runoptions.h"
#include "teams/roster.h"

namespace runqlx {

struct ScannedFolder;

// The controls whose usability the rules change. Every other control is
// always usable.
enum class FormControl : std::uint8_t {
    VisitingTeam,
    VisitingEdit,
    HomeTeam,
    HomeEdit,
    NumberOfGames,
    VisitingRotationBox,
    VisitingRotation,
    HomeRotationBox,
    HomeRotation,
    AutoManageVisitor,
    AutoManageHome,
    AutoLineupVisitor,
    AutoLineupHome,
    SpotStartersVisitor,
    SpotStartersHome,
    AdjustBattingOrderVisitor,
    AdjustBattingOrderHome,
    DelayFactor,
    NormalizationFactor,
    ScheduleFile,
    SeriesFile,
    ScheduleRotation,
    UpdateSchedule,  // the calendar's "Update"
    StatsFilePath,
    ChooseStatsFolder,  // "..."
    CreateStatsFolder,  // "Create New Directory"
    StatsFile,
    ClearStatsFile,
    BoxScoreFile,
    ClearBoxScoreFile,
    ScoreCardFile,
    ClearScoreCardFile,
    StarBoxFile,
    ClearStarBoxFile,
    CommandFileName,
};
inline constexpr std::size_t kFormControlCount = static_cast<std::size_t>(FormControl::CommandFileName) + 1;

// Who changed a value: the rules of the three DH boxes run on the user's own
// click only; every other rule runs on any change.
enum class Change : std::uint8_t { User, Rule, Load };

enum class Side : std::uint8_t { Visiting, Home };

// The fixed headings above the lists.
inline constexpr const char* kVisitorRosterHeading = " Visitor - Name     H  AB   BA RBI HR    ISO";
inline constexpr const char* kHomeRosterHeading = " Home    - Name     H  AB   BA RBI HR    ISO";
inline constexpr const char* kPitcherHeading = "  W-L         ERA      IP     SO  GS       WHIP";

// The stat-file rows of the "Statistical Files" group: caption, "Use" flag,
// "Clear Files" flag, name option and the controls of the name and the box.
struct StatFileRow {
    const char* caption;
    OptionId use;
    OptionId clear;
    OptionId name;
    FormControl nameControl;
    FormControl clearControl;
};
const std::array<StatFileRow, 4>& statFileRows();

// The eight N/Y/C options with their cells, in the order the dialog lists them.
struct ThreeWayCell {
    OptionId option;
    FormControl control;
};
const std::array<ThreeWayCell, 8>& threeWayCells();

// Reads a team's roster; the default reads the team file of the DAT directory.
using RosterReader = std::function<Roster(const std::string& datDirectory, const std::string& team)>;

// Options that "OK" (or the wizard's "Done") refuses, with what to change.
class OptionsRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why the options cannot be confirmed as they stand ("" when they can): a
// statistic file folder that is wanted but not chosen, or that does not exist
// (the engine would write its statistics elsewhere than the recap is looked
// for), "Use Command File" without a name, or a name that the engine's
// command line cannot carry as one word.
std::string confirmProblem(const RunOptions& options);

// What opening a form takes from the main window: its record (the folders
// and the program preferences), the engine version its menu ticks, and what
// its last scan saw of the DAT folder (nullptr for nothing).
struct FormSource {
    const RunOptions& main;
    std::int32_t engineVersion;
    const ScannedFolder* scanned = nullptr;
};

// The options dialog's (or the wizard's) one state. Every value it holds is
// one its window can show: a team, schedule or series name is one of its
// lists (or empty), a starter is an entry of his team's pitcher list as the
// team file now gives it (or none), a typed name holds nothing the engine's
// command line cannot carry. Only the rules below change it.
class OptionForm {
public:
    explicit OptionForm(RosterReader reader = {});

    // The option set this form shows and edits; its Location group and the
    // program preferences are the main window's, taken over when it opens.
    const RunOptions& values() const { return values_; }

    bool usable(FormControl control) const { return usable_[static_cast<std::size_t>(control)]; }

    // The lists filled from the DAT directory (fillLists).
    const OptionsLists& lists() const { return lists_; }
    // Counts the changes of the lists by their fillings, so that a window
    // refills its own only when they changed.
    std::uint64_t listsGeneration() const { return listsGeneration_; }
    const std::vector<std::string>& teams() const { return lists_.teams; }
    const std::vector<std::string>& scheduleFiles() const { return lists_.scheduleFiles; }
    const std::vector<std::string>& seriesFiles() const { return lists_.seriesFiles; }
    const Roster& roster(Side side) const { return side == Side::Visiting ? visiting_ : home_; }
    // Why the DAT folder cannot be listed (the system's reason), "" when it
    // can. While it cannot, the lists hold the names the form keeps as they
    // are: a folder that is not there is no empty league.
    const std::string& listingProblem() const { return listingProblem_; }

    // The one way a form opens, for the options dialog, the wizard,
    // runqlx-cli and "Restore Dizaze.ini": a reset; the main window's folders,
    // preferences and engine version taken over; the lists of the DAT folder
    // that `file` (dizaze.ini, read when not given) names; the load of
    // `variant` with its rules. The engine version of the wizard's load sets
    // `engineBaseName` (when given).
    void open(const FormSource& source, OptionsVariant variant, const SettingsReader* file = nullptr,
              std::string* engineBaseName = nullptr);
    // The main window's folders, preferences and engine version taken over,
    // and the lists filled for its DAT folder, keeping the options as they
    // are ("Continue" loads a season into the dialog's options so).
    void follow(const FormSource& source);
    // The folders and the program preferences of the main window's record
    // alone, which the form's saves keep.
    void takeOver(const RunOptions& main);

    // Fills the team, schedule-file and series-file lists from the DAT
    // directory; the team entries from `scanned` while that folder is as the
    // main window's scan saw it. A name the lists no longer hold is no
    // longer chosen (a team with its roster and starter); a team still
    // listed is read again, keeping its starter by name. A folder that
    // cannot be listed changes no name (listingProblem).
    void fillLists(const ScannedFolder* scanned = nullptr);
    // The DAT folder changed to `folder`: the lists follow with their rules.
    void changeDatDirectory(const std::string& folder, const ScannedFolder* scanned = nullptr);

    // The reset values, both rosters emptied, the controls usable as after a
    // reset. The engine version is no option a reset touches, so the N/Y/C
    // cells keep the limit of the version in charge. Nothing is written.
    void reset();

    // The options load of dizaze.ini with the rules applied: every value is
    // set in the order of the load, each running its rules as it changes; the
    // rosters are read once both teams are chosen, then the pitcher positions
    // are applied. The lists must be filled first (open does it all).
    void load(OptionsVariant variant, const SettingsReader& file, std::string* engineBaseName = nullptr);

    // A season loaded into `season` (a copy of values() that the season file's
    // keys were read into) is set key by key in the order of the season load,
    // running the rules as a load does. The team options stay as they were,
    // as far as the season's DAT folder lists their teams.
    void applySeason(const RunOptions& season, const ScannedFolder* scanned = nullptr);
    // "Load Season" (or "Continue", with its own title): the season file the
    // user chooses through `platform`, loaded against the form's lists and
    // applied. The engine version the season names when one was loaded and
    // its version is a known one; `loadedPath` receives the file's path.
    std::optional<std::int32_t> loadChosenSeason(Platform& platform, const std::string& title = kLoadSeasonTitle,
                                                 std::string* loadedPath = nullptr, bool* loaded = nullptr);
    // "Save Season": the season file the user chooses, written from the form.
    bool saveChosenSeason(Platform& platform);

    // The main window's engine version (its ticked menu entry), given when the
    // window opens: the form's engine version (QLXVersion) becomes it, and it
    // stays in charge while the form's own names no version.
    void setEngineVersion(std::int32_t code);
    // The engine that a run from this form starts: the form's own version
    // when it names one (the main window's, the wizard's choice or a loaded
    // season's), otherwise the main window's; nothing before the main window
    // gave one. It decides the N/Y/C limit and the batting-order row, and
    // every change of it (a load, a season, the wizard's chooser, a reset)
    // applies them at once.
    std::optional<std::int32_t> engineVersionInCharge() const;
    // What the engine in charge takes, from the engine version table (the
    // first engine of the menu for a code it does not know).
    const EngineVersion& engineInCharge() const;
    // The N/Y/C cells reach what the engine in charge takes; a value above it
    // comes down to it. Before any engine is in charge, the cells' own range.
    std::int32_t threeWayMaximum() const { return threeWayMaximum_; }
    // Whether "Adjust Batting Order" and "Conceal Strategy" are offered.
    bool battingOrderOffered() const { return !engineVersionInCharge() || engineInCharge().offersBattingOrder; }

    // Edits. A flag is a check box, a number a spin field, an N/Y/C cell or
    // the wizard's version chooser, a text a list choice or an edit field. A
    // change runs its rules.
    void setFlag(OptionId id, bool on, Change by = Change::User);
    void setNumber(OptionId id, std::int32_t value);
    // A typed text the engine's command line could not carry is refused:
    // the value stays as it was (false). Texts from files are taken as they
    // are (a run refuses them later, naming the field).
    bool setText(OptionId id, const std::string& value, Change by = Change::User);
    // The N/Y/C arrows: one step within 0..maximum.
    void stepThreeWay(OptionId id, int delta);
    // The wizard's "Option Type:" (and the menu's "Team Options" / "Schedule Options").
    void setOptionType(const std::string& type);

    // A team chosen in a side's list: its roster is read (no pitcher chosen).
    void chooseTeam(Side side, const std::string& team);
    // A schedule or series file chosen in its list (ScheduleFile, SeriesFile);
    // only an entry of that list is taken.
    void chooseListed(OptionId id, const std::string& entry);
    // A pitcher chosen by its position in the side's list; -1 ("Clear") for none.
    void choosePitcher(Side side, std::int32_t position);
    // The rows chosen in the two pitcher lists ("" for none).
    PitcherRows selectedPitchers() const;
    // Both teams' files read again: each starter is kept by his name, at the
    // position he now has; one who left his team's file is dropped, which
    // the notices tell. A team file that is not there changes nothing (a run
    // refuses it).
    void recheckStarters();

    // The calendar's "Auto Load Schedule" box: the form's own, never saved.
    bool autoLoadSchedule() const { return autoLoadSchedule_; }
    void setAutoLoadSchedule(bool on);

    // The roster reader's messages since the last call, to be shown when
    // "Show Detailed Error Messages" is set.
    std::vector<std::string> takeRosterMessages();
    // What the user is to be told of the form's own rules since the last
    // call (a starter gone from his team's file), whatever the settings.
    std::vector<std::string> takeNotices();

    // "OK": the starters checked against their team files, then the options
    // saved when "Save Options For Continuous Use" is set, then the
    // statistical files marked "Clear Files" emptied. Options that cannot run
    // are refused first, changing nothing (OptionsRefused); a refused save
    // throws SettingsWriteError.
    void confirm(OptionsVariant variant);
    // The options save of this form's set (dizaze.ini).
    void save(OptionsVariant variant);

private:
    void setUsable(FormControl control, bool on) { usable_[static_cast<std::size_t>(control)] = on; }
    void runFlagRule(OptionId id, bool on);
    void runGamesRule(std::int32_t games);
    void readRoster(Side side);
    // The side's team read again (from the folder in use), its starter kept by name.
    void rereadTeam(Side side);
    // The side's team, roster and starter forgotten (its box was cleared).
    void forgetTeam(Side side);
    // The names chosen that the lists no longer hold are no longer chosen;
    // a folder that cannot be listed lists the names kept instead.
    void applyListing();
    // Sets the options of `read` from `source` in its order, running their rules.
    void replay(OptionRead read, const RunOptions& source);
    std::int32_t clampedThreeWay(std::int32_t value) const;
    // The N/Y/C limit of the engine version in charge, applied to the cells.
    void limitThreeWayCells();
    bool teamFileThere(const std::string& team) const;

    RosterReader reader_;
    RunOptions values_;
    std::array<bool, kFormControlCount> usable_{};
    OptionsLists lists_;
    std::uint64_t listsGeneration_ = 0;
    std::string listingProblem_;
    Roster visiting_, home_;
    std::vector<std::string> messages_;
    std::vector<std::string> notices_;
    std::int32_t threeWayMaximum_ = kThreeWayMaximum;
    std::optional<std::int32_t> mainEngineVersion_;
    bool autoLoadSchedule_ = false;
    // While a load replays: the rosters it read for the two sides.
    std::pair<const Roster*, const Roster*> rosterOnLoad_{nullptr, nullptr};
};

// What the options windows say when they open on a DAT folder that cannot
// be listed: the folder, the system's reason, and that the names stored are
// kept as they are.
std::string datFolderNotListedMessage(const OptionForm& form);

// "Restore Dizaze.ini": the form opens on what dizaze.ini holds, as the
// dialog opens, with the main window's engine version; the main record's
// DAT folder and statistic file follow the file.
void restoreSavedForm(OptionForm& form, RunOptions& main, const ScannedFolder* scanned = nullptr);

// The record of the main window as start-up reads it from `ini` (without
// rewriting anything), for a form opened without the window (runqlx-cli).
RunOptions startupRecord(const std::string& home, const SettingsReader& ini);

}  // namespace runqlx
