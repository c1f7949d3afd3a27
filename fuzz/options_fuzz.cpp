// dizaze.ini and season files from outside, as the start-up read and the
// loads take them, and as the options form opens on them: whatever the file
// holds, a load leaves every option within its rules (numbers within their
// range, names from their list or empty, pitcher positions within the pitcher
// list read for the loaded teams or -1, only known engine version codes);
// options loaded, saved back into the same file and loaded again are the
// options first loaded; and the form that the options dialog opens holds only
// what its window can show (names of its lists, starters of their teams'
// pitcher lists, the N/Y/C values its engine takes), from which the engine's
// line is built with every value one word, or refused.
//
// The world the form opens in (a home with a small league) is made once, and
// the form is kept from one input to the next: opening it resets it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/textfile.h"
#include "run/enginecommandline.h"
#include "run/optionform.h"
#include "scratchfolder.h"
#include "settings/optiontable.h"
#include "settings/runoptions.h"
#include "settings/settingsfile.h"

using namespace runqlx;

namespace {

// What the editing window would offer: names that differ only in letter case
// among them, and pitcher lists as long as the team's name.
struct Lists {
    OptionsLists lists;
    int rosterReads = 0;
    std::pair<int, int> counts{0, 0};
    std::string visiting, home;

    // Made once and kept: a read starts it afresh.
    static Lists& fresh()
    {
        static Lists kept;
        kept.rosterReads = 0;
        kept.counts = {0, 0};
        return kept;
    }

