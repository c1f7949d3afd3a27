#include "teams/catalogue.h"

#include <optional>

#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "teams/figures.h"
#include "teams/teamfile.h"
#include "teams/totals.h"

namespace runqlx {

const std::array<ListColumn, kTeamListColumnCount>& teamListColumns()
{
    static const std::array<ListColumn, kTeamListColumnCount> columns = {{
        {"Filename", 125},
        {"Size", 50},
        {"Team Code", 75},
        {"League", 50},
        {"Year", 50},
        {"Div", 50},
        {"Path", 225},
    }};
    return columns;
}

const std::array<ListColumn, kStatsListColumnCount>& statsListColumns()
{
    static const std::array<ListColumn, kStatsListColumnCount> columns = {{
        {"Filename", 112}, {"Year", 40}, {"Lg", 30},  {"Div", 30},  {"ID", 120}, {"AB", 45},   {"H", 40},
        {"BA", 40},        {"2B", 30},   {"3B", 30},  {"HR", 30},   {"HRP", 40}, {"TB", 40},   {"SLG", 40},
        {"ISO", 40},       {"BB", 40},   {"SO", 40},  {"RBI", 40},  {"SB", 40},  {"CS", 40},   {"SBP", 40},
        {"INN", 45},       {"H", 40},    {"2B", 30},  {"3B", 30},   {"HR", 30},  {"BB", 40},   {"SO", 40},
        {"BA", 40},        {"WHIP", 45}, {"W", 30},   {"L", 30},    {"S", 30},
    }};
    return columns;
}

bool statsColumnRightAligned(int column)
{
    return column >= kFirstStatisticsColumn && column < kStatsListColumnCount && column != kSlgColumn;
}

std::string progressStatusText(const std::string& fileName, int lineIndex, int lineCount)
{
    return "Processing:  " + toLowerAscii(fileName) + " -- Line " + std::to_string(lineIndex) + " of " +
           std::to_string(lineCount);
}

std::string progressPercentText(int percent)
{
    return "Loading process is " + std::to_string(percent) + "% complete";
}

ProgressShare progressShare(int done, int total)
{
    if (total <= 0 || done >= total)
        return {100, 10000};
    if (done <= 0)
        return {0, 0};
    const long long d = done, t = total;
    return {static_cast<int>(d * 100 / t), static_cast<int>(d * 10000 / t)};
}

int countTeamFiles(const std::string& datDirectory)
{
    int n = 0;
    for (const DirEntry& e : listFilesWithExtension(datDirectory, ".dat")) {
        const auto bytes = readFileBytes(joinPath(datDirectory, e.name));
        if (bytes && isTeamTitleLine(firstLine(*bytes)))
            ++n;
    }
    return n;
}

namespace {

void scanTeamList(const ScanSettings& settings, const std::vector<DirEntry>& entries, TeamCatalogue& cat,
                  ScanObserver& observer)
{
    cat.teamRows.reserve(entries.size());
    for (const DirEntry& e : entries) {
        TeamListRow& row = cat.teamRows.emplace_back();
        row[0] = e.name;
        row[1] = std::to_string(e.size);
        // A file that cannot be read reads like one without a first character.
        const auto bytes = readFileBytes(joinPath(settings.datDirectory, e.name));
        const TitleRead t = readTitle(bytes ? firstLine(*bytes) : std::string_view());
        if (t.outcome == TitleRead::Outcome::Team) {
            row[2] = t.title.teamCode;
            row[3] = t.title.league;
            row[4] = t.title.year;
            row[5] = t.title.division;
            row[6] = settings.datDirectory;
            ++cat.teamCount;
        } else if (t.outcome == TitleRead::Outcome::Error && settings.showDetailedErrorMessages) {
            observer.showMessage(titleErrorMessage(e.name, t, cat.teamCount));
            observer.titleErrorShown();
        }
    }
}

// Passes "before each line" on to the observer with the file's name.
class StatusRelay : public LineProgress {
public:
    StatusRelay(ScanObserver& observer, const std::string& fileName) : observer_(observer), fileName_(fileName) {}
    void beforeLine(int lineIndex, int lineCount) override
    {
        observer_.progressStatus(fileName_, lineIndex, lineCount);
    }

private:
    ScanObserver& observer_;
    const std::string& fileName_;
};

// Files read by the pre-count are kept for the main pass up to this many bytes
// in all, so that each file is read once; beyond it they are read again.
constexpr size_t kKeptBytesLimit = 64u << 20;

void scanStatistics(const ScanSettings& settings, const std::vector<DirEntry>& entries, TeamCatalogue& cat,
                    ScanObserver& observer)
{
    const bool progress = settings.loadingScreen;
    std::vector<std::optional<std::string>> kept;
    if (progress) {
        // The pre-count of team files gives the total for the percentage.
        kept.resize(entries.size());
        size_t keptBytes = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            auto bytes = readFileBytes(joinPath(settings.datDirectory, entries[i].name));
            if (!bytes)
                continue;
            if (isTeamTitleLine(firstLine(*bytes)))
                ++cat.total;
            if (keptBytes + bytes->size() <= kKeptBytesLimit) {
                keptBytes += bytes->size();
                kept[i] = std::move(bytes);
            }
        }
    }

