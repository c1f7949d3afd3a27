#include "run/optionform.h"

#include <algorithm>
#include <limits>

#include "common/asciicase.h"
#include "common/dirlist.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "run/commandfile.h"
#include "run/optionlists.h"
#include "run/optionrosters.h"
#include "run/seasoncommands.h"
#include "schedule/statfiles.h"
#include "settings/optionreset.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

using Id = OptionId;
using C = FormControl;

// The controls a reset leaves usable: the teams with their "Edit" buttons,
// the number of games, the N/Y/C cells of auto manage, auto lineup and
// batting order, and the delay factor (the pitcher lists, the check boxes of
// "Use DH" and the misc options are always usable).
constexpr C kUsableAfterReset[] = {
    C::VisitingTeam,           C::VisitingEdit,   C::HomeTeam,          C::HomeEdit,       C::NumberOfGames,
    C::AutoManageVisitor,      C::AutoManageHome, C::AutoLineupVisitor, C::AutoLineupHome, C::AdjustBattingOrderVisitor,
    C::AdjustBattingOrderHome, C::DelayFactor};

// The cells the number of games governs.
constexpr Id kGamesCells[] = {Id::UseAutoManageVisitor, Id::UseAutoManageHome,      Id::UseAutoLineupVisitor,
                              Id::UseAutoLineupHome,    Id::UseSpotStartersVisitor, Id::UseSpotStartersHome};

bool isDhBox(Id id)
{
    return id == Id::DHHome || id == Id::DHAway || id == Id::DHNever;
}

}  // namespace

const std::array<StatFileRow, 4>& statFileRows()
{
    static const std::array<StatFileRow, 4> rows = {{
        {"Statistics File", Id::UseStatsFile, Id::ClearStatsFile, Id::StatsFile, C::StatsFile, C::ClearStatsFile},
        {"Box Score File", Id::UseBoxScoreFile, Id::ClearBoxScoreFile, Id::BoxScoreFile, C::BoxScoreFile,
         C::ClearBoxScoreFile},
        {"Score Card File", Id::UseScoreCardFile, Id::ClearScoreCardFile, Id::ScoreCardFile, C::ScoreCardFile,
         C::ClearScoreCardFile},
        {"Star Box File", Id::UseStarBoxFile, Id::ClearStarBoxFile, Id::StarBoxFile, C::StarBoxFile,
         C::ClearStarBoxFile},
    }};
    return rows;
}

const std::array<ThreeWayCell, 8>& threeWayCells()
{
    static const std::array<ThreeWayCell, 8> cells = {{
        {Id::UseAutoManageVisitor, C::AutoManageVisitor},
        {Id::UseAutoManageHome, C::AutoManageHome},
        {Id::UseAutoLineupVisitor, C::AutoLineupVisitor},
        {Id::UseAutoLineupHome, C::AutoLineupHome},
        {Id::UseSpotStartersVisitor, C::SpotStartersVisitor},
        {Id::UseSpotStartersHome, C::SpotStartersHome},
        {Id::UseAdjustBattingOrderVisitor, C::AdjustBattingOrderVisitor},
        {Id::UseAdjustBattingOrderHome, C::AdjustBattingOrderHome},
    }};
    return cells;
}

OptionForm::OptionForm(RosterReader reader) : reader_(std::move(reader))
{
    if (!reader_)
        reader_ = [](const std::string& dat, const std::string& team) { return runqlx::readRoster(dat, team); };
    reset();
}

void OptionForm::open(const FormSource& source, OptionsVariant variant, const SettingsReader* file,
                      std::string* engineBaseName)
{
    std::optional<SettingsReader> read;
    if (!file) {
        read.emplace(settingsPath(source.main));
        file = &*read;
    }
    reset();
    takeOver(source.main);
    // The version first, so that the load keeps the letters that engine takes.
    setEngineVersion(source.engineVersion);
    // The lists of the folder the load ends on: the one dizaze.ini names.
    const OptionRow& dat = optionRow(Id::DATDirectory);
    values_.Location.DATDirectory = file->readString(dat.section(), dat.key, "");
    fillLists(source.scanned);
    load(variant, *file, engineBaseName);
}

