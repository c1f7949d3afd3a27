// The options dialog and the wizard driven by random sequences of a user's
// actions: teams chosen and cleared, numbers typed and stepped, names typed,
// the DAT folder changed, the lists refreshed, team files edited and deleted,
// seasons loaded and saved, "Clear", the engine version switched, "OK" and
// "Cancel", "<< Back" and "Next >>", "Run QLX". After every step the line
// built from the window's option form must name exactly what its controls
// show (teams, pitchers, numbers, names, ticked boxes); after every "Run
// QLX" the engine must have been given what the window showed when it
// closed, with the team files as they are then, or nothing and a message
// saying why; and each time the options dialog opens, runqlx-cli must show
// the options the dialog shows.
//
// The sequence comes from a fixed seed; RUNQLX_OPTIONS_SEED and
// RUNQLX_OPTIONS_STEPS replay another (a failure prints both), and
// RUNQLX_OPTIONS_COLLECT=1 goes on after a failure and lists every kind of
// fault met.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/runhome.h"
#include "cli/commands.h"
#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/enginecommandline.h"
#include "run/ui/runoptions1024.h"
#include "run/ui/runoptions1024wizard.h"
#include "settings/settingsfile.h"
#include "teams/roster.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Steps per run: fewer under the sanitizers, which make each step slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSteps = 4000;
#else
// The number of steps when RUNQLX_OPTIONS_STEPS is unset. Each call to note() counts as one step,
// whether or not a window is open, so a window driven for a long time uses up the budget from the
// inside.
constexpr int kDefaultSteps = 10000;
#endif
// The seed used when RUNQLX_OPTIONS_SEED is unset. It seeds the std::mt19937_64 in Sequence, so
// each pick() draws the same numbers in the same order for a given seed.
constexpr std::uint64_t kDefaultSeed = 25;

// An unset or empty variable gives the fallback. Otherwise the text is read with strtoull in base
// 10, so text with no leading digits reads as 0 (for example a seed of 0 or zero steps) rather
// than falling back.
std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The text of a control as the program's own bytes (paths keep theirs).
std::string q(const QString& s)
{
    // Compared as bytes so a path read from a control matches byte for byte the std::string paths
    // the test builds with joinPath.
    return QFile::encodeName(s).toStdString();
}

// ---- the world: a home folder with two leagues ----------------------------------

struct World {
    // The home folder that dizaze.ini names; both league folders are created inside it, so all the
    // test's files go away with the TempDir.
    TempDir home;
    std::string league = home.makeDir("league");
    std::string other = home.makeDir("other");
    // Only a path: no step ever creates it, so choosing it as the DAT folder exercises a folder
    // that does not exist.
    std::string unmounted = joinPath(home.path(), "unmounted");  // never there
    // Holds the bytes each team file is restored to. Because it is keyed by path, teamFiles()
    // returns the paths in sorted order, and fileAction() picks among them by index.
    std::map<std::string, std::string> original;                 // team file path -> its first bytes

    World()
    {
        // A fixture that cannot be read becomes an empty string through value_or, so the files
        // written from it are empty rather than causing a throw.
        const std::string data = std::string(RUNQLX_TEST_DATA) + "/run/league/";
        const std::string harbors = readFileBytes(data + "HARBORS.dat").value_or("");
        const std::string miners = readFileBytes(data + "MINERS.dat").value_or("");
        // Five teams are built from two fixture files: COMETS and PILOTS copy HARBORS, and GULLS
        // copies MINERS. Each folder therefore holds teams whose rosters can be read.
        original[teamPath(league, "COMETS")] = harbors;
        original[teamPath(league, "HARBORS")] = harbors;
        original[teamPath(league, "MINERS")] = miners;
        original[teamPath(other, "GULLS")] = miners;
        original[teamPath(other, "PILOTS")] = harbors;
        restoreTeamFiles();
        // The schedule and series files are empty, because only their names take part in the
        // checks. LEAGUE.SCH and PLAYOFF.SER exist only in league and OTHER.SCH only in other.
        writeFileBytes(joinPath(league, "LEAGUE.SCH"), "");
        writeFileBytes(joinPath(league, "PLAYOFF.SER"), "");
        writeFileBytes(joinPath(other, "OTHER.SCH"), "");
        // Each season file is written into league. home.ssn and blank.ssn point at league, and
        // other.ssn switches to the other folder with the Team type. gone.ssn names a schedule
        // that is never written, and blank.ssn's stats name holds a blank.
        season("home.ssn", league, "Sch", "LEAGUE.SCH", "SEASON");
        season("other.ssn", other, "Team", "OTHER.SCH", "OTHER");
        season("gone.ssn", league, "Sch", "MISSING.SCH", "GONE");
        season("blank.ssn", league, "Sch", "LEAGUE.SCH", "MY STAT");
        // Version 0 selects diamv40 in engineFor, which is also the only version whose expected
        // switches include the batting-order and conceal switches.
        writeFileBytes(ini(), "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + league +
                                  "\r\n[Options]\r\nQLX Version=0\r\n");
    }
    static std::string teamPath(const std::string& folder, const std::string& team)
    {
        return joinPath(folder, team + ".dat");
    }
    std::string ini() const { return joinPath(home.path(), "dizaze.ini"); }
    // The file always lands in league. The dat argument only fills the season's DAT Directory key,
    // which is how other.ssn, stored in league, points to the other folder.
    void season(const std::string& name, const std::string& dat, const std::string& type, const std::string& schedule,
                const std::string& stats) const
    {
        writeFileBytes(joinPath(league, name), "[Options]\r\nDAT Directory=" + dat + "\r\nOption Type=" + type +
                                                   "\r\nQLX Version=0\r\n[Schedule Options]\r\nUse Schedule File=1\r\n"
                                                   "Schedule File=" +
                                                   schedule +
                                                   "\r\nDH Home=1\r\n[Stat File Options]\r\n"
                                                   "Use Stats File=1\r\nStats File=" +
                                                   stats + "\r\n");
    }
    // Writes every team file back in full, recreating any that were deleted and undoing swapped
    // starters.
    void restoreTeamFiles() const
    {
        for (const auto& [path, bytes] : original)
            writeFileBytes(path, bytes);
    }
    // Returns the paths only, in the map's sorted order. The bytes stay in `original`.
    std::vector<std::string> teamFiles() const
    {
        std::vector<std::string> out;
        for (const auto& [path, bytes] : original)
            out.push_back(path);
        return out;
    }
};

