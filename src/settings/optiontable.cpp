// The option table and the key orders of the reads and writes.
//
// Adding an option: its field in RunOptions, its id in OptionId (at the same
// place), and its row below. The loads and saves that take its whole section
// pick it up in table order; an option of the "Location" or "Options" section
// goes into the key orders of the reads and writes that use it.
#include "settings/optiontable.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "common/asciicase.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

// The entry of `list` equal to `text` without regard to case, or "".
std::string lookupEntry(const std::vector<std::string>& list, const std::string& text)
{
    // The first match in list order wins and the list's own spelling is returned, so a stored
    // "yankees" comes back as "Yankees" when the list holds that entry; no match gives an empty
    // string.
    for (const auto& entry : list)
        if (equalsIgnoringCase(entry, text))
            return entry;
    return {};
}

// A row of the table under construction: the option's field, its kind and
// key, then what differs from the plain case (missing 0 or "", left alone by
// a reset, no load rule).
struct RowBuilder {
    // The row being built; each builder method copies the builder, changes the copy and returns
    // it, so a chain like .resetTo(1).clampTo(1, 999) stays constexpr and never changes a shared
    // value.
    OptionRow row;

    // Lets a finished chain stand directly as an element of the OptionRow table.
    constexpr operator OptionRow() const { return row; }

    // Takes any callable that edits an OptionRow; every named builder below is a one-line use of
    // it.
    template <class Change> constexpr RowBuilder with(Change change) const
    {
        RowBuilder next = *this;
        change(next.row);
        return next;
    }
    // clang-format off
    constexpr RowBuilder missing(TableValue v) const
    {
        // Sets the same missing value for all three kinds of read; a later missingAtStartup,
        // missingOnLoad or missingInSeason in the chain overrides one of them, as Option Type does
        // by reading kOptionTypeSchedule from season files.
        return with([v](OptionRow& r) { r.missingAtStartup = r.missingOnLoad = r.missingInSeason = v; });
    }
    constexpr RowBuilder missingAtStartup(TableValue v) const
    {
        return with([v](OptionRow& r) { r.missingAtStartup = v; });
    }
    constexpr RowBuilder missingOnLoad(TableValue v) const { return with([v](OptionRow& r) { r.missingOnLoad = v; }); }
    constexpr RowBuilder missingInSeason(TableValue v) const
    {
        return with([v](OptionRow& r) { r.missingInSeason = v; });
    }
    constexpr RowBuilder resetTo(TableValue v) const
    {
        // Marks the row as taking part in resetOptions; a row without it keeps its value on a
        // reset.
        return with([v](OptionRow& r) { r.reset = true; r.resetValue = v; });
    }
    constexpr RowBuilder clampTo(std::int32_t minimum, std::int32_t maximum) const
    {
        // Applied only by loads, in loadedInteger: with clampTo(1, 999) a stored 0 becomes 1 and
        // 1500 becomes 999, while the start-up read stores the number as read.
        return with([=](OptionRow& r) { r.clamped = true; r.minimum = minimum; r.maximum = maximum; });
    }
    constexpr RowBuilder lookUpIn(OptionList list) const { return with([list](OptionRow& r) { r.list = list; }); }
    constexpr RowBuilder cutTo(std::size_t length) const
    {
        return with([length](OptionRow& r) { r.maxLength = length; });
    }
    constexpr RowBuilder onTheEngineLineAs(EngineText kind) const
    {
        return with([kind](OptionRow& r) { r.engineText = kind; });
    }
    // After this row is loaded, readOptions asks lists.readRosters for the pitcher counts; Home
    // Team carries it, and Visiting Team comes earlier in the table, so both names are in place
    // when it runs.
    constexpr RowBuilder thenReadRosters() const { return with([](OptionRow& r) { r.readsRosters = true; }); }
    constexpr RowBuilder engineVersionCode() const { return with([](OptionRow& r) { r.engineVersion = true; }); }
    constexpr RowBuilder inSeasonFileUnder(OptionGroup g) const
    {
        return with([g](OptionRow& r) { r.seasonGroup = g; });
    }
    // The fixed text a batch save writes instead of the field's value; Screen Area is always saved
    // as empty.
    constexpr RowBuilder alwaysSavedAs(const char* t) const { return with([t](OptionRow& r) { r.savedAs = t; }); }
    // Keeps the row out of describeOptions; only the season key orders name it.
    constexpr RowBuilder onlyInSeasonFiles() const { return with([](OptionRow& r) { r.seasonFileOnly = true; }); }
    // clang-format on
};