void OptionForm::follow(const FormSource& source)
{
    takeOver(source.main);
    setEngineVersion(source.engineVersion);
    fillLists(source.scanned);
}

void OptionForm::fillLists(const ScannedFolder* scanned)
{
    OptionsLists filled = gatherOptionsLists(values_.Location.DATDirectory, scanned);
    // Only a folder that listed nothing is asked why: an empty folder is an
    // empty league, a folder that is not there (or cannot be read) is none.
    const bool nothing = filled.teams.empty() && filled.scheduleFiles.empty() && filled.seriesFiles.empty();
    listingProblem_ = nothing ? runqlx::listingProblem(values_.Location.DATDirectory) : std::string();
    if (!listingProblem_.empty() && !filled.findUnlisted) {
        // A name is kept as it stands while its folder cannot be looked into.
        filled.findUnlisted = [](OptionList, const std::string& name) { return name; };
    }
    // The look-up of unlisted names follows the folder even when the lists stay the same.
    lists_.findUnlisted = std::move(filled.findUnlisted);
    if (listingProblem_.empty() && (filled.teams != lists_.teams || filled.scheduleFiles != lists_.scheduleFiles ||
                                    filled.seriesFiles != lists_.seriesFiles)) {
        // A window shows a long team list again only when it changed.
        lists_.teams = std::move(filled.teams);
        lists_.scheduleFiles = std::move(filled.scheduleFiles);
        lists_.seriesFiles = std::move(filled.seriesFiles);
        ++listsGeneration_;
    }
    applyListing();
    // The teams still chosen are read again, as their files are now.
    for (Side side : {Side::Visiting, Side::Home})
        rereadTeam(side);
}

void OptionForm::changeDatDirectory(const std::string& folder, const ScannedFolder* scanned)
{
    values_.Location.DATDirectory = folder;
    fillLists(scanned);
}

void OptionForm::applyListing()
{
    auto& t = values_.TeamOptions;
    auto& s = values_.ScheduleOptions;
    if (!listingProblem_.empty()) {
        // The names kept are what the lists offer, each as the folder's
        // files answer to it by name (or as it stands).
        auto kept = [this](OptionList list, std::string& name) {
            if (name.empty())
                return std::vector<std::string>{};
            if (const std::string found = lists_.findUnlisted(list, name); !found.empty())
                name = found;
            return std::vector<std::string>{name};
        };
        std::vector<std::string> teams = kept(OptionList::Teams, t.VisitingTeam);
        for (std::string& home : kept(OptionList::Teams, t.HomeTeam))
            if (teams.empty() || teams.front() != home)
                teams.push_back(home);
        std::vector<std::string> schedules = kept(OptionList::ScheduleFiles, s.ScheduleFile);
        std::vector<std::string> series = kept(OptionList::SeriesFiles, s.SeriesFile);
        if (teams != lists_.teams || schedules != lists_.scheduleFiles || series != lists_.seriesFiles) {
            lists_.teams = std::move(teams);
            lists_.scheduleFiles = std::move(schedules);
            lists_.seriesFiles = std::move(series);
            ++listsGeneration_;
        }
        return;
    }
    // A name the lists no longer hold is no longer chosen; one they hold in
    // another letter case takes the entry's own text.
    auto listed = [](const std::vector<std::string>& list, const std::string& name) {
        for (const std::string& entry : list)
            if (equalsIgnoringCase(entry, name))
                return entry;
        return std::string();
    };
    for (Side side : {Side::Visiting, Side::Home}) {
        std::string& team = side == Side::Visiting ? t.VisitingTeam : t.HomeTeam;
        if (team.empty())
            continue;
        const std::string entry = listed(lists_.teams, team);
        if (entry.empty())
            forgetTeam(side);
        else
            team = entry;
    }
    s.ScheduleFile = s.ScheduleFile.empty() ? std::string() : listed(lists_.scheduleFiles, s.ScheduleFile);
    s.SeriesFile = s.SeriesFile.empty() ? std::string() : listed(lists_.seriesFiles, s.SeriesFile);
}