// Swaps two of the first five starters' lines of a team file, as a user
// editing it would.
bool swapStarters(const std::string& path, int first, int second)
{
    // A file that cannot be read, such as one a step has deleted, returns false and nothing is
    // written.
    auto bytes = readFileBytes(path);
    if (!bytes)
        return false;
    std::vector<std::string> lines;
    std::string line;
    // Each kept line includes its own '\n' (and any '\r' before it), so joining the lines back
    // gives the same line endings.
    for (char c : *bytes) {
        line += c;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    // A last line with no newline is kept as it is.
    if (!line.empty())
        lines.push_back(line);
    if (lines.size() < 16)
        return false;
    std::swap(lines[static_cast<std::size_t>(11 + first)], lines[static_cast<std::size_t>(11 + second)]);
    std::string out;
    for (const auto& l : lines)
        out += l;
    // The test reads an empty result from writeFileBytes as success, so this returns true only
    // when the write went through.
    return writeFileBytes(path, out).empty();
}

// ---- what the window shows --------------------------------------------------------

struct Shown {
    // A snapshot of the controls, read by readShown, from which switchesShown builds the expected
    // engine words without the form's own builder.
    std::string optionType;
    std::int32_t version = 0;
    std::string home, dat;  // the form's folders (the window shows none of them)
    bool useVisiting = false, useHome = false, useGames = false;
    std::string visiting, homeTeam;
    int games = 1;
    bool rotationVisiting = false, rotationHome = false;
    int rotationVisitingSize = 5, rotationHomeSize = 5;
    // Each three-way cell as 0, 1 or 2, read from the letter it shows.
    std::map<OptionId, int> cells;
    bool conceal = false, dh = false;
    std::string visitingPitcher, homePitcher;
    bool useSchedule = false, useSeries = false;
    std::string schedule, series;
    bool useRotation = false;
    int rotation = 5;
    bool autoLineup = false, spotStarters = false, dhHome = false, dhAway = false, dhNever = false, pause = false;
    bool sound = false, focusing = false, useDelay = false;
    int delay = 3;
    bool useNormalization = false;
    std::string normalization;
    bool useStatsPath = false;
    std::string statsPath;
    // Both maps are filled for all four stat files, so switchesShown's .at() lookups always find
    // their keys.
    std::map<OptionId, bool> use;
    std::map<OptionId, std::string> names;
    bool useCommandFile = false;
    std::string commandFile;
};

// Compares the caption with '&' mnemonics removed, or the accessible name, and returns the first
// match under `in`. Because only `in`'s children are searched, "Home" finds the team box in the
// team group and the DH box in the schedule group.
QCheckBox* boxNamed(QWidget* in, const QString& caption)
{
    for (QCheckBox* b : in->findChildren<QCheckBox*>())
        if (b->text().remove('&') == caption || b->accessibleName() == caption)
            return b;
    return nullptr;
}

// A box that is not found counts as unchecked.
bool checked(QWidget* in, const QString& caption)
{
    QCheckBox* b = boxNamed(in, caption);
    return b && b->isChecked();
}

// kNameOptions, kUseOptions and kNameCaptions are read in parallel: index i names one stat file's
// name option, its use option and its caption.
const OptionId kNameOptions[] = {OptionId::StatsFile, OptionId::BoxScoreFile, OptionId::ScoreCardFile,
                                 OptionId::StarBoxFile};
const OptionId kUseOptions[] = {OptionId::UseStatsFile, OptionId::UseBoxScoreFile, OptionId::UseScoreCardFile,
                                OptionId::UseStarBoxFile};
const char* const kNameCaptions[] = {"Statistics File", "Box Score File", "Score Card File", "Star Box File"};

// The engine version codes in the order of the wizard's "QLX Version:" entries.
const std::int32_t kVersionOfEntry[] = {1, 0, 2, 3};

// For the dialog, the version is the main window's. For the wizard, it is the entry chosen in the
// wizard's own list, so an unsaved choice there is what its line must use.
Shown readShown(OptionsWindow* w, std::int32_t mainVersion)
{
    Shown s;
    s.home = w->form().values().Location.HomeDirectory;
    s.dat = w->form().values().Location.DATDirectory;
    s.version = mainVersion;
    // The dialog's type follows the panel it shows: the team panel means "Team", and anything else
    // means "Sch".
    if (auto* d = qobject_cast<Runoptions1024*>(w)) {
        s.optionType = d->teamPanelShown() ? "Team" : "Sch";
    } else if (auto* z = qobject_cast<Runoptions1024wizard*>(w)) {
        const int type = z->optionTypeList()->currentIndex();
        // Entry 0 is Team and entry 1 is Sch. Any other index gives "", for which switchesShown
        // adds neither team nor schedule switches.
        s.optionType = type == 0 ? "Team" : type == 1 ? "Sch" : "";
        const int entry = z->versionList()->currentIndex();
        // Guards the -1 index of a list with nothing selected; the main version is kept then. For
        // example, entry 1 gives code 0.
        if (entry >= 0 && entry < 4)
            s.version = kVersionOfEntry[entry];
    }
    TeamPanel* panel = w->teamPanel();
    TeamOptionsGroup* t = panel->group();
    s.useVisiting = checked(t, "Visitor");
    s.useHome = checked(t, "Home");
    s.useGames = checked(t, "Games");
    s.visiting = q(t->teamList(Side::Visiting)->currentText());
    s.homeTeam = q(t->teamList(Side::Home)->currentText());
    s.games = t->findChild<QSpinBox*>("games")->value();
    s.rotationVisiting = t->findChild<QCheckBox*>("visitingRotationBox")->isChecked();
    s.rotationHome = t->findChild<QCheckBox*>("homeRotationBox")->isChecked();
    s.rotationVisitingSize = t->findChild<QSpinBox*>("visitingRotation")->value();
    s.rotationHomeSize = t->findChild<QSpinBox*>("homeRotation")->value();
    for (OptionId id : {OptionId::UseAutoManageVisitor, OptionId::UseAutoManageHome, OptionId::UseAutoLineupVisitor,
                        OptionId::UseAutoLineupHome, OptionId::UseSpotStartersVisitor, OptionId::UseSpotStartersHome,
                        OptionId::UseAdjustBattingOrderVisitor, OptionId::UseAdjustBattingOrderHome}) {
        // The letter shown.
        const QString letter = t->cell(id)->text();
        // "C" gives 2, "Y" gives 1, and any other letter, including none, gives 0, which are the
        // values the three() lambda in switchesShown turns into switches.
        s.cells[id] = letter == "C" ? 2 : letter == "Y" ? 1 : 0;
    }
    s.conceal = checked(t, "Conceal Strategy");
    s.dh = checked(t, "Use DH");
    s.visitingPitcher = q(panel->pitcherList(Side::Visiting)->currentText());
    s.homePitcher = q(panel->pitcherList(Side::Home)->currentText());

    ScheduleOptionsGroup* g = w->scheduleGroup();
    s.useSchedule = checked(g, "Schedule File");
    s.useSeries = checked(g, "Series File");
    s.schedule = q(g->scheduleList()->currentText());
    s.series = q(g->seriesList()->currentText());
    s.useRotation = checked(g, "Pitching Rotation");
    s.rotation = g->findChild<QSpinBox*>("scheduleRotation")->value();
    s.autoLineup = checked(g, "Auto Lineup");
    s.spotStarters = checked(g, "Spot Starters");
    // These three DH boxes share the schedule group. "Home" here is the DH box, not the team box
    // of the same caption.
    s.dhHome = checked(g, "Home");
    s.dhAway = checked(g, "Always");
    s.dhNever = checked(g, "Never");
    s.pause = checked(g, "Pause After Each Game");

    MiscOptionsGroup* m = w->miscGroup();
    s.sound = checked(m, "Sound Effects");
    s.focusing = checked(m, "Focusing");
    s.useDelay = checked(m, "Delay");
    s.delay = m->findChild<QSpinBox*>("delay")->value();
    s.useNormalization = checked(m, "Normalization");
    s.normalization = q(m->normalizationField()->text());

    StatFilesGroup* f = w->statFilesGroup();
    s.useStatsPath = checked(f, "Statistic File Path");
    s.statsPath = q(f->pathField()->text());
    // Each stat file's use box carries the caption plus ", use", the same text that statFilesStep
    // clicks.
    for (int i = 0; i < 4; ++i) {
        s.use[kUseOptions[i]] = checked(f, QString(kNameCaptions[i]) + ", use");
        s.names[kNameOptions[i]] = q(f->nameField(kNameOptions[i])->text());
    }
    s.useCommandFile = checked(f, "Use Command File");
    s.commandFile = q(f->commandFileField()->text());
    return s;
}

// The engine's switches for what is shown, each one word of the engine's
// arguments (a value with a blank makes a switch that no word can be).
std::vector<std::string> switchesShown(const Shown& s)
{
    // Builds, in the order the engine line is compared, the words the window implies, as a second
    // account that is independent of buildEngineSwitches.
    std::vector<std::string> w;
    // Value 1 gives the bare switch and 2 gives the switch with ":C"; 0 adds nothing. For example,
    // /val with the cell at 2 gives "/val:C".
    auto three = [&](OptionId id, const char* sw) {
        const int v = s.cells.at(id);
        if (v == 1)
            w.push_back(sw);
        else if (v == 2)
            w.push_back(std::string(sw) + ":C");
    };
    // A pitcher row starts with its number in two columns, with a leading blank for one digit: " 7
    // SMITH" gives "7" and "12 JONES" gives "12". An empty row gives "".
    auto number = [](const std::string& row) {
        return row.empty() ? std::string() : row[0] == ' ' ? row.substr(1, 1) : row.substr(0, 2);
    };
    // The folder switch is added only when the DAT folder differs from home. The trailing '/'
    // matches the '/' separator formLine gives to EngineFolder.
    if (s.dat != s.home)
        w.push_back("/p:" + s.dat + "/");
    if (s.optionType == "Team") {
        if (s.useVisiting)
            w.push_back("/v:" + s.visiting);
        if (s.useHome)
            w.push_back("/h:" + s.homeTeam);
        if (s.useGames)
            w.push_back("/n:" + std::to_string(s.games));
        // Rotation switches appear only for more than one game, and auto-manage (below) only for
        // exactly one, so the games count decides which of the two kinds appear.
        if (s.rotationVisiting && s.games > 1)
            w.push_back("/vp:s" + std::to_string(s.rotationVisitingSize));
        if (s.rotationHome && s.games > 1)
            w.push_back("/hp:s" + std::to_string(s.rotationHomeSize));
        if (s.games == 1) {
            three(OptionId::UseAutoManageVisitor, "/vam");
            three(OptionId::UseAutoManageHome, "/ham");
        }
        three(OptionId::UseAutoLineupVisitor, "/val");
        three(OptionId::UseAutoLineupHome, "/hal");
        three(OptionId::UseSpotStartersVisitor, "/vspt");
        three(OptionId::UseSpotStartersHome, "/hspt");
        // Only engine version 4.0 takes the batting-order and conceal switches.
        if (s.version == 0) {
            three(OptionId::UseAdjustBattingOrderVisitor, "/vbo");
            three(OptionId::UseAdjustBattingOrderHome, "/hbo");
            if (s.conceal)
                w.push_back("/noopt");
        }
        // The DH switch is added in every team run, as y or n.
        w.push_back(s.dh ? "/dh:y" : "/dh:n");
        // The pitcher switch uses the number at the front of the shown row. checkNamedFiles later
        // moves it to the pitcher's current number before the run is compared.
        if (!s.visitingPitcher.empty())
            w.push_back("/vp:" + number(s.visitingPitcher));
        if (!s.homePitcher.empty())
            w.push_back("/hp:" + number(s.homePitcher));
    } else if (s.optionType == "Sch") {
        if (s.useSchedule)
            w.push_back("/sch:" + s.schedule);
        if (s.useSeries)
            w.push_back("/ser:" + s.series);
        if (s.useRotation)
            w.push_back("/sp:s" + std::to_string(s.rotation));
        if (s.spotStarters)
            w.push_back("/spt");
        if (s.dhHome)
            w.push_back("/dh:h");
        if (s.dhAway)
            w.push_back("/dh:a");
        // "Never" gives a switch only when no series file is used.
        if (s.dhNever && !s.useSeries)
            w.push_back("/dh:n");
        if (s.pause)
            w.push_back("/pg");
        if (s.autoLineup)
            w.push_back("/aul");
    }
    // Sound is always stated, as y or n, in both option types.
    w.push_back(s.sound ? "/s:y" : "/s:n");
    if (s.focusing)
        w.push_back("/foc");
    if (s.useDelay)
        w.push_back("/del:" + std::to_string(s.delay));
    if (s.useNormalization)
        w.push_back("/era:" + s.normalization);
    if (s.useStatsPath)
        w.push_back("/pw:" + s.statsPath);
    // This array matches kUseOptions by index: a ticked use box adds its switch followed by that
    // file's typed name.
    const char* const switches[] = {"/st:", "/bx:", "/sc:", "/stb:"};
    for (int i = 0; i < 4; ++i)
        if (s.use.at(kUseOptions[i]))
            w.push_back(switches[i] + s.names.at(kNameOptions[i]));
    return w;
}

// True if any word holds a blank or tab. Such a word cannot come back whole from splitAtBlanks, so
// callers expect a refusal rather than comparing word lists.
bool holdsBlank(const std::vector<std::string>& words)
{
    return std::any_of(words.begin(), words.end(),
                       [](const std::string& w) { return w.find_first_of(" \t") != std::string::npos; });
}

// Every word, the first included, gets a blank in front, which is the shape of the lines the
// checks print beside it.
std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words)
        out += " " + w;
    return out;
}

