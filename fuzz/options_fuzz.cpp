// dizaze.ini and season files from outside, as the start-up read and the
// loads take them: whatever the file holds, a load leaves every option within
// its rules (numbers within their range, names from their list or empty,
// pitcher positions within the pitcher list read for the loaded teams or -1,
// only known engine version codes), and options loaded, saved back into the
// same file and loaded again are the options first loaded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/textfile.h"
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

bool contains(const std::vector<OptionId>& ids, OptionId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The options a read leaves, checked against the rules of a load.
void checkLoaded(OptionRead read, const RunOptions& before, const RunOptions& o, const Lists& l,
                 const std::string& engine)
{
    const std::vector<OptionId> order = optionOrder(read);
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

// Saves the loaded options into the file they came from and loads them again.
void checkSaveAndLoad(OptionRead read, OptionWrite write, const std::string& path, const std::string& bytes,
                      const RunOptions& loaded)
{
    if (!writeFileBytes(path, bytes).empty())
        std::abort();
    try {
        writeOptions(write, SettingsFile(path), loaded);
    } catch (const SettingsNameError&) {
        // Only a value that holds a NUL byte cannot be stored (a value read
        // from a line holds no line break).
        for (const OptionRow& row : optionTable())
            if (row.kind == OptionKind::Text && textField(loaded, row.id).find('\0') != std::string::npos)
                return;
        std::abort();
    }
    Lists again;
    RunOptions reloaded = loaded;
    readOptions(read, SettingsReader(path), reloaded, again.lists);
    if (!sameOptions(reloaded, loaded))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16 * 1024)
        return 0;
    static const ScratchFolder folder("options");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SettingsReader reader = SettingsReader::fromBytes(bytes);

    for (OptionRead read :
         {OptionRead::Startup, OptionRead::DialogLoad, OptionRead::WizardLoad, OptionRead::SeasonLoad}) {
        const RunOptions before;
        RunOptions o = before;
        Lists l;
        std::string engine = "unchanged";
        readOptions(read, reader, o, l.lists, &engine);
        checkLoaded(read, before, o, l, engine);
        const std::string path = joinPath(folder.path, "dizaze.ini");
        if (read == OptionRead::DialogLoad)
            checkSaveAndLoad(read, OptionWrite::DialogSave, path, bytes, o);
        if (read == OptionRead::SeasonLoad)
            checkSaveAndLoad(read, OptionWrite::SeasonSave, path, bytes, o);
    }
    return 0;
}