    Lists()
    {
        lists.teams = {"OTTERS", "bison", "Herons", "herons"};
        lists.scheduleFiles = {"season.sch", "Season.SCH", "short"};
        lists.seriesFiles = {"playoff.ser"};
        lists.readRosters = [this](const std::string& v, const std::string& h) {
            ++rosterReads;
            visiting = v, home = h;
            counts = {static_cast<int>(v.size()), static_cast<int>(h.size())};
            return counts;
        };
    }
};

bool sameOptions(const RunOptions& a, const RunOptions& b)
{
    for (const OptionRow& row : optionTable())
        if (optionValue(a, row.id) != optionValue(b, row.id))
            return false;
    return true;
}

// Which options each read takes, worked out once.
const std::array<bool, kOptionCount>& readTakes(OptionRead read)
{
    static const auto takes = [] {
        std::array<std::array<bool, kOptionCount>, 4> all{};
        for (OptionRead r :
             {OptionRead::Startup, OptionRead::DialogLoad, OptionRead::WizardLoad, OptionRead::SeasonLoad})
            for (OptionId id : optionOrder(r))
                all[static_cast<std::size_t>(r)][static_cast<std::size_t>(id)] = true;
        return all;
    }();
    return takes[static_cast<std::size_t>(read)];
}

bool contains(const std::array<bool, kOptionCount>& ids, OptionId id)
{
    return ids[static_cast<std::size_t>(id)];
}

// The options a read leaves, checked against the rules of a load.
void checkLoaded(OptionRead read, const RunOptions& before, const RunOptions& o, const Lists& l,
                 const std::string& engine)
{
    const std::array<bool, kOptionCount>& order = readTakes(read);
    for (const OptionRow& row : optionTable()) {
        if (!contains(order, row.id)) {
            if (optionValue(before, row.id) != optionValue(o, row.id))
                std::abort();
            continue;
        }
        if (read == OptionRead::Startup)
            continue;
        if (row.kind == OptionKind::Integer) {
            const std::int32_t v = integerField(o, row.id);
            if (row.clamped && (v < row.minimum || v > row.maximum))
                std::abort();
            if (row.list == OptionList::VisitingPitchers || row.list == OptionList::HomePitchers) {
                const int count = row.list == OptionList::VisitingPitchers ? l.counts.first : l.counts.second;
                if (v < -1 || v >= count)
                    std::abort();
            }
            if (row.engineVersion) {
                // A known code is taken with its engine; any other leaves both alone.
                const EngineVersion* version = engineVersionForCode(v);
                const bool taken = version != nullptr && engine == version->executable;
                const bool leftAlone = v == integerField(before, row.id) && engine == "unchanged";
                if (!taken && !leftAlone)
                    std::abort();
            }
        }
        if (row.kind == OptionKind::Text && row.list != OptionList::None) {
            const std::string& v = textField(o, row.id);
            const auto& names = l.lists.of(row.list);
            if (!v.empty() && std::find(names.begin(), names.end(), v) == names.end())
                std::abort();
        }
    }
    // The rosters are read once, for the teams as loaded, when the read takes the teams.
    const bool teams = contains(order, OptionId::HomeTeam) && read != OptionRead::Startup;
    if (l.rosterReads != (teams ? 1 : 0) ||
        (teams && (l.visiting != o.TeamOptions.VisitingTeam || l.home != o.TeamOptions.HomeTeam)))
        std::abort();
}

// Saves the loaded options into the bytes they came from (as a save replaces
// the file's keys) and loads them again.
void checkSaveAndLoad(OptionRead read, OptionWrite write, const std::string& bytes, const RunOptions& loaded)
{
    std::string saved;
    try {
        saved = applyProfileWrites(bytes, optionWrites(write, loaded).writes());
    } catch (const SettingsNameError&) {
        // Only a value that holds a NUL byte cannot be stored (a value read
        // from a line holds no line break).
        for (const OptionRow& row : optionTable())
            if (row.kind == OptionKind::Text && textField(loaded, row.id).find('\0') != std::string::npos)
                return;
        std::abort();
    }
    RunOptions reloaded = loaded;
    readOptions(read, SettingsReader::fromBytes(saved), reloaded, Lists::fresh().lists);
    if (!sameOptions(reloaded, loaded))
        std::abort();
}

// A team file of our own: a lineup of nine, then the pitchers (`starters` of
// them with games started), then the bench.
std::string teamFile(const std::string& title, int starters)
{
    std::string t = "*A       E2001 " + title + "\r\n";
    for (int i = 1; i <= 9; ++i)
        t += "       " + std::to_string(i) + " Batter " + std::to_string(i) +
             "          400 110  20   2  12  40  60  50       10  3          \r\n";
    t += "*Pitchers-----------------------------------------------------------------------\r\n";
    for (int i = 1; i <= 6; ++i)
        t += "         Pitcher " + std::to_string(i) + "         157 142  25   2  14  41  860337    13  6  0      " +
             (i <= starters ? "31" : " 0") + "  \r\n";
    t += "*Bench--------------------------------------------------------------------------\r\n";
    t += "###\r\n";
    return t;
}

// The home the form opens in: its folder "league" holds three teams, a
// schedule and a series; the main window's record names it, and an input
// names it as "$LEAGUE".
struct World {
    ScratchFolder folder{"options"};
    std::string league = joinPath(folder.path, "league");
    RunOptions main;
    OptionForm form;