// Every row starts with the same missing value for all three reads; flag and integer pass 0, text
// passes an empty string.
template <class Field>
constexpr RowBuilder makeRow(OptionId id, OptionGroup group, const char* name, Field field, OptionKind kind,
                             const char* key, TableValue missing)
{
    OptionRow s;
    s.id = id;
    s.group = group;
    s.name = name;
    // Made whole, then copied in: clang 14 cannot switch the alternative of a
    // libstdc++ variant in place at compile time, and the table is a constant.
    s.field = OptionField(field);
    s.kind = kind;
    s.key = key;
    s.missingAtStartup = s.missingOnLoad = s.missingInSeason = missing;
    return RowBuilder{s};
}

// The three kinds; each takes only a field of its own type.
constexpr RowBuilder flag(OptionId id, OptionGroup group, const char* name, bool& (*field)(RunOptions&),
                          const char* key)
{
    // The accessor's type picks the OptionField alternative, and tableIsWellFormed checks that it
    // agrees with OptionKind::Flag.
    return makeRow(id, group, name, field, OptionKind::Flag, key, 0);
}
constexpr RowBuilder integer(OptionId id, OptionGroup group, const char* name, std::int32_t& (*field)(RunOptions&),
                             const char* key)
{
    return makeRow(id, group, name, field, OptionKind::Integer, key, 0);
}
constexpr RowBuilder text(OptionId id, OptionGroup group, const char* name, std::string& (*field)(RunOptions&),
                          const char* key)
{
    return makeRow(id, group, name, field, OptionKind::Text, key, "");
}

// clang-format off
// The option of the field `Group.Field` of RunOptions: its id, group, name and accessor.
#define OPTION(Group, Field) \
    OptionId::Field, OptionGroup::Group, #Group "." #Field, [](RunOptions& o) -> auto& { return o.Group.Field; }