    int done = 0;
    std::string bytes;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        if (progress && kept[i]) {
            bytes = std::move(*kept[i]);
            kept[i].reset();
        } else if (auto read = readFileBytes(joinPath(settings.datDirectory, name))) {
            bytes = std::move(*read);
        } else {
            bytes.clear();  // unreadable: no first character, so no team
        }
        const std::vector<std::string_view> lines = splitLineViews(bytes);
        if (!lines.empty() && isTeamTitleLine(lines[0])) {
            StatusRelay relay(observer, name);
            const TotalsRead t = readTotals(lines, progress ? &relay : nullptr);
            StatsRow& row = cat.statsRows.emplace_back();
            row[0] = name;
            if (t.titleFilled) {
                row[1] = t.title.year;
                row[2] = t.title.league;
                row[3] = t.title.division;
                row[4] = t.title.teamLabel;
                ++cat.teamCount;
            }
            if (t.ok) {
                StatisticsCells cells = statisticsCells(t.sums);
                for (int c = 0; c < kStatisticsCellCount; ++c)
                    row[static_cast<size_t>(kFirstStatisticsColumn + c)] = std::move(cells.cells[static_cast<size_t>(c)]);
                if (cells.failed && !cells.mathError.empty())
                    observer.showMessage(cells.mathError);
            } else {
                for (int c = 0; c < kStatisticsCellCount; ++c)
                    row[static_cast<size_t>(kFirstStatisticsColumn + c)] = "0";
                observer.showMessage(totalsErrorMessage(name, t));
            }
            // The percentage counts team files against the pre-counted team
            // files, so files of other kinds cannot push it past 100.
            ++done;
        }
        if (progress) {
            const ProgressShare share = progressShare(done, cat.total);
            observer.progressAdvance(share.percent, share.bar);
        }
    }
}

}  // namespace

TeamCatalogue scanCatalogue(const ScanSettings& settings, ScanObserver& observer)
{
    TeamCatalogue cat;
    const bool statistics = settings.listViewStyle == 0;
    if (!statistics) {
        scanTeamList(settings, listFilesWithExtension(settings.datDirectory, ".dat"), cat, observer);
        return cat;
    }
    // The progress window closes however the scan ends.
    struct ProgressScope {
        ScanObserver* observer = nullptr;
        ~ProgressScope()
        {
            if (observer)
                observer->progressClose();
        }
    } scope;
    if (settings.loadingScreen) {
        observer.progressOpen();
        scope.observer = &observer;
    }
    scanStatistics(settings, listFilesWithExtension(settings.datDirectory, ".dat"), cat, observer);
    return cat;
}

}  // namespace runqlx