    World()
    {
        std::filesystem::create_directories(league);
        writeFileBytes(joinPath(league, "OTTERS.dat"), teamFile("Otters", 5));
        writeFileBytes(joinPath(league, "bison.dat"), teamFile("Bison", 3));
        writeFileBytes(joinPath(league, "Herons.dat"), teamFile("Herons", 4));
        writeFileBytes(joinPath(league, "season.sch"), "");
        writeFileBytes(joinPath(league, "playoff.ser"), "");
        main.Location.HomeDirectory = folder.path;
        main.Location.DATDirectory = league;
    }
};

bool inList(const std::vector<std::string>& list, const std::string& name)
{
    return name.empty() || std::find(list.begin(), list.end(), name) != list.end();
}

// The form as the options dialog (or the wizard) opens on `reader`: it holds
// only what its window can show, and its line is built with every value one
// word (every word of the line a switch), or refused.
void checkOpenedForm(World& w, const SettingsReader& reader, OptionsVariant variant)
{
    RunOptions main = w.main;
    readOptions(OptionRead::Startup, reader, main);
    main.Location.HomeDirectory = w.folder.path;
    OptionForm& f = w.form;
    f.open(FormSource{main, main.Options.QLXVersion}, variant, &reader);
    const RunOptions& o = f.values();
    const auto& t = o.TeamOptions;
    if (!inList(f.teams(), t.VisitingTeam) || !inList(f.teams(), t.HomeTeam) ||
        !inList(f.scheduleFiles(), o.ScheduleOptions.ScheduleFile) ||
        !inList(f.seriesFiles(), o.ScheduleOptions.SeriesFile))
        std::abort();
    // A starter is one of his team's pitcher list; while the folder cannot be
    // listed and the team's file not read, the saved position is kept.
    for (const Side side : {Side::Visiting, Side::Home}) {
        const std::int32_t position = side == Side::Visiting ? t.VisitingPitcher : t.HomePitcher;
        const Roster& r = f.roster(side);
        const bool kept = !f.listingProblem().empty() && r.pitchers.empty();
        if (position < -1 || (!kept && position >= static_cast<std::int32_t>(r.pitchers.size())))
            std::abort();
    }
    for (const ThreeWayCell& cell : threeWayCells()) {
        const std::int32_t v = integerField(o, cell.option);
        if (v < 0 || v > f.threeWayMaximum())
            std::abort();
    }
    std::string line;
    try {
        // A folder as a native engine gets it: itself, or "" for none without blanks.
        line = buildEngineSwitches(o, main.Options.QLXVersion, f.selectedPitchers(), [](const std::string& folder) {
            return EngineFolder{folder.find_first_of(" \t") == std::string::npos ? folder : std::string(), '/'};
        });
    } catch (const EngineLineRefused&) {
        return;
    }
    if (!line.empty() && line[0] != ' ')
        std::abort();
    for (const std::string& word : splitAtBlanks(line))
        if (word.empty() || word[0] != '/')
            std::abort();
    f.takeRosterMessages();
    f.takeNotices();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16 * 1024)
        return 0;
    static World world;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SettingsReader reader = SettingsReader::fromBytes(bytes);

    // One check per input, chosen by its length: a read with its rules, now
    // and then followed by a save and a second read (the options load and
    // the season load), or the options form opening on the input. The inputs
    // the fuzzer makes of each other reach every one, at a pace that lets
    // them reach depth: the save is the costliest, and comes least often.
    const std::size_t choice = size % 40;
    if (choice % 10 == 9) {
        // The form opens in the world's league where the input names it.
        std::string placed = bytes;
        for (std::size_t at = placed.find("$LEAGUE"); at != std::string::npos; at = placed.find("$LEAGUE", at + 1))
            placed.replace(at, 7, world.league);
        checkOpenedForm(world, placed == bytes ? reader : SettingsReader::fromBytes(placed),
                        choice < 20 ? OptionsVariant::Dialog : OptionsVariant::Wizard);
        return 0;
    }
    const OptionRead reads[] = {OptionRead::Startup, OptionRead::DialogLoad, OptionRead::WizardLoad,
                                OptionRead::SeasonLoad};
    const OptionRead read = reads[choice % 4];
    // Choices 1 and 23 are an options load and a season load: their saves.
    static const RunOptions before;
    RunOptions o = before;
    Lists& l = Lists::fresh();
    std::string engine = "unchanged";
    readOptions(read, reader, o, l.lists, &engine);
    checkLoaded(read, before, o, l, engine);
    if (choice == 1)
        checkSaveAndLoad(read, OptionWrite::DialogSave, bytes, o);
    if (choice == 23)
        checkSaveAndLoad(read, OptionWrite::SeasonSave, bytes, o);
    return 0;
}