// The table: one row per field of RunOptions, in field order.
constexpr OptionRow kOptionTable[] = {
    // "Location"
    text(OPTION(Location, HomeDirectory), "Home Directory"),
    text(OPTION(Location, DATDirectory), "DAT Directory").inSeasonFileUnder(OptionGroup::Options),
    text(OPTION(Location, StatisticFile), "Statistic File").inSeasonFileUnder(OptionGroup::Options),
    text(OPTION(Location, StatFileViewer), "Stat File Viewer"),
    text(OPTION(Location, ScheduleEditor), "Schedule Editor"),
    text(OPTION(Location, TeamEditor), "Team Editor"),
    text(OPTION(Location, TeamEditor2), "Team Editor 2"),
    text(OPTION(Location, AutoSchedule), "Auto Schedule"),
    text(OPTION(Location, QLXPlayoffs), "QLX Playoffs"),

    // "Options"
    integer(OPTION(Options, QLXVersion), "QLX Version")
        .missingAtStartup(kStartupEngineVersion).missingOnLoad(0).missingInSeason(kStartupEngineVersion)
        .engineVersionCode(),
    text(OPTION(Options, OptionType), "Option Type")
        .missing(kOptionTypeTeam).missingInSeason(kOptionTypeSchedule).resetTo(kOptionTypeTeam),
    flag(OPTION(Options, ClearAllAfterRun), "Clear All After Run").resetTo(true),
    flag(OPTION(Options, SaveAllOptions), "Save All Options").resetTo(false),
    flag(OPTION(Options, ShowDetailedErrorMessages), "Show Detailed Error Messages")
        .missingAtStartup(true).resetTo(true),
    integer(OPTION(Options, SortBy), "Sort By"),
    integer(OPTION(Options, SortOrder), "Sort Order"),
    integer(OPTION(Options, ListViewStyle), "List View Style").missing(1),
    flag(OPTION(Options, ListViewGrid), "List View Grid"),
    flag(OPTION(Options, LoadingScreen), "Loading Screen").missing(true),
    flag(OPTION(Options, AutoLoadSchedule), "Auto Load Schedule"),
    text(OPTION(Options, ScreenArea), "Screen Area").alwaysSavedAs(""),
    text(OPTION(Options, SeasonCode), "Season Code").onlyInSeasonFiles(),

    // "Team Options"
    flag(OPTION(TeamOptions, UseVisitingTeam), "Use Visiting Team").resetTo(true),
    text(OPTION(TeamOptions, VisitingTeam), "Visiting Team").resetTo("").lookUpIn(OptionList::Teams)
        .onTheEngineLineAs(EngineText::Word),
    flag(OPTION(TeamOptions, UseGames), "Use Games").resetTo(true),
    integer(OPTION(TeamOptions, NumberOfGames), "Number Of Games").resetTo(1).clampTo(1, 999),
    flag(OPTION(TeamOptions, UseHomeTeam), "Use Home Team").resetTo(true),
    text(OPTION(TeamOptions, HomeTeam), "Home Team").resetTo("").lookUpIn(OptionList::Teams).thenReadRosters()
        .onTheEngineLineAs(EngineText::Word),
    flag(OPTION(TeamOptions, UsePitchingRotationVisitingTeam), "Use Pitching Rotation Visiting Team").resetTo(false),
    integer(OPTION(TeamOptions, VisitingTeamRotation), "Visiting Team Rotation").resetTo(5).clampTo(3, 5),
    flag(OPTION(TeamOptions, UsePitchingRotationHomeTeam), "Use Pitching Rotation Home Team").resetTo(false),
    integer(OPTION(TeamOptions, HomeTeamRotation), "Home Team Rotation").resetTo(5).clampTo(3, 5),
    // The three-way values: 0 "N", 1 "Y", 2 "C" (as far as an engine takes them).
    integer(OPTION(TeamOptions, UseAutoManageVisitor), "Use Auto Manage Visitor")
        .resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseAutoManageHome), "Use Auto Manage Home").resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseAutoLineupVisitor), "Use Auto Lineup Visitor")
        .resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseAutoLineupHome), "Use Auto Lineup Home").resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseSpotStartersVisitor), "Use Spot Starters Visitor")
        .resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseSpotStartersHome), "Use Spot Starters Home").resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseAdjustBattingOrderVisitor), "Use Adjust Batting Order Visitor")
        .resetTo(0).clampTo(0, kThreeWayMaximum),
    integer(OPTION(TeamOptions, UseAdjustBattingOrderHome), "Use Adjust Batting Order Home")
        .resetTo(0).clampTo(0, kThreeWayMaximum),
    flag(OPTION(TeamOptions, UseConcealStrategy), "Use Conceal Strategy").resetTo(false),
    flag(OPTION(TeamOptions, UseDH), "Use DH").resetTo(false),
    // Positions in the pitcher lists; -1 for none.
    integer(OPTION(TeamOptions, VisitingPitcher), "Visiting Pitcher")
        .resetTo(-1).lookUpIn(OptionList::VisitingPitchers),
    integer(OPTION(TeamOptions, HomePitcher), "Home Pitcher")
        .resetTo(-1).lookUpIn(OptionList::HomePitchers),

    // "Misc Options"
    flag(OPTION(MiscOptions, UseSoundEffects), "Use Sound Effects").resetTo(true),
    flag(OPTION(MiscOptions, UseFocusing), "Use Focusing").resetTo(false),
    flag(OPTION(MiscOptions, UseDelayFactor), "Use Delay Factor").resetTo(true),
    integer(OPTION(MiscOptions, DelayFactor), "Delay Factor").resetTo(3).clampTo(0, 9),
    flag(OPTION(MiscOptions, UseNormalization), "Use Normalization").resetTo(false),
    text(OPTION(MiscOptions, NormalizationFactor), "Normalization Factor").resetTo("")
        .onTheEngineLineAs(EngineText::Word),

    // "Schedule Options"
    flag(OPTION(ScheduleOptions, UseScheduleFile), "Use Schedule File").resetTo(false),
    text(OPTION(ScheduleOptions, ScheduleFile), "Schedule File").resetTo("").lookUpIn(OptionList::ScheduleFiles)
        .onTheEngineLineAs(EngineText::Word),
    flag(OPTION(ScheduleOptions, UseSeriesFile), "Use Series File").resetTo(false),
    text(OPTION(ScheduleOptions, SeriesFile), "Series File").resetTo("").lookUpIn(OptionList::SeriesFiles)
        .onTheEngineLineAs(EngineText::Word),
    flag(OPTION(ScheduleOptions, UsePitchingRotation), "Use Pitching Rotation").resetTo(false),
    integer(OPTION(ScheduleOptions, Rotation), "Rotation").resetTo(5).clampTo(3, 5),
    flag(OPTION(ScheduleOptions, UseAutoLineup), "Use Auto Lineup").resetTo(false),
    flag(OPTION(ScheduleOptions, UseSpotStarters), "Use Spot Starters").resetTo(false),
    flag(OPTION(ScheduleOptions, DHHome), "DH Home").resetTo(true),
    flag(OPTION(ScheduleOptions, DHAway), "DH Away").resetTo(false),
    flag(OPTION(ScheduleOptions, DHNever), "DH Never").resetTo(false),
    flag(OPTION(ScheduleOptions, PauseAfterEachGame), "Pause After Each Game").resetTo(false),

    // "Stat File Options"
    flag(OPTION(StatFileOptions, UseStatsFilePath), "Use Stats File Path").resetTo(false),
    text(OPTION(StatFileOptions, StatsFilePath), "Stats File Path").resetTo(""),
    flag(OPTION(StatFileOptions, UseStatsFile), "Use Stats File").resetTo(false),
    flag(OPTION(StatFileOptions, ClearStatsFile), "Clear Stats File").resetTo(false),
    text(OPTION(StatFileOptions, StatsFile), "Stats File").resetTo("").cutTo(kStatFileNameLength)
        .onTheEngineLineAs(EngineText::FileName),
    flag(OPTION(StatFileOptions, UseBoxScoreFile), "Use Box Score File").resetTo(false),
    flag(OPTION(StatFileOptions, ClearBoxScoreFile), "Clear Box Score File").resetTo(false),
    text(OPTION(StatFileOptions, BoxScoreFile), "Box Score File").resetTo("").cutTo(kStatFileNameLength)
        .onTheEngineLineAs(EngineText::FileName),
    flag(OPTION(StatFileOptions, UseScoreCardFile), "Use Score Card File").resetTo(false),
    flag(OPTION(StatFileOptions, ClearScoreCardFile), "Clear Score Card File").resetTo(false),
    text(OPTION(StatFileOptions, ScoreCardFile), "Score Card File").resetTo("").cutTo(kStatFileNameLength)
        .onTheEngineLineAs(EngineText::FileName),
    flag(OPTION(StatFileOptions, UseStarBoxFile), "Use Star Box File").resetTo(false),
    flag(OPTION(StatFileOptions, ClearStarBoxFile), "Clear Star Box File").resetTo(false),
    text(OPTION(StatFileOptions, StarBoxFile), "Star Box File").resetTo("").cutTo(kStatFileNameLength)
        .onTheEngineLineAs(EngineText::FileName),
    flag(OPTION(StatFileOptions, UseCommandFile), "Use Command File").resetTo(false),
    text(OPTION(StatFileOptions, CommandFileName), "Command File Name").resetTo("").cutTo(kStatFileNameLength)
        .onTheEngineLineAs(EngineText::FileName),
};
// clang-format on