bool OptionForm::teamFileThere(const std::string& team) const
{
    return !team.empty() && !findFileIgnoringCase(values_.Location.DATDirectory, team + ".dat").empty();
}

void OptionForm::rereadTeam(Side side)
{
    const bool visiting = side == Side::Visiting;
    const std::string& team = visiting ? values_.TeamOptions.VisitingTeam : values_.TeamOptions.HomeTeam;
    Roster& held = visiting ? visiting_ : home_;
    std::int32_t& position = integerField(values_, visiting ? Id::VisitingPitcher : Id::HomePitcher);
    // A team file that is not there keeps what was read of it (and the
    // starter saved for it): a run refuses it, naming it.
    if (!teamFileThere(team))
        return;
    Roster now = reader_(values_.Location.DATDirectory, team);
    if (now.pitchers == held.pitchers && now.batters == held.batters)
        return;
    const std::string chosen = pitcherRowAt(held, position);
    if (values_.Options.ShowDetailedErrorMessages)
        messages_.insert(messages_.end(), now.messages.begin(), now.messages.end());
    if (!chosen.empty()) {
        // The starter chosen is kept by his name, wherever he now stands.
        position = findStarter(now, chosen, position);
        if (position < 0)
            notices_.push_back(starterGoneNotice(visiting, team, chosen));
    } else if (position >= static_cast<std::int32_t>(now.pitchers.size())) {
        // A saved position that no roster was read for yet: as a load takes it.
        position = -1;
    }
    held = std::move(now);
}

void OptionForm::recheckStarters()
{
    for (Side side : {Side::Visiting, Side::Home})
        rereadTeam(side);
}

void OptionForm::reset()
{
    resetOptions(values_);
    visiting_ = Roster{};
    home_ = Roster{};
    limitThreeWayCells();
    usable_.fill(false);
    for (C c : kUsableAfterReset)
        setUsable(c, true);
    setUsable(C::UpdateSchedule, autoLoadSchedule_);
    // Names the lists of an unlisted folder kept are no longer chosen.
    if (!listingProblem_.empty())
        applyListing();
}

void OptionForm::takeOver(const RunOptions& main)
{
    RunOptions& o = values_;
    o.Location = main.Location;
    o.Options.SortBy = main.Options.SortBy;
    o.Options.SortOrder = main.Options.SortOrder;
    o.Options.ListViewStyle = main.Options.ListViewStyle;
    o.Options.ListViewGrid = main.Options.ListViewGrid;
    o.Options.LoadingScreen = main.Options.LoadingScreen;
    o.Options.AutoLoadSchedule = main.Options.AutoLoadSchedule;
}

void OptionForm::setEngineVersion(std::int32_t code)
{
    mainEngineVersion_ = code;
    values_.Options.QLXVersion = code;
    limitThreeWayCells();
}

std::optional<std::int32_t> OptionForm::engineVersionInCharge() const
{
    if (!mainEngineVersion_)
        return std::nullopt;
    const std::int32_t own = values_.Options.QLXVersion;
    return engineVersionForCode(own) ? own : *mainEngineVersion_;
}

const EngineVersion& OptionForm::engineInCharge() const
{
    const std::optional<std::int32_t> code = engineVersionInCharge();
    const EngineVersion* v = code ? engineVersionForCode(*code) : nullptr;
    // A code no engine has runs the engine a program starts with.
    return v ? *v : *engineVersionForCode(kStartupEngineVersion);
}

void OptionForm::limitThreeWayCells()
{
    // Before any engine is in charge the cells keep their own range.
    threeWayMaximum_ = engineVersionInCharge() ? engineInCharge().threeWayMaximum : kThreeWayMaximum;
    for (const ThreeWayCell& cell : threeWayCells()) {
        std::int32_t& v = integerField(values_, cell.option);
        v = clampedThreeWay(v);
    }
}

std::int32_t OptionForm::clampedThreeWay(std::int32_t value) const
{
    return std::clamp(value, 0, threeWayMaximum_);
}

void OptionForm::setAutoLoadSchedule(bool on)
{
    autoLoadSchedule_ = on;
    setUsable(C::UpdateSchedule, on);
}