// The switches the form builds, or why it refuses ("refused: ...").
std::string formLine(OptionsWindow* w, std::int32_t version)
{
    // The builder is given a folder mapper that uses '/', to match the "/p:" word in
    // switchesShown. Any std::exception becomes text starting with "refused: ", so a refusal is
    // compared as a line instead of ending the test.
    try {
        return buildEngineSwitches(w->form().values(), version, w->form().selectedPitchers(),
                                   [](const std::string& folder) {
                                       return EngineFolder{folder, '/'};
                                   });
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

// The name of a pitcher entry (after its number), without trailing blanks.
std::string entryName(const std::string& row)
{
    // Skips the two-digit number and its blank, then takes up to 18 characters: "12 JONES" gives
    // "JONES". Rows of three characters or fewer give "", so they match any other row with no
    // name.
    std::string name = row.size() > 3 ? row.substr(3, 18) : std::string();
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// ---- the sequence -----------------------------------------------------------------

class Sequence {
public:
    // Members are built in declaration order, so world_ and platform_ exist before start() makes
    // the main window in the body. The no-op onProcessEvents is installed before any window runs.
    Sequence(std::uint64_t seed, int steps, bool collect) : rng_(seed), seed_(seed), steps_(steps), collect_(collect)
    {
        platform_.onProcessEvents = [] {};
        start();
    }

    // Runs the sequence; false at the first fault (unless collecting).
    bool run()
    {
        // One closedStep can use many steps, because a window it opens is driven until it closes.
        // The loop stops at the step budget, or at the first failure unless collecting.
        while (step_ < steps_ && (collect_ || failures_.empty()))
            closedStep();
        // True only if no fault was recorded in any step.
        return failures_.empty();
    }
    int steps() const { return step_; }
    const std::vector<std::string>& failures() const { return failures_; }
    const std::map<std::string, std::string>& kinds() const { return kinds_; }

private:
    // ---- bookkeeping ----
    void note(const std::string& action)
    {
        // Counts the step and keeps only the last 25 actions, which fail() prints as the lead-up
        // to a fault.
        ++step_;
        log_.push_back(std::to_string(step_) + ": " + action);
        if (log_.size() > 25)
            log_.pop_front();
    }
    void fail(const std::string& kind, const std::string& what)
    {
        // The replay hint sets RUNQLX_OPTIONS_STEPS to the current step, so a replay with that
        // seed stops just after the faulty step.
        std::string text = "fault (" + kind + ") at step " + std::to_string(step_) + " of seed " +
                           std::to_string(seed_) + " (replay: RUNQLX_OPTIONS_SEED=" + std::to_string(seed_) +
                           " RUNQLX_OPTIONS_STEPS=" + std::to_string(step_) + ")\n" + what + "\nlast steps:\n";
        for (const auto& l : log_)
            text += "  " + l + "\n";
        failures_.push_back(text);
        // Only the first report of each kind is kept, which is what the collecting run prints per
        // kind.
        if (!kinds_.count(kind))
            kinds_[kind] = text;
    }
    // The last action, without what it acted on.
    std::string lastAction() const
    {
        // Drops the "N: " prefix, then shortens the actions that name a folder, file or window to
        // their kind ("open Team Options" gives "open "), so fault kinds built from it do not
        // split by name.
        std::string a = log_.empty() ? std::string() : log_.back().substr(log_.back().find(": ") + 2);
        for (const char* kind : {"Change DAT File Directory", "Refresh Team Lists", "Load Season", "open ", "Clear"})
            if (a.rfind(kind, 0) == 0)
                return kind;
        return a;
    }
    // The switch where two lines part.
    static std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        // Walks both lists together, treating a missing word as "". It returns the first differing
        // word up to and including its ':' (for example "/s:y" against "/s:n" gives "/s:"), or ""
        // when the lists are equal.
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
            if (x != y) {
                const std::string& w = x.empty() ? y : x;
                return w.substr(0, w.find(':') == std::string::npos ? w.size() : w.find(':') + 1);
            }
        }
        return "";
    }
    // Uniform over 0 to n-1, so n must be at least 1.
    int pick(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(int percent) { return pick(100) < percent; }
    std::int32_t mainVersion() { return home_->state().options.Options.QLXVersion; }
    std::size_t messageCount() const { return platform_.messages().size(); }
    // The messages after the first `count`, one per line, so runQlx sees only what its own run
    // reported.
    std::string messagesSince(std::size_t count) const
    {
        const auto all = platform_.messages();
        std::string out;
        for (std::size_t i = count; i < all.size(); ++i)
            out += all[i] + "\n";
        return out;
    }

    // The old main window is destroyed before the new one is made. The flags that describe what
    // was set up since the start are reset, as a restart of the program would reset them.
    void start()
    {
        home_.reset();
        home_ = std::make_unique<Runhome>(platform_, world_.home.path());
        home_->show();
        if (!QTest::qWaitForWindowExposed(home_.get()))
            fail("window", "the main window did not show");
        setUpSinceStart_ = false;
        dialogLine_.reset();
        modeNew_ = false;
    }

    // ---- steps with no options window open ----
    void closedStep()
    {
        // The draws split as follows: Team Options 18%, Schedule Options 12%, the wizard 12%, Run
        // QLX 20% plus the 10% in the final branch, a version entry 6%, a file action 8%, an ini
        // edit 6%, the team file folder 6%, and a restart 2%.
        const int r = pick(100);
        if (r < 18)
            open("Team Options", home_->menu().teamOptions);
        else if (r < 30)
            open("Schedule Options", home_->menu().scheduleOptions);
        else if (r < 42)
            open("Options Wizard", home_->menu().optionsWizard);
        else if (r < 62)
            runQlx();
        else if (r < 68) {
            const int i = pick(4);
            note("Use QLX version entry " + std::to_string(i));
            home_->menu().versions[static_cast<std::size_t>(i)]->trigger();
        } else if (r < 76)
            fileAction();
        else if (r < 82)
            handEditIni();
        else if (r < 88) {
            const std::string folder = pickFolder();
            note("Team File Directory " + folder);
            // The answer is queued before the trigger, so the fake folder dialog that the menu
            // item raises returns it.
            platform_.folderAnswers.push_back(folder);
            home_->menu().teamFileDirectory->trigger();
        } else if (r < 90) {
            note("restart the program");
            start();
        } else {
            runQlx();
        }
    }

    std::string pickFolder()
    {
        // The folders are chosen with weights of 50% league, 40% other and 10% the folder that
        // never exists.
        const int r = pick(10);
        return r < 5 ? world_.league : r < 9 ? world_.other : world_.unmounted;
    }

    void fileAction()
    {
        // One team file is chosen at random, then one third each to swap starters, delete the
        // file, or restore every file.
        const auto files = world_.teamFiles();
        const std::string& file = files[static_cast<std::size_t>(pick(static_cast<int>(files.size())))];
        const int r = pick(3);
        if (r == 0) {
            swapSomeStarters(file);
        } else if (r == 1) {
            note("delete " + fileNamePart(file));
            // Deleting a file that is already gone returns false without throwing, so repeated
            // deletes are harmless.
            std::filesystem::remove(file);
        } else {
            note("put every team file back");
            world_.restoreTeamFiles();
        }
    }

    void swapSomeStarters(const std::string& file)
    {
        // second = (first + 1 + pick(4)) % 5 never equals first. For example, first 3 and a draw
        // of 3 give (3+1+3)%5 = 2.
        const int first = pick(5);
        const int second = (first + 1 + pick(4)) % 5;
        note("swap starters " + std::to_string(first + 1) + " and " + std::to_string(second + 1) + " of " +
             fileNamePart(file));
        swapStarters(file, first, second);
    }

    void handEditIni()
    {
        // Writes dizaze.ini directly, behind the open program. This gives a stats name with a
        // blank, a cell value of 2, a team name in lower case with pitcher 1, or a plain stats
        // name.
        SettingsFile ini(world_.ini());
        switch (pick(4)) {
        case 0:
            note("dizaze.ini by hand: Stats File=MY STAT");
            ini.writeString("Stat File Options", "Use Stats File", "1");
            ini.writeString("Stat File Options", "Stats File", "MY STAT");
            break;
        case 1:
            note("dizaze.ini by hand: Use Auto Manage Visitor=2");
            ini.writeString("Team Options", "Use Auto Manage Visitor", "2");
            break;
        case 2:
            note("dizaze.ini by hand: Visiting Team=comets, Visiting Pitcher=1");
            ini.writeString("Team Options", "Use Visiting Team", "1");
            ini.writeString("Team Options", "Visiting Team", "comets");
            ini.writeString("Team Options", "Visiting Pitcher", "1");
            break;
        default:
            note("dizaze.ini by hand: Stats File=SEASON");
            ini.writeString("Stat File Options", "Stats File", "SEASON");
            break;
        }
    }

    // Every menu item except the wizard opens the options dialog, which also gets the runqlx-cli
    // comparison and the bookkeeping of the dialog's closing line.
    void open(const char* what, QAction* action)
    {
        note(std::string("open ") + what);
        const bool dialog = action != home_->menu().optionsWizard;
        OptionsWindow* driven = nullptr;
        // The callback is queued before the trigger, so it runs from the event loop during which
        // the window is shown. `driven` stays null if no window ever shows.
        whenOpen([this, dialog, &driven](OptionsWindow* w) {
            driven = w;
            if (dialog)
                compareWithTheCli(w);
            drive(w, dialog);
        });
        action->trigger();
        QApplication::processEvents();
        if (!driven)
            fail("window", std::string(what) + " did not open");
        else
            afterClose(driven, dialog);
    }

    // Calls `step` once an options window is shown.
    void whenOpen(std::function<void(OptionsWindow*)> step)
    {
        // Zero-delay polling: if no options window is visible yet, the callback queues itself
        // again for the next pass of the event loop.
        QTimer::singleShot(0, [this, step] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* w = qobject_cast<OptionsWindow*>(top); w && w->isVisible()) {
                    step(w);
                    return;
                }
            whenOpen(step);
        });
    }

    // ---- the options window ----
    void drive(OptionsWindow* w, bool dialog)
    {
        // Opening the dialog counts as setting up a run, and it makes the dialog's line, not the
        // wizard's, the one a later Run QLX uses. windowFaulty_ is cleared so the first check of
        // this window can report.
        setUpSinceStart_ = setUpSinceStart_ || dialog;
        windowFaulty_ = false;
        if (dialog)
            modeNew_ = false;
        checkWindow(w, dialog);
        while (w->isVisible()) {
            // Once the budget is spent, or a fault is found when not collecting, the window is
            // closed with Cancel so the modal loop returns.
            if (step_ >= steps_ || (!collect_ && !failures_.empty())) {
                note("Cancel (the sequence ends)");
                w->cancelButton()->click();
                break;
            }
            windowStep(w);
            if (w->isVisible())
                checkWindow(w, dialog);
        }
    }

    std::int32_t versionOf(OptionsWindow* w, bool dialog)
    {
        // The dialog builds with the main window's version, and the wizard with the version its
        // own list shows.
        return dialog ? mainVersion() : readShown(w, mainVersion()).version;
    }

    // The line the form builds names what the controls show.
    void checkWindow(OptionsWindow* w, bool dialog)
    {
        // After each step, the form's line is compared with the words the controls imply.
        const Shown s = readShown(w, mainVersion());
        const std::vector<std::string> shown = switchesShown(s);
        const std::string line = formLine(w, versionOf(w, dialog));
        // A shown word with a blank must make the form refuse. Only a form that still builds a
        // line is reported, once while the fault persists.
        if (holdsBlank(shown)) {
            if (line.rfind("refused: ", 0) != 0 && !windowFaulty_) {
                windowFaulty_ = true;
                fail("a name with a blank",
                     "the window shows" + joined(shown) + "\nthe form builds a line of other words:" + line);
            }
            return;
        }
        if (line.rfind("refused: ", 0) == 0 || splitAtBlanks(line) != shown) {
            // A fault that stays is told once, after the action that made it.
            if (windowFaulty_)
                return;
            windowFaulty_ = true;
            const RunOptions& o = w->form().values();
            // This case separates a ticked box whose list shows nothing while the form still holds
            // a team or file name, so it is reported as its own fault kind, tagged with the action
            // that led to it.
            const bool blankTeam = (s.useVisiting && s.visiting.empty() && !o.TeamOptions.VisitingTeam.empty()) ||
                                   (s.useHome && s.homeTeam.empty() && !o.TeamOptions.HomeTeam.empty()) ||
                                   (s.useSchedule && s.schedule.empty() && !o.ScheduleOptions.ScheduleFile.empty()) ||
                                   (s.useSeries && s.series.empty() && !o.ScheduleOptions.SeriesFile.empty());
            fail(blankTeam
                     ? "a blank box runs a team or file, after " + lastAction()
                     : "the line is not what the window shows (" + firstDifference(splitAtBlanks(line), shown) + ")",
                 "the window shows" + joined(shown) + "\nthe form builds  " + line);
        } else {
            // A match clears the flag, so a later fault is reported again.
            windowFaulty_ = false;
        }
    }

    void windowStep(OptionsWindow* w)
    {
        // The dialog's groups are reached 50% through its team or schedule panel, 20% misc, 20%
        // stat files and 10% program. Wizard pages map to groups: page 1 gives the first page, 2
        // team, 3 schedule, and later pages page-2 (page 4 gives misc).
        auto* d = qobject_cast<Runoptions1024*>(w);
        auto* z = qobject_cast<Runoptions1024wizard*>(w);
        // Which groups a user reaches now: the dialog's panel and right half,
        // or the wizard's page.
        int group = -1;  // 0 team, 1 schedule, 2 misc, 3 stat files, 4 program, 5 wizard's first page
        if (d) {
            const int r = pick(10);
            group = r < 5 ? (d->teamPanelShown() ? 0 : 1) : r < 7 ? 2 : r < 9 ? 3 : 4;
        } else {
            const int page = z->currentPage();
            group = page == 1 ? 5 : page == 2 ? 0 : page == 3 ? 1 : page - 2;
        }
        // The step draws 5% OK or Done, 4% Cancel, 2% Clear and 3% a file action. For the wizard
        // another 16% goes to Next or Back, and the rest acts in the group picked above.
        const int r = pick(100);
        if (r < 5) {
            note("OK / Done");
            if (d)
                d->okCommand();
            else
                z->doneCommand();
            return;
        }
        if (r < 9) {
            note("Cancel");
            w->cancelButton()->click();
            return;
        }
        if (r < 11) {
            note("Clear");
            w->clearButton()->click();
            return;
        }
        if (r < 14) {
            fileAction();
            return;
        }
        if (z && r < 30) {
            if (pick(2) == 0) {
                note("Next >>");
                z->nextButton()->click();
            } else {
                note("<< Back");
                z->backButton()->click();
            }
            return;
        }
        switch (group) {
        case 0:
            teamStep(w);
            break;
        case 1:
            scheduleStep(w);
            break;
        case 2:
            miscStep(w);
            break;
        case 3:
            statFilesStep(w);
            break;
        case 4:
            programStep(w);
            break;
        default:
            firstPageStep(z);
            break;
        }
    }

    // The click is logged even when the box is missing or disabled, so the log shows what a user
    // tried. Only an enabled box is clicked.
    void clickBox(QWidget* in, const QString& caption)
    {
        QCheckBox* b = boxNamed(in, caption);
        note("click " + caption.toStdString());
        if (b && b->isEnabled())
            b->click();
    }

    void choose(QComboBox* list, const char* what)
    {
        // A disabled or empty list is only logged. Otherwise the index is set and activated is
        // emitted by hand, because setCurrentIndex alone does not emit activated, the signal that
        // a user's choice sends.
        if (!list->isEnabled() || list->count() == 0) {
            note(std::string("(") + what + " is not usable)");
            return;
        }
        const int i = pick(list->count());
        note(std::string("choose ") + what + " " + list->itemText(i).toStdString());
        list->setCurrentIndex(i);
        emit list->activated(i);
    }

    // setValue sends valueChanged as a user's change would. A disabled box keeps its value but the
    // attempt is still logged.
    void setSpin(QSpinBox* spin, int value, const char* what)
    {
        note(std::string("set ") + what + " to " + std::to_string(value));
        if (spin->isEnabled())
            spin->setValue(value);
    }

    // Select-all and Backspace first clear the old text, then the keys are typed one by one, so
    // the field's edit signals fire as they do for a user.
    void type(QLineEdit* field, const std::string& text, const std::string& what)
    {
        note("type \"" + text + "\" into " + what);
        if (!field->isEnabled())
            return;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromStdString(text));
    }

    // Of the 14 draws, three choose a team and two choose a pitcher. Each other case clicks a box,
    // clears the pitchers, sets games, steps a cell, changes a rotation, refreshes the lists or
    // edits a team.
    void teamStep(OptionsWindow* w)
    {
        TeamPanel* panel = w->teamPanel();
        TeamOptionsGroup* t = panel->group();
        const Side side = pick(2) == 0 ? Side::Visiting : Side::Home;
        const char* sideName = side == Side::Visiting ? "visiting" : "home";
        switch (pick(14)) {
        case 0:
        case 1:
        case 2:
            choose(t->teamList(side), side == Side::Visiting ? "visiting team" : "home team");
            break;
        case 3:
            clickBox(t, side == Side::Visiting ? "Visitor" : "Home");
            break;
        case 4:
        case 5:
            choose(panel->pitcherList(side), side == Side::Visiting ? "visiting pitcher" : "home pitcher");
            break;
        case 6:
            note(std::string("Clear under the ") + sideName + " pitchers");
            // The link's signal is emitted directly, as a click on the link would send it.
            emit panel->clearPitcherLink(side)->linkActivated("clear");
            break;
        case 7:
            clickBox(t, "Games");
            break;
        case 8:
            setSpin(t->findChild<QSpinBox*>("games"), 1 + pick(4), "games");
            break;
        case 9: {
            const OptionId cells[] = {OptionId::UseAutoManageVisitor,         OptionId::UseAutoManageHome,
                                      OptionId::UseAutoLineupVisitor,         OptionId::UseAutoLineupHome,
                                      OptionId::UseSpotStartersVisitor,       OptionId::UseSpotStartersHome,
                                      OptionId::UseAdjustBattingOrderVisitor, OptionId::UseAdjustBattingOrderHome};
            ThreeWaySpinBox* cell = t->cell(cells[pick(8)]);
            // The cell steps down one time in three and up otherwise. A hidden or disabled cell is
            // not stepped.
            const int by = pick(3) == 0 ? -1 : 1;
            note("step " + cell->accessibleName().toStdString() + " by " + std::to_string(by));
            if (cell->isEnabled() && cell->isVisibleTo(w))
                cell->stepBy(by);
            break;
        }
        case 10:
            if (pick(2) == 0)
                clickBox(t, side == Side::Visiting ? "Rotation, visitor" : "Rotation, home");
            else
                setSpin(t->findChild<QSpinBox*>(side == Side::Visiting ? "visitingRotation" : "homeRotation"),
                        3 + pick(3), "rotation");
            break;
        case 11:
            clickBox(t, pick(2) == 0 ? "Use DH" : "Conceal Strategy");
            break;
        case 12:
            note(std::string("Refresh Team Lists"));
            t->refreshButton()->click();
            break;
        default:
            note(std::string("Edit the ") + sideName + " team");
            // After the Edit button, the team's file, found by name without regard to case, gets
            // two starters swapped, as an edit made in the editor would leave it.
            if (t->editButton(side)->isEnabled()) {
                t->editButton(side)->click();
                const auto& o = w->form().values();
                const std::string team = side == Side::Visiting ? o.TeamOptions.VisitingTeam : o.TeamOptions.HomeTeam;
                if (!team.empty())
                    swapSomeStarters(pathIgnoringCase(o.Location.DATDirectory, team + ".dat"));
            }
            break;
        }
    }

    void scheduleStep(OptionsWindow* w)
    {
        ScheduleOptionsGroup* g = w->scheduleGroup();
        // Of the 10 draws, eight act on a box, list or spin box, or save a season, and the last
        // two load one of five seasons.
        switch (pick(10)) {
        case 0:
            clickBox(g, "Schedule File");
            break;
        case 1:
            choose(g->scheduleList(), "schedule");
            break;
        case 2:
            clickBox(g, "Series File");
            break;
        case 3:
            choose(g->seriesList(), "series");
            break;
        case 4: {
            const char* boxes[] = {"Pitching Rotation", "Auto Lineup", "Spot Starters", "Pause After Each Game"};
            clickBox(g, boxes[pick(4)]);
            break;
        }
        case 5: {
            const char* boxes[] = {"Home", "Always", "Never"};
            clickBox(g, boxes[pick(3)]);
            break;
        }
        case 6:
            setSpin(g->findChild<QSpinBox*>("scheduleRotation"), 3 + pick(3), "schedule rotation");
            break;
        case 7: {
            // Names run from saved0.ssn to saved2.ssn in league, so a later load of saved0.ssn may
            // find it or not.
            const std::string name = std::string("saved") + char('0' + pick(3)) + ".ssn";
            note("Save Season " + name);
            platform_.saveAnswers.push_back(joinPath(world_.league, name));
            g->saveSeasonButton()->click();
            break;
        }
        default: {
            const char* seasons[] = {"home.ssn", "other.ssn", "gone.ssn", "blank.ssn", "saved0.ssn"};
            const std::string name = seasons[pick(5)];
            note("Load Season " + name);
            platform_.openAnswers.push_back(joinPath(world_.league, name));
            g->loadSeasonButton()->click();
            break;
        }
        }
    }

    void miscStep(OptionsWindow* w)
    {
        MiscOptionsGroup* m = w->miscGroup();
        switch (pick(6)) {
        case 0:
            clickBox(m, "Sound Effects");
            break;
        case 1:
            clickBox(m, "Focusing");
            break;
        case 2:
            clickBox(m, "Delay");
            break;
        case 3:
            // The delay is set from 0 to 9.
            setSpin(m->findChild<QSpinBox*>("delay"), pick(10), "delay");
            break;
        case 4:
            clickBox(m, "Normalization");
            break;
        default:
            type(m->normalizationField(), pick(2) == 0 ? "1.05" : "4.10", "Normalization");
            break;
        }
    }

    void statFilesStep(OptionsWindow* w)
    {
        StatFilesGroup* f = w->statFilesGroup();
        const int i = pick(4);
        // "MY STAT" and "A B C" hold blanks, so typing them must lead to a refused line and a
        // refused run.
        const char* names[] = {"SEASON", "MY STAT", "BOX", "RUN1", "A B C"};
        switch (pick(7)) {
        case 0:
        case 1:
            // One of the four stat files is chosen. Two draws in seven click its use box, two type
            // its name, and one clicks its clear box. The last two act on the command file box or
            // its name.
            clickBox(f, QString(kNameCaptions[i]) + ", use");
            break;
        case 2:
        case 3:
            type(f->nameField(kNameOptions[i]), names[pick(5)], kNameCaptions[i]);
            break;
        case 4:
            clickBox(f, QString(kNameCaptions[i]) + ", clear files");
            break;
        case 5:
            clickBox(f, "Use Command File");
            break;
        default:
            type(f->commandFileField(), names[pick(5)], "the command file name");
            break;
        }
    }

    void programStep(OptionsWindow* w)
    {
        ProgramOptionsGroup* p = w->programGroup();
        switch (pick(4)) {
        case 0:
            clickBox(p, "Save Options For Continuous Use");
            break;
        case 1:
            clickBox(p, "Clear All Options After Running QLX");
            break;
        case 2:
            clickBox(p, "Show Detailed Error Messages");
            break;
        default: {
            // The same folder choice, including the missing one, as the menu's team file folder.
            const std::string folder = pickFolder();
            note("Change DAT File Directory " + folder);
            platform_.folderAnswers.push_back(folder);
            p->changeDatButton()->click();
            break;
        }
        }
    }

    void firstPageStep(Runoptions1024wizard* z)
    {
        // Chooses at random between the type list and the version list, then sets an entry and
        // emits activated as choose() does. The entry is not checked for being usable.
        QComboBox* list = pick(2) == 0 ? z->optionTypeList() : z->versionList();
        const int i = pick(list->count());
        note("choose " + list->itemText(i).toStdString());
        list->setCurrentIndex(i);
        emit list->activated(i);
    }

    // ---- closing and running ----
    void afterClose(OptionsWindow* w, bool dialog)
    {
        // Only the dialog's close is checked, against the line the main window built. Lines
        // holding a blank are skipped, and so are lines with the command file ticked.
        if (dialog) {
            // The line is built from the dialog as it closed.
            dialogLine_ = readShown(w, mainVersion());
            const Shown& s = *dialogLine_;
            const std::vector<std::string> shown = switchesShown(s);
            const std::string& built = home_->state().engineCommandLine;
            if (!holdsBlank(shown) && !s.useCommandFile && splitAtBlanks(built) != shown)
                fail("the line built at the close is not what the window shows (" +
                         firstDifference(splitAtBlanks(built), shown) + ")",
                     "the dialog closed showing" + joined(shown) + "\nthe line built is " + built);
        } else if (home_->state().editorMode == EditorMode::New) {
            modeNew_ = true;
        }
    }

    // The counts taken before the trigger show whether this run called runEngine and which
    // messages it produced.
    void runQlx()
    {
        note("Run QLX");
        const std::size_t runsBefore = platform_.callsOf("runEngine").size();
        const std::size_t messagesBefore = messageCount();
        // What the run is to be: the dialog as it closed (the line as last
        // built), or the wizard as it stands (its line is built now).
        std::optional<Shown> shown;
        // In New mode, the wizard's controls give the run but with the main window's version.
        // Otherwise the dialog's snapshot at close gives it, or nothing if no dialog closed since
        // the start.
        if (modeNew_)
            shown = readShown(home_->optionsWizard(), mainVersion());
        else
            shown = dialogLine_;
        if (shown && modeNew_)
            shown->version = mainVersion();
        const std::string engine = engineFor(mainVersion());
        home_->menu().runQlx->trigger();
        const auto runs = platform_.callsOf("runEngine");
        const bool started = runs.size() > runsBefore;
        const std::string command = started ? runs.back().args.at(0) : std::string();
        const std::string told = messagesSince(messagesBefore);
        // The fourth runEngine argument, when present, is the note the engine's window is given.
        const std::string noteText = started && runs.back().args.size() > 3 ? runs.back().args[3] : std::string();

        // With no run set up, the only check is that a bare engine run carries a note on how to
        // set one up.
        if (!shown) {
            // Nothing was set up since the program started: the engine gets no
            // switch, and its window says how to set up a run.
            if (started && command == engine && !setUpSinceStart_ && noteText.empty())
                fail("a run with nothing set up says nothing",
                     "Run QLX started \"" + command + "\" without a word on how to set up a run");
            return;
        }
        std::vector<std::string> words = switchesShown(*shown);
        // Why the run cannot start as shown.
        std::string refusal;
        // Refusals are checked in order: a blank in a word, a command file without a name, a
        // missing statistic folder, a missing DAT folder (only when it differs from home), then
        // the named files. The first one found stands.
        if (holdsBlank(words))
            refusal = "a name with a blank";
        if (refusal.empty() && shown->useCommandFile && shown->commandFile.empty())
            refusal = "a command file without a name";
        if (refusal.empty() && shown->useStatsPath && (shown->statsPath.empty() || !directoryExists(shown->statsPath)))
            refusal = "no statistic folder";
        if (refusal.empty() && shown->dat != shown->home && !directoryExists(shown->dat))
            refusal = "no team file folder";
        std::vector<std::string> goneStarters;
        if (refusal.empty())
            refusal = checkNamedFiles(*shown, words, goneStarters);
        if (!refusal.empty()) {
            if (started)
                fail(refusal == "a name with a blank" ? "a name with a blank"
                                                      : "a run is not refused (" + refusal + ")",
                     "the run should be refused (" + refusal + ") but the engine got: " + command);
            else if (told.empty())
                fail("a refused run says nothing", "the run was refused (" + refusal + ") without a message");
            return;
        }
        if (!started) {
            fail("a run that should start did not", "expected" + joined(words) + "\nmessages: " + told);
            return;
        }
        // Built from the words after checkNamedFiles has renumbered or dropped the starters.
        const std::string expected = engine + joined(words);
        std::string actual = command;
        // With a command file, the engine must get only /cmd: and the name. The line to compare is
        // then read from home/<name>.qlxb, up to its first '\r'.
        if (shown->useCommandFile) {
            if (command != engine + " /cmd:" + shown->commandFile) {
                fail("the line is not what the window shows",
                     "expected the command file " + shown->commandFile + ", the engine got " + command);
                return;
            }
            const auto file = readFileBytes(joinPath(world_.home.path(), shown->commandFile + ".qlxb"));
            actual = engine + (file ? std::string(" ") + file->substr(0, file->find('\r')) : std::string());
            // The file holds the line as built, which begins with a blank.
            if (file && !file->empty() && (*file)[0] == ' ')
                actual = engine + file->substr(0, file->find('\r'));
        }
        // A mismatch involving a pitcher switch or a dropped starter counts as a starter fault;
        // any other mismatch counts as a line fault.
        if (splitAtBlanks(actual) != splitAtBlanks(expected))
            fail(goneStarters.empty() && expected.find("/vp:") == std::string::npos &&
                         expected.find("/hp:") == std::string::npos
                     ? "the line is not what the window shows"
                     : "a starter other than the one shown runs",
                 "the window showed (with the team files as they are now)" + joined(words) + "\nthe engine got " +
                     actual);
        else if (!goneStarters.empty() && told.empty())
            fail("a starter gone from his team file is dropped without a word", "expected a message");
    }

    // Code 0 gives diamv40, 2 gives diamv45 and 3 gives diamv46. Any other code, 1 included, gives
    // diamond.
    static std::string engineFor(std::int32_t code)
    {
        switch (code) {
        case 0:
            return "diamv40";
        case 2:
            return "diamv45";
        case 3:
            return "diamv46";
        default:
            return "diamond";
        }
    }

    // Checks the files the run names as the folder holds them now: a team,
    // schedule or series file that is not there refuses the run; the starter
    // of the pitcher shown is found again by name (his number follows him;
    // one who left the file is dropped). Returns the refusal, "" for none.
    std::string checkNamedFiles(const Shown& s, std::vector<std::string>& words, std::vector<std::string>& gone)
    {
        // An empty name gives "no <what>". Otherwise the name plus extension is looked up in the
        // DAT folder without regard to case, and "" means the file is there. The lambda runs a
        // second time to return its text.
        auto missing = [&](const std::string& name, const std::string& extension, const char* what) {
            if (name.empty())
                return std::string("no ") + what;
            return findFileIgnoringCase(s.dat, name + extension).empty() ? std::string("a missing ") + what
                                                                         : std::string();
        };
        if (s.optionType == "Team") {
            if (s.useVisiting && !missing(s.visiting, ".dat", "visiting team").empty())
                return missing(s.visiting, ".dat", "visiting team");
            if (s.useHome && !missing(s.homeTeam, ".dat", "home team").empty())
                return missing(s.homeTeam, ".dat", "home team");
            for (Side side : {Side::Visiting, Side::Home}) {
                const std::string& row = side == Side::Visiting ? s.visitingPitcher : s.homePitcher;
                if (row.empty())
                    continue;
                const std::string prefix = side == Side::Visiting ? "/vp:" : "/hp:";
                // The search matches only the number switch: "/vp:7" matches, while the rotation
                // form "/vp:s5" is skipped by its 's'.
                const auto at = std::find_if(words.begin(), words.end(), [&](const std::string& w) {
                    return w.rfind(prefix, 0) == 0 && w.size() > prefix.size() && w[prefix.size()] != 's';
                });
                // The roster is read from the file as it is now, and the pitcher is matched by
                // name. If two entries share a name, the last one wins.
                const Roster now = readRoster(s.dat, side == Side::Visiting ? s.visiting : s.homeTeam);
                std::string found;
                for (std::size_t i = 0; i < now.pitchers.size(); ++i)
                    if (entryName(now.pitchers[i]) == entryName(row))
                        found = std::to_string(now.pitcherNumbers[i]);
                // With no number switch in the words for this side, there is nothing to renumber
                // or drop.
                if (at == words.end())
                    continue;
                // A pitcher no longer in the file is dropped from the words and listed in `gone`.
                // One found again takes his current number: " 7 SMITH", now number 9, gives
                // "/vp:9".
                if (found.empty()) {
                    gone.push_back(entryName(row));
                    words.erase(at);
                } else {
                    *at = prefix + found;
                }
            }
        } else if (s.optionType == "Sch") {
            if (s.useSchedule && !missing(s.schedule, "", "schedule file").empty())
                return missing(s.schedule, "", "schedule file");
            if (s.useSeries && !missing(s.series, "", "series file").empty())
                return missing(s.series, "", "series file");
        }
        return {};
    }

    // ---- runqlx-cli beside the dialog ----
    void compareWithTheCli(OptionsWindow* w)
    {
        // A season loaded in a window gives the main window its engine
        // without writing it (the version menu does): runqlx-cli, which has
        // only dizaze.ini, then knows another engine.
        const std::string stored = SettingsFile(world_.ini()).readString("Options", "QLX Version", "1");
        // The comparison is skipped when the main window's version differs from the stored one.
        // The default "1" is used when the key is missing.
        if (stored != std::to_string(mainVersion()))
            return;
        std::map<std::string, std::string> cli;
        {
            std::ostringstream out, err;
            // Runs the "settings" command in process and reads each "name=value" line of its
            // output into a map.
            for (const cli::Command& c : cli::allCommands())
                if (c.name == "settings")
                    c.run({"--home", world_.home.path()}, out, err);
            std::istringstream lines(out.str());
            std::string line;
            while (std::getline(lines, line))
                if (const auto eq = line.find('='); eq != std::string::npos)
                    cli[line.substr(0, eq)] = line.substr(eq + 1);
        }
        const RunOptions& o = w->form().values();
        for (const OptionRow& row : optionTable()) {
            // Location and Options rows are not compared; every other row must print the text the
            // dialog's form holds.
            if (row.group == OptionGroup::Location || row.group == OptionGroup::Options)
                continue;
            const std::string dialog = optionText(o, row.id);
            const auto it = cli.find(row.name);
            // A missing or different row fails once and ends the comparison for this opening.
            if (it == cli.end() || it->second != dialog) {
                fail(std::string("runqlx-cli settings is not what the dialog shows (") + row.name + ")",
                     std::string(row.name) + ": the dialog shows " + dialog + ", runqlx-cli settings prints " +
                         (it == cli.end() ? "nothing" : it->second));
                return;
            }
        }
    }

    // The single source of every random choice, so a seed replays the same run of choices.
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    int steps_;
    bool collect_;
    int step_ = 0;
    // Declared before platform_ and home_, and members are destroyed in reverse, so the main
    // window goes first, before the platform and files it uses.
    World world_;
    FakePlatform platform_;
    std::unique_ptr<Runhome> home_;
    std::deque<std::string> log_;
    std::vector<std::string> failures_;
    std::map<std::string, std::string> kinds_;
    // Set once a dialog has opened since the last start. A bare run before that must carry a note.
    bool setUpSinceStart_ = false;
    // Set when the wizard closes in New mode, and cleared when a dialog opens or the program
    // restarts. It decides whether runQlx reads the wizard.
    bool modeNew_ = false;
    bool windowFaulty_ = false;  // the window's last check failed
    // The dialog as it closed, which is what runQlx expects to run while modeNew_ is false.
    std::optional<Shown> dialogLine_;
};

}  // namespace