#undef OPTION

// Each row sits at its id, values are of their option's kind, and the load
// rules fit the kind they apply to.
constexpr bool tableIsWellFormed()
{
    // Walks the rows with a running index, so a row out of OptionId order fails at once, and the
    // final count catches a missing or extra row.
    std::size_t index = 0;
    for (const OptionRow& s : kOptionTable) {
        const bool isText = s.kind == OptionKind::Text;
        const bool nameList =
            s.list == OptionList::Teams || s.list == OptionList::ScheduleFiles || s.list == OptionList::SeriesFiles;
        const bool positionList = s.list == OptionList::VisitingPitchers || s.list == OptionList::HomePitchers;
        // Ties field.index() to the kind's number, which is what lets flagField, integerField and
        // textField use std::get<0>, <1> and <2> without checking.
        if (static_cast<std::size_t>(s.id) != index++ || s.field.index() != static_cast<std::size_t>(s.kind))
            return false;
        // Each missing value must be text exactly when the option is text, so valueOf never has to
        // turn a number into a string or the reverse.
        for (const TableValue& v : {s.missingAtStartup, s.missingOnLoad, s.missingInSeason})
            if (v.isText != isText)
                return false;
        // The same rule for the reset value, checked only on rows that have one.
        if (s.reset && s.resetValue.isText != isText)
            return false;
        // Clamping and the engine-version check act on numbers, and loadedInteger applies them
        // only to integer rows.
        if ((s.clamped || s.engineVersion) && s.kind != OptionKind::Integer)
            return false;
        // Name lists hold strings matched by name, so their rows must be text; pitcher lists are
        // read as positions, so their rows must be integers.
        if ((nameList && !isText) || (positionList && s.kind != OptionKind::Integer))
            return false;
        // A fixed saved text, roster reading and a command-line text rule all act on strings, so
        // only text rows may carry them.
        if ((s.savedAs != nullptr || s.readsRosters || s.engineText != EngineText::Any) && !isText)
            return false;
    }
    return index == kOptionCount;
}
// Evaluated at compile time, so a misplaced row or a value of the wrong kind stops the build
// instead of reading a key into the wrong field at run time.
static_assert(tableIsWellFormed(), "every option once, in OptionId order, with values of its kind");