void OptionForm::setFlag(Id id, bool on, Change by)
{
    bool& field = flagField(values_, id);
    if (field == on)
        return;  // a box that does not change runs no rule
    field = on;
    // Values loaded from a file, or set by another DH rule, stay as they are.
    if (isDhBox(id) && by != Change::User)
        return;
    runFlagRule(id, on);
}

namespace {

// A box that makes its value usable; cleared, it puts the value back to the
// value a reset gives it (the option table's).
struct ValueBox {
    Id box;
    Id value;
    std::array<C, 3> controls;
    std::size_t controlCount;
};
constexpr ValueBox kValueBoxes[] = {
    {Id::UseGames, Id::NumberOfGames, {C::NumberOfGames}, 1},
    {Id::UsePitchingRotationVisitingTeam, Id::VisitingTeamRotation, {C::VisitingRotation}, 1},
    {Id::UsePitchingRotationHomeTeam, Id::HomeTeamRotation, {C::HomeRotation}, 1},
    {Id::UseDelayFactor, Id::DelayFactor, {C::DelayFactor}, 1},
    {Id::UseNormalization, Id::NormalizationFactor, {C::NormalizationFactor}, 1},
    {Id::UsePitchingRotation, Id::Rotation, {C::ScheduleRotation}, 1},
    {Id::UseStatsFilePath, Id::StatsFilePath, {C::StatsFilePath, C::ChooseStatsFolder, C::CreateStatsFolder}, 3},
    {Id::UseCommandFile, Id::CommandFileName, {C::CommandFileName}, 1},
};

std::int32_t resetNumber(Id id)
{
    return std::get<std::int32_t>(*optionRow(id).resetTo());
}

// Boxes of which exactly one is set after a click on either, each pair once.
constexpr std::pair<Id, Id> kExclusivePairs[] = {{Id::ClearAllAfterRun, Id::SaveAllOptions}};

}  // namespace

void OptionForm::runFlagRule(Id id, bool on)
{
    const Change rule = Change::Rule;
    for (const ValueBox& v : kValueBoxes) {
        if (v.box != id)
            continue;
        if (!on) {
            const OptionValue reset = *optionRow(v.value).resetTo();
            if (const auto* number = std::get_if<std::int32_t>(&reset))
                setNumber(v.value, *number);
            else
                setText(v.value, std::get<std::string>(reset), Change::Rule);
        }
        for (std::size_t i = 0; i < v.controlCount; ++i)
            setUsable(v.controls[i], on);
        return;
    }
    for (const auto& [a, b] : kExclusivePairs) {
        if (id == a || id == b) {
            setFlag(id == a ? b : a, !on, rule);
            return;
        }
    }
    switch (id) {
    case Id::UseVisitingTeam:
    case Id::UseHomeTeam: {
        const bool visiting = id == Id::UseVisitingTeam;
        setUsable(visiting ? C::VisitingTeam : C::HomeTeam, on);
        setUsable(visiting ? C::VisitingEdit : C::HomeEdit, on);
        if (!on)
            forgetTeam(visiting ? Side::Visiting : Side::Home);
        break;
    }
    case Id::UseScheduleFile:
    case Id::UseSeriesFile: {
        const bool schedule = id == Id::UseScheduleFile;
        setUsable(schedule ? C::ScheduleFile : C::SeriesFile, on);
        if (on)
            setFlag(schedule ? Id::UseSeriesFile : Id::UseScheduleFile, false, rule);
        else
            setText(schedule ? Id::ScheduleFile : Id::SeriesFile, "", Change::Rule);
        break;
    }
    // After any click on a DH box exactly one of the three is set: the one
    // clicked when it was set, otherwise the next in the cycle Home, Always, Never.
    case Id::DHHome:
        setFlag(Id::DHAway, !on, rule);
        setFlag(Id::DHNever, false, rule);
        break;
    case Id::DHAway:
        setFlag(Id::DHHome, false, rule);
        setFlag(Id::DHNever, !on, rule);
        break;
    case Id::DHNever:
        setFlag(Id::DHHome, !on, rule);
        setFlag(Id::DHAway, false, rule);
        break;
    default:
        for (const StatFileRow& row : statFileRows()) {
            if (row.use != id)
                continue;
            if (!on) {
                setText(row.name, "", Change::Rule);
                setFlag(row.clear, false, rule);
            }
            setUsable(row.nameControl, on);
            setUsable(row.clearControl, on);
        }
        break;
    }
}