// QtTest runs each private slot as one test function.
class OptionSequencesTest : public QObject {
    Q_OBJECT
private slots:
    void randomSequencesKeepWhatRunsToWhatTheWindowShows();
};

void OptionSequencesTest::randomSequencesKeepWhatRunsToWhatTheWindowShows()
{
    const std::uint64_t seed = environmentNumber("RUNQLX_OPTIONS_SEED", kDefaultSeed);
    const int steps = static_cast<int>(environmentNumber("RUNQLX_OPTIONS_STEPS", kDefaultSteps));
    // Any nonzero number turns on collecting.
    const bool collect = environmentNumber("RUNQLX_OPTIONS_COLLECT", 0) != 0;
    // The sequence writes small files at almost every step; in memory, where
    // the system offers it, the disk's flushes do not set its pace.
    if (std::filesystem::is_directory("/dev/shm") && std::getenv("TMPDIR") == nullptr)
        qputenv("TMPDIR", "/dev/shm");
    QElapsedTimer clock;
    clock.start();
    Sequence sequence(seed, steps, collect);
    const bool ok = sequence.run();
    qInfo("%d steps of seed %llu in %lld ms", sequence.steps(), static_cast<unsigned long long>(seed),
          static_cast<long long>(clock.elapsed()));
    // For each kind, this counts the failures whose text starts with "fault (<kind>)" and prints
    // the first one in full.
    if (collect) {
        for (const auto& [kind, first] : sequence.kinds())
            qInfo("%s: %d times; first:\n%s", kind.c_str(),
                  static_cast<int>(
                      std::count_if(sequence.failures().begin(), sequence.failures().end(),
                                    [&](const std::string& f) { return f.find("fault (" + kind + ")") == 0; })),
                  first.c_str());
    }
    // Only the first failure's text, with its replay hint, goes into the failure report.
    if (!ok)
        QFAIL(sequence.failures().front().c_str());
}

// Creates the QApplication the windows need and runs the test slot.
QTEST_MAIN(OptionSequencesTest)
#include "optionsequences_test.moc"