// A step of a read or write: one option, or every option of a group in table
// order; some steps belong to the wizard's variant only. The constructors are
// implicit so that a key order lists plain ids and groups.
struct Step {
    // When true the step stands for every row of group, and id is not used.
    bool wholeGroup = false;
    OptionId id{};
    OptionGroup group{};
    // forEachOption skips the step unless the read or write is the wizard variant.
    bool wizardOnly = false;

    constexpr Step(OptionId option) : id(option) {}
    constexpr Step(OptionGroup g) : wholeGroup(true), group(g) {}
};

// Builds a single-option step that only the wizard variant runs, such as QLX Version in the
// options load, which the dialog load leaves as it is.
constexpr Step wizardOnly(OptionId id)
{
    Step s(id);
    s.wizardOnly = true;
    return s;
}

using enum OptionId;
using enum OptionGroup;

// clang-format off

// The start-up read: the program preferences. "Home Directory" is compared
// with the working folder and rewritten before these (readStartupSettings).
constexpr Step kStartupRead[] = {
    AutoLoadSchedule, ShowDetailedErrorMessages, DATDirectory, StatisticFile,
    ListViewStyle, ListViewGrid, SortBy, SortOrder, QLXVersion,
    StatFileViewer, ScheduleEditor, TeamEditor, TeamEditor2, AutoSchedule, QLXPlayoffs,
    LoadingScreen,
};

// The options load. The home folder in use is not read: it stays the folder
// that dizaze.ini lies in, whatever the file names.
constexpr Step kOptionsLoad[] = {
    DATDirectory, StatisticFile,
    wizardOnly(QLXVersion),
    ClearAllAfterRun, SaveAllOptions, ShowDetailedErrorMessages, OptionType,
    TeamOptions, MiscOptions, ScheduleOptions, StatFileOptions,
};

// The options save. "QLX Version" is written on its own whenever it changes.
constexpr Step kOptionsSave[] = {
    HomeDirectory, DATDirectory, StatisticFile,
    wizardOnly(ScreenArea),
    ClearAllAfterRun, SaveAllOptions, ShowDetailedErrorMessages, OptionType,
    wizardOnly(ListViewStyle), wizardOnly(ListViewGrid),
    TeamOptions, MiscOptions, ScheduleOptions, StatFileOptions,
};

// The season save; in a season file each row is filed under its season section, which
// inSeasonFileUnder changes for DAT Directory and Statistic File.
constexpr Step kSeasonSave[] = {
    DATDirectory, SeasonCode, OptionType, StatisticFile, QLXVersion,
    MiscOptions, ScheduleOptions, StatFileOptions,
};

// The same keys as the season save, with QLX Version read first.
constexpr Step kSeasonLoad[] = {
    QLXVersion, DATDirectory, SeasonCode, OptionType, StatisticFile,
    MiscOptions, ScheduleOptions, StatFileOptions,
};

// clang-format on

// Calls `visit` with the row of every option of `steps`, in order.
template <class Visit> void forEachOption(std::span<const Step> steps, bool wizard, Visit visit)
{
    // Steps run in list order and a group step expands in table order, so each read's or write's
    // key order is fixed by its step list together with the table.
    for (const Step& step : steps) {
        // Non-wizard variants drop wizard-only steps: the dialog save writes neither Screen Area
        // nor the two list-view keys.
        if (step.wizardOnly && !wizard)
            continue;
        if (!step.wholeGroup) {
            visit(optionRow(step.id));
            continue;
        }
        // A group step scans the whole table and visits only that group's rows, in table order.
        for (const OptionRow& row : kOptionTable)
            if (row.group == step.group)
                visit(row);
    }
}