void OptionForm::setNumber(Id id, std::int32_t value)
{
    std::int32_t& field = integerField(values_, id);
    for (const ThreeWayCell& cell : threeWayCells())
        if (cell.option == id)
            value = clampedThreeWay(value);
    if (field == value)
        return;
    field = value;
    if (id == Id::NumberOfGames)
        runGamesRule(value);
    else if (id == Id::QLXVersion)
        limitThreeWayCells();
}

void OptionForm::runGamesRule(std::int32_t games)
{
    const Change rule = Change::Rule;
    const bool several = games > 1;
    for (C c : {C::VisitingRotationBox, C::VisitingRotation, C::HomeRotationBox, C::HomeRotation})
        setUsable(c, several);
    for (Id rotation : {Id::VisitingTeamRotation, Id::HomeTeamRotation})
        setNumber(rotation, resetNumber(rotation));
    if (several) {
        for (C c : {C::AutoManageVisitor, C::AutoManageHome, C::AutoLineupVisitor, C::AutoLineupHome,
                    C::SpotStartersVisitor, C::SpotStartersHome})
            setUsable(c, true);
        setFlag(Id::UseSoundEffects, false, rule);
        setFlag(Id::UseDelayFactor, true, rule);
        setNumber(Id::DelayFactor, 0);
    } else {
        for (Id cell : kGamesCells)
            setNumber(cell, 0);
        setUsable(C::SpotStartersVisitor, false);
        setUsable(C::SpotStartersHome, false);
        setFlag(Id::UseSoundEffects, true, rule);
        setNumber(Id::DelayFactor, resetNumber(Id::DelayFactor));
    }
}

bool OptionForm::setText(Id id, const std::string& value, Change by)
{
    // A typed text the engine's line cannot carry is not taken: the field
    // goes on showing what the form holds.
    if (by == Change::User && !engineTextAcceptable(optionRow(id).engineText, value))
        return false;
    textField(values_, id) = value;
    return true;
}

void OptionForm::setOptionType(const std::string& type)
{
    values_.Options.OptionType = type;
}

void OptionForm::stepThreeWay(Id id, int delta)
{
    setNumber(id, clampedThreeWay(integerField(values_, id) + delta));
}

void OptionForm::readRoster(Side side)
{
    Roster& r = side == Side::Visiting ? visiting_ : home_;
    const std::string& team = side == Side::Visiting ? values_.TeamOptions.VisitingTeam : values_.TeamOptions.HomeTeam;
    if (team.empty())
        return;  // an empty team box reads nothing
    r = reader_(values_.Location.DATDirectory, team);
    if (values_.Options.ShowDetailedErrorMessages)
        messages_.insert(messages_.end(), r.messages.begin(), r.messages.end());
}

void OptionForm::forgetTeam(Side side)
{
    // No team: no roster, so no starter either.
    const bool visiting = side == Side::Visiting;
    textField(values_, visiting ? Id::VisitingTeam : Id::HomeTeam).clear();
    (visiting ? visiting_ : home_) = Roster{};
    integerField(values_, visiting ? Id::VisitingPitcher : Id::HomePitcher) = -1;
}

void OptionForm::chooseTeam(Side side, const std::string& team)
{
    const bool visiting = side == Side::Visiting;
    // Only a team of the lists can be chosen.
    if (std::find(lists_.teams.begin(), lists_.teams.end(), team) == lists_.teams.end())
        return;
    setText(visiting ? Id::VisitingTeam : Id::HomeTeam, team, Change::Rule);
    readRoster(side);
    // The reader leaves the pitcher list without a choice.
    integerField(values_, visiting ? Id::VisitingPitcher : Id::HomePitcher) = -1;
}

void OptionForm::chooseListed(Id id, const std::string& entry)
{
    const auto& list = id == Id::ScheduleFile ? lists_.scheduleFiles : lists_.seriesFiles;
    if ((id == Id::ScheduleFile || id == Id::SeriesFile) && std::find(list.begin(), list.end(), entry) != list.end())
        setText(id, entry, Change::Rule);
}

void OptionForm::choosePitcher(Side side, std::int32_t position)
{
    const Roster& r = roster(side);
    if (position < 0 || static_cast<std::size_t>(position) >= r.pitchers.size())
        position = -1;
    integerField(values_, side == Side::Visiting ? Id::VisitingPitcher : Id::HomePitcher) = position;
}

PitcherRows OptionForm::selectedPitchers() const
{
    // A side whose team box is clear plays no team, so it has no starter
    // either (a file may still name a team and a pitcher for it).
    const auto& t = values_.TeamOptions;
    return {t.UseVisitingTeam ? pitcherRowAt(visiting_, t.VisitingPitcher) : std::string(),
            t.UseHomeTeam ? pitcherRowAt(home_, t.HomePitcher) : std::string()};
}

std::vector<std::string> OptionForm::takeRosterMessages()
{
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
}

std::vector<std::string> OptionForm::takeNotices()
{
    std::vector<std::string> out;
    out.swap(notices_);
    return out;
}

void OptionForm::load(OptionsVariant variant, const SettingsReader& file, std::string* engineBaseName)
{
    const OptionRead read = variant == OptionsVariant::Wizard ? OptionRead::WizardLoad : OptionRead::DialogLoad;
    // The file's values as the load rules make them (names looked up in the
    // lists, numbers clamped, pitcher positions checked against the rosters).
    RunOptions loaded = values_;
    Roster visiting, home;
    // The form's own lists, with the roster reading of this load for its
    // duration (a league's team list is long to copy).
    const ScopeExit reading([this] { lists_.readRosters = nullptr; });
    lists_.readRosters = [&](const std::string& v, const std::string& h) {
        // While the folder cannot be listed, a team whose file is not there
        // either is not read (the opening said why) and its starter is kept
        // as saved: nothing says he is gone.
        auto unread = [&](const std::string& team) { return !listingProblem_.empty() && !teamFileThere(team); };
        visiting = v.empty() || unread(v) ? Roster{} : reader_(loaded.Location.DATDirectory, v);
        home = h.empty() || unread(h) ? Roster{} : reader_(loaded.Location.DATDirectory, h);
        auto count = [&](const Roster& r, const std::string& team) {
            const bool unknown = !team.empty() && unread(team) && r.pitchers.empty();
            return unknown ? std::numeric_limits<int>::max() : static_cast<int>(r.pitchers.size());
        };
        return std::pair<int, int>(count(visiting, v), count(home, h));
    };
    readOptions(read, file, loaded, lists_, engineBaseName);

    rosterOnLoad_ = {&visiting, &home};
    replay(read, loaded);
    rosterOnLoad_ = {nullptr, nullptr};
    // The lists of a folder that cannot be listed offer the names loaded.
    if (!listingProblem_.empty())
        applyListing();
}

void OptionForm::applySeason(const RunOptions& season, const ScannedFolder* scanned)
{
    const bool otherFolder = season.Location.DATDirectory != values_.Location.DATDirectory;
    replay(OptionRead::SeasonLoad, season);
    // The lists offer what the season's folder holds, its schedule among
    // them; the teams chosen stay as far as that folder lists them.
    if (otherFolder)
        fillLists(scanned);
    else if (!listingProblem_.empty())
        applyListing();
}

std::optional<std::int32_t> OptionForm::loadChosenSeason(Platform& platform, const std::string& title,
                                                         std::string* loadedPath, bool* loaded)
{
    if (loaded)
        *loaded = false;
    RunOptions season = values_;
    if (!loadSeasonCommand(platform, season, lists_, nullptr, title, loadedPath))
        return std::nullopt;
    if (loaded)
        *loaded = true;
    applySeason(season);
    if (!engineVersionForCode(season.Options.QLXVersion))
        return std::nullopt;
    return season.Options.QLXVersion;
}