// Dialog and wizard loads share one list; they differ only through the wizard flag that
// forEachOption receives.
std::span<const Step> stepsOf(OptionRead read)
{
    switch (read) {
    case OptionRead::Startup:
        return kStartupRead;
    case OptionRead::DialogLoad:
    case OptionRead::WizardLoad:
        return kOptionsLoad;
    case OptionRead::SeasonLoad:
        return kSeasonLoad;
    }
    // Reached only for a value outside the enum; the empty span makes the read visit nothing.
    return {};
}

std::span<const Step> stepsOf(OptionWrite write)
{
    switch (write) {
    case OptionWrite::DialogSave:
    case OptionWrite::WizardSave:
        return kOptionsSave;
    case OptionWrite::SeasonSave:
        return kSeasonSave;
    }
    return {};
}

// Season files may file a row under another section; dizaze.ini always uses the row's own section.
const char* sectionIn(bool seasonFile, const OptionRow& row)
{
    return seasonFile ? row.seasonSection() : row.section();
}

// Turns a table value into the alternative of the given kind; a flag takes any nonzero number as
// true.
OptionValue valueOf(OptionKind kind, const TableValue& v)
{
    switch (kind) {
    case OptionKind::Flag:
        return v.number != 0;
    case OptionKind::Integer:
        return v.number;
    case OptionKind::Text:
        return std::string(v.text);
    }
    return {};
}

// Throws std::invalid_argument, naming the option, when an id of one kind is used as another, such
// as integerField on a flag.
const OptionRow& rowOfKind(OptionId id, OptionKind kind)
{
    const OptionRow& row = optionRow(id);
    if (row.kind != kind)
        throw std::invalid_argument(std::string("option ") + row.name + " is of another kind");
    return row;
}

// The accessors only take a field's address, so a const record is never changed.
RunOptions& unconst(const RunOptions& options)
{
    return const_cast<RunOptions&>(options);
}

// What a load makes of a stored number: clamped to its range, a position
// within its pitcher list or -1; nothing for a code that names no engine
// version, which leaves the option as it was.
std::optional<std::int32_t> loadedInteger(const OptionRow& row, std::int32_t value, std::pair<int, int> pitcherCounts)
{
    // An engine-version row whose code engineVersionForCode does not know yields nothing, and
    // readOptions then keeps the option's current value.
    if (row.engineVersion && !engineVersionForCode(value))
        return std::nullopt;
    if (row.clamped)
        value = std::clamp(value, row.minimum, row.maximum);
    // Positions are checked against the counts of the latest readRosters call; before any call
    // both counts are 0, so every stored position becomes -1. With 9 visiting pitchers, 9 becomes
    // -1 and 8 stays.
    if (row.list == OptionList::VisitingPitchers || row.list == OptionList::HomePitchers) {
        const int count = row.list == OptionList::VisitingPitchers ? pitcherCounts.first : pitcherCounts.second;
        if (value < 0 || value >= count)
            value = -1;
    }
    return value;
}

}  // namespace