bool OptionForm::saveChosenSeason(Platform& platform)
{
    return saveSeasonCommand(platform, values_);
}

void OptionForm::replay(OptionRead read, const RunOptions& source)
{
    // Each value is set in the order of the read, running its rules as the
    // window's controls would.
    for (Id id : optionOrder(read)) {
        const OptionRow& row = optionRow(id);
        switch (row.kind) {
        case OptionKind::Flag:
            setFlag(id, flagField(source, id), Change::Load);
            break;
        case OptionKind::Integer:
            if (row.list == OptionList::VisitingPitchers || row.list == OptionList::HomePitchers)
                integerField(values_, id) = integerField(source, id);
            else
                setNumber(id, integerField(source, id));
            break;
        case OptionKind::Text:
            setText(id, textField(source, id), Change::Load);
            break;
        }
        if (row.readsRosters && rosterOnLoad_.first) {
            // Both teams are chosen: their rosters, visiting first.
            visiting_ = values_.TeamOptions.VisitingTeam.empty() ? Roster{} : *rosterOnLoad_.first;
            home_ = values_.TeamOptions.HomeTeam.empty() ? Roster{} : *rosterOnLoad_.second;
            if (values_.Options.ShowDetailedErrorMessages)
                for (const Roster* r : {&visiting_, &home_})
                    messages_.insert(messages_.end(), r->messages.begin(), r->messages.end());
        }
    }
}

std::string confirmProblem(const RunOptions& o)
{
    const auto& f = o.StatFileOptions;
    if (f.UseStatsFilePath && f.StatsFilePath.empty())
        return "No statistic file folder is chosen.\nChoose one with \"...\", or clear \"Statistic File Path\".";
    if (f.UseStatsFilePath && !directoryExists(f.StatsFilePath))
        return "The statistic file folder " + f.StatsFilePath +
               " does not exist.\nMake it with \"Create New Directory\", or choose another folder.";
    if (f.UseCommandFile && f.CommandFileName.empty())
        return kNamelessCommandFile;
    // A name from a file that the engine's line could not carry as one word.
    // (Folders are given in a form without blanks; only the names count here.)
    try {
        buildEngineSwitches(o, o.Options.QLXVersion, {}, [](const std::string&) { return EngineFolder{"/", '/'}; });
    } catch (const EngineLineRefused& e) {
        return e.what();
    }
    if (f.UseCommandFile && !engineTextAcceptable(EngineText::FileName, f.CommandFileName))
        return "The command file name \"" + f.CommandFileName +
               "\" cannot name a command file for the engine: " + engineTextRule(EngineText::FileName) +
               "\nChoose another name in the options.";
    return {};
}

void OptionForm::confirm(OptionsVariant variant)
{
    if (const std::string problem = confirmProblem(values_); !problem.empty())
        throw OptionsRefused(problem);
    // The starters as their team files give them now.
    recheckStarters();
    if (values_.Options.SaveAllOptions)
        save(variant);
    clearStatisticalFiles(values_);
}

void OptionForm::save(OptionsVariant variant)
{
    saveOptions(values_, variant);
}

std::string datFolderNotListedMessage(const OptionForm& form)
{
    return "The DAT folder " + form.values().Location.DATDirectory + " cannot be listed: " + form.listingProblem() +
           ".\nThe team, pitcher, schedule and series names stored are kept as they are; \"OK\" saves them "
           "unchanged.";
}

void restoreSavedForm(OptionForm& form, RunOptions& main, const ScannedFolder* scanned)
{
    const SettingsReader file(settingsPath(main));
    form.open(FormSource{main, main.Options.QLXVersion, scanned}, OptionsVariant::Dialog, &file);
    main.Location.DATDirectory = form.values().Location.DATDirectory;
    main.Location.StatisticFile = form.values().Location.StatisticFile;
}

RunOptions startupRecord(const std::string& home, const SettingsReader& ini)
{
    RunOptions main;
    main.Location.HomeDirectory = home;
    readOptions(OptionRead::Startup, ini, main);
    return main;
}

}  // namespace runqlx