// An empty value passes every kind, and Any accepts any text.
bool engineTextAcceptable(EngineText kind, std::string_view value)
{
    if (kind == EngineText::Any)
        return true;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses space, control bytes and DEL; bytes from 0x80 up pass, so non-ASCII text is
        // accepted.
        if (byte <= ' ' || byte == 0x7f)
            return false;
        // A file name also refuses every character listed in kEngineNameRefused.
        if (kind == EngineText::FileName && std::string_view(kEngineNameRefused).find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// The rule as shown to the user for each kind; Any has no rule and yields an empty string.
const char* engineTextRule(EngineText kind)
{
    switch (kind) {
    case EngineText::Any:
        break;
    case EngineText::Word:
        return "No blanks: the engine's command line carries the value as one word.";
    case EngineText::FileName:
        return "No blanks, and none of / \\ : * ? \" < > |: the engine's command line carries the name as "
               "one word, and the engine names a file with it.";
    }
    return "";
}

// The section names as dizaze.ini spells them; a value outside the enum gives an empty name.
const char* sectionName(OptionGroup group)
{
    switch (group) {
    case OptionGroup::Location:
        return "Location";
    case OptionGroup::Options:
        return "Options";
    case OptionGroup::TeamOptions:
        return "Team Options";
    case OptionGroup::MiscOptions:
        return "Misc Options";
    case OptionGroup::ScheduleOptions:
        return "Schedule Options";
    case OptionGroup::StatFileOptions:
        return "Stat File Options";
    }
    return "";
}

// Picks the missing value for the kind of read; the line after the switch, reached only for a
// value outside the enum, falls back to the load value.
OptionValue OptionRow::missingValue(OptionRead read) const
{
    switch (read) {
    case OptionRead::Startup:
        return valueOf(kind, missingAtStartup);
    case OptionRead::DialogLoad:
    case OptionRead::WizardLoad:
        return valueOf(kind, missingOnLoad);
    case OptionRead::SeasonLoad:
        return valueOf(kind, missingInSeason);
    }
    return valueOf(kind, missingOnLoad);
}

// Empty for rows never marked with resetTo, which resetOptions then leaves alone.
std::optional<OptionValue> OptionRow::resetTo() const
{
    if (!reset)
        return std::nullopt;
    return valueOf(kind, resetValue);
}

// The whole table in OptionId order, which resetOptions and describeOptions walk.
std::span<const OptionRow> optionTable()
{
    return kOptionTable;
}

// Indexes by id directly, relying on the compile-time check that each row sits at its id; the id
// is not range-checked here.
const OptionRow& optionRow(OptionId id)
{
    return kOptionTable[static_cast<std::size_t>(id)];
}

bool& flagField(RunOptions& o, OptionId id)
{
    // rowOfKind throws for an id of another kind before std::get runs, so get<0> always meets the
    // flag alternative.
    return std::get<0>(rowOfKind(id, OptionKind::Flag).field)(o);
}

std::int32_t& integerField(RunOptions& o, OptionId id)
{
    return std::get<1>(rowOfKind(id, OptionKind::Integer).field)(o);
}

std::string& textField(RunOptions& o, OptionId id)
{
    return std::get<2>(rowOfKind(id, OptionKind::Text).field)(o);
}

// The const overloads go through unconst, since the accessor only hands back a reference to the
// field and the read through it does not write.
bool flagField(const RunOptions& o, OptionId id)
{
    return flagField(unconst(o), id);
}

std::int32_t integerField(const RunOptions& o, OptionId id)
{
    return integerField(unconst(o), id);
}

const std::string& textField(const RunOptions& o, OptionId id)
{
    return textField(unconst(o), id);
}

// Copies the field's current value into the alternative of the option's kind.
OptionValue optionValue(const RunOptions& o, OptionId id)
{
    switch (optionRow(id).kind) {
    case OptionKind::Flag:
        return flagField(o, id);
    case OptionKind::Integer:
        return integerField(o, id);
    case OptionKind::Text:
        return textField(o, id);
    }
    return {};
}

void setOptionValue(RunOptions& o, OptionId id, const OptionValue& value)
{
    // Dispatches on the value's alternative, not on the row's kind, so a value of the wrong kind
    // makes the field accessor throw std::invalid_argument.
    switch (value.index()) {
    case 0:
        flagField(o, id) = std::get<bool>(value);
        break;
    case 1:
        integerField(o, id) = std::get<std::int32_t>(value);
        break;
    case 2:
        textField(o, id) = std::get<std::string>(value);
        break;
    }
}

// The text dizaze.ini stores: flags as "1" or "0", integers in decimal (-1 for no pitcher), text
// as it is.
std::string optionText(const RunOptions& o, OptionId id)
{
    switch (optionRow(id).kind) {
    case OptionKind::Flag:
        return flagField(o, id) ? "1" : "0";
    case OptionKind::Integer:
        return std::to_string(integerField(o, id));
    case OptionKind::Text:
        return textField(o, id);
    }
    return {};
}

const std::vector<std::string>& OptionsLists::of(OptionList list) const
{
    // A static empty list answers None and the pitcher lists, so the returned reference stays
    // valid after the call.
    static const std::vector<std::string> none;
    switch (list) {
    case OptionList::Teams:
        return teams;
    case OptionList::ScheduleFiles:
        return scheduleFiles;
    case OptionList::SeriesFiles:
        return seriesFiles;
    default:
        return none;
    }
}

void readOptions(OptionRead read, const SettingsReader& file, RunOptions& o, const OptionsLists& lists,
                 std::string* engineBaseName)
{
    // The start-up read stores numbers as read; every other read is a load, which checks integers
    // and matches texts against their lists.
    const bool load = read != OptionRead::Startup;
    const bool seasonFile = read == OptionRead::SeasonLoad;
    std::pair<int, int> pitcherCounts{0, 0};
    // Only WizardLoad runs the wizard-only steps, such as QLX Version.
    forEachOption(stepsOf(read), read == OptionRead::WizardLoad, [&](const OptionRow& row) {
        const char* section = sectionIn(seasonFile, row);
        const OptionValue missing = row.missingValue(read);
        switch (row.kind) {
        case OptionKind::Flag:
            flagField(o, row.id) = file.readFlag(section, row.key, std::get<bool>(missing));
            break;
        case OptionKind::Integer: {
            // An absent key gives the read's missing value: QLX Version falls back to
            // kStartupEngineVersion at start-up but to 0 on a load, where 0 then counts as a
            // version code like any other.
            const std::int32_t stored = file.readInteger(section, row.key, std::get<std::int32_t>(missing));
            if (!load) {
                integerField(o, row.id) = stored;
            } else if (const auto value = loadedInteger(row, stored, pitcherCounts)) {
                integerField(o, row.id) = *value;
                if (row.engineVersion && engineBaseName)
                    *engineBaseName = engineVersionForCode(*value)->executable;
            }
            break;
        }
        case OptionKind::Text: {
            std::string value = file.readString(section, row.key, std::get<std::string>(missing));
            // Listed texts take the list's spelling; an unmatched name goes to findUnlisted when
            // one is given, and otherwise the field becomes empty.
            if (load && row.list != OptionList::None) {
                const std::string stored = value;
                value = lookupEntry(lists.of(row.list), value);
                if (value.empty() && !stored.empty() && lists.findUnlisted)
                    value = lists.findUnlisted(row.list, stored);
            }
            // A maxLength of 0 means no limit; a longer name is cut to its first maxLength bytes.
            if (load && row.maxLength > 0 && value.size() > row.maxLength)
                value.resize(row.maxLength);
            textField(o, row.id) = value;
            break;
        }
        }
        // Runs after the row is stored, so readRosters sees the Home Team just loaded and the
        // Visiting Team loaded before it; the counts then serve the two pitcher rows later in Team
        // Options.
        if (load && row.readsRosters && lists.readRosters)
            pitcherCounts = lists.readRosters(o.TeamOptions.VisitingTeam, o.TeamOptions.HomeTeam);
    });
}

// Writes one key alone, always under the dizaze.ini section, and stores optionText rather than a
// fixed saved text.
void writeOption(const SettingsFile& file, const RunOptions& o, OptionId id)
{
    const OptionRow& row = optionRow(id);
    file.writeString(row.section(), row.key, optionText(o, id));
}

// Collects every key of the write in step order; a row with a fixed saved text stores that text
// instead of its field.
SettingsBatch optionWrites(OptionWrite write, const RunOptions& o)
{
    const bool seasonFile = write == OptionWrite::SeasonSave;
    SettingsBatch batch;
    forEachOption(stepsOf(write), write == OptionWrite::WizardSave, [&](const OptionRow& row) {
        batch.writeString(sectionIn(seasonFile, row), row.key, row.savedAs ? row.savedAs : optionText(o, row.id));
    });
    return batch;
}

void writeOptions(OptionWrite write, const SettingsFile& file, const RunOptions& o)
{
    // Every key in one replacement of the file: a save of seventy keys reads
    // and writes the file once, and is stored whole or not at all.
    file.writeMany(optionWrites(write, o));
}

// The ids a read visits, in the same order and with the same wizard filtering as readOptions.
std::vector<OptionId> optionOrder(OptionRead read)
{
    std::vector<OptionId> ids;
    forEachOption(stepsOf(read), read == OptionRead::WizardLoad, [&](const OptionRow& row) { ids.push_back(row.id); });
    return ids;
}

// The section and key pairs as the read looks them up, with season sections for SeasonLoad.
std::vector<std::pair<std::string, std::string>> optionKeys(OptionRead read)
{
    std::vector<std::pair<std::string, std::string>> keys;
    forEachOption(stepsOf(read), read == OptionRead::WizardLoad, [&](const OptionRow& row) {
        keys.emplace_back(sectionIn(read == OptionRead::SeasonLoad, row), row.key);
    });
    return keys;
}

// The same for a write, with season sections for SeasonSave.
std::vector<std::pair<std::string, std::string>> optionKeys(OptionWrite write)
{
    std::vector<std::pair<std::string, std::string>> keys;
    forEachOption(stepsOf(write), write == OptionWrite::WizardSave, [&](const OptionRow& row) {
        keys.emplace_back(sectionIn(write == OptionWrite::SeasonSave, row), row.key);
    });
    return keys;
}

}  // namespace runqlx
