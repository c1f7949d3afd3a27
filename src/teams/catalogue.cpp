#include "teams/catalogue.h"

#include "common/dirlist.h"
#include "common/textfile.h"
#include "teams/datread.h"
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
        {"Filename", 112}, {"Year", 40}, {"Lg", 30}, {"Div", 30}, {"ID", 120}, {"AB", 45}, {"H", 40},
        {"BA", 40},        {"2B", 30},   {"3B", 30}, {"HR", 30},  {"HRP", 40}, {"TB", 40}, {"SLG", 40},
        {"ISO", 40},       {"BB", 40},   {"SO", 40}, {"RBI", 40}, {"SB", 40},  {"CS", 40}, {"SBP", 40},
        {"INN", 45},       {"H", 40},    {"2B", 30}, {"3B", 30},  {"HR", 30},  {"BB", 40}, {"SO", 40},
        {"BA", 40},        {"WHIP", 45}, {"W", 30},  {"L", 30},   {"S", 30},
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

namespace {

// Two characters tell a team file.
constexpr std::size_t kTeamMarkBytes = 2;

int countTeamFilesIn(const std::string& datDirectory, const std::vector<std::string>& names, std::size_t window)
{
    int n = 0;
    FileStream heads(datDirectory, names, kTeamMarkBytes, window);
    FileBytes head;
    while (heads.next(head))
        if (isTeamTitleLine(firstLine(head.bytes)))
            ++n;
    return n;
}

}  // namespace

int countTeamFiles(const std::string& datDirectory)
{
    return countTeamFilesIn(datDirectory, listFilesWithExtension(datDirectory, ".dat"), kReadWindow);
}

namespace {

// The title reader looks at 27 columns at most, so the head of a file decides it.
constexpr std::size_t kTitleHeadBytes = 64;

void scanTeamList(const ScanSettings& settings, const std::vector<std::string>& names, std::size_t window,
                  TeamCatalogue& cat, ScanObserver& observer, RowSink& sink)
{
    // A file that cannot be read reads like one without a first character.
    FileStream heads(settings.datDirectory, names, kTitleHeadBytes, window);
    FileBytes head;
    for (const std::string& name : names) {
        heads.next(head);
        TeamListRow row;
        row[0] = name;
        row[1] = std::to_string(head.size);
        if (!head.ok) {
            // Listed with its name and size; the reason is told, not a line that is not there.
            sink.teamRow(std::move(row));
            if (settings.showDetailedErrorMessages) {
                observer.showMessage(unreadableFileMessage(name, systemErrorText(head.error)));
                observer.titleErrorShown();
            }
            continue;
        }
        const TitleRead t = readTitle(firstLine(head.bytes));
        if (t.outcome == TitleRead::Outcome::Team) {
            row[2] = t.title.teamCode;
            row[3] = t.title.league;
            row[4] = t.title.year;
            row[5] = t.title.division;
            row[6] = settings.datDirectory;
            ++cat.teamCount;
        }
        sink.teamRow(std::move(row));
        if (t.outcome == TitleRead::Outcome::Error && settings.showDetailedErrorMessages) {
            observer.showMessage(titleErrorMessage(name, t, cat.teamCount));
            observer.titleErrorShown();
        }
    }
}

// With the loading screen, passes each line on to the status lines as it is read.
class LineRelay : public LineProgress {
public:
    LineRelay(ScanObserver* observer, const std::string& fileName) : observer_(observer), fileName_(fileName) {}
    void beforeLine(int lineIndex, int lineCount) override
    {
        if (observer_)
            observer_->progressStatus(fileName_, lineIndex, lineCount);
    }

private:
    ScanObserver* observer_;
    const std::string& fileName_;
};

// Reads one file's totals into a statistics row and shows the file's
// messages; false for a file that is no team file (it gets no row). With the
// loading screen the status lines follow the reading.
bool addStatisticsRow(const std::string& name, const FileBytes& file, std::vector<std::string_view>& lines,
                      TeamCatalogue& cat, ScanObserver& observer, bool progress, RowSink& sink)
{
    if (!file.ok) {
        // No row, as for any file that is not a team file, but not without a word.
        observer.showMessage(unreadableFileMessage(name, systemErrorText(file.error)));
        return false;
    }
    splitLineViews(file.bytes, lines);
    if (lines.empty() || !isTeamTitleLine(lines[0]))
        return false;
    LineRelay relay(progress ? &observer : nullptr, name);
    const TotalsRead t = readTotals(lines, &relay);
    StatsRow row;
    row[0] = name;
    if (t.titleFilled) {
        row[1] = t.title.year;
        row[2] = t.title.league;
        row[3] = t.title.division;
        row[4] = t.title.teamLabel;
        ++cat.teamCount;
    }
    std::string message;
    if (t.ok) {
        StatisticsCells cells = statisticsCells(t.sums);
        for (size_t c = 0; c < kStatisticsCellCount; ++c)
            row[kFirstStatisticsColumn + c] = std::move(cells.cells[c]);
        if (cells.failed && !cells.mathError.empty())
            message = cells.mathError;
    } else {
        for (size_t c = 0; c < kStatisticsCellCount; ++c)
            row[kFirstStatisticsColumn + c] = std::string(1, '0');
        message = totalsErrorMessage(name, t);
    }
    // The row first, then what is to be said of its file.
    sink.statsRow(std::move(row));
    if (!message.empty())
        observer.showMessage(message);
    return true;
}

void scanStatistics(const ScanSettings& settings, const std::vector<std::string>& names, std::size_t window,
                    TeamCatalogue& cat, ScanObserver& observer, RowSink& sink)
{
    const bool progress = settings.loadingScreen;
    // The percentage needs the number of team files before the first file is
    // read: a first pass looks at the first characters of each file. Without
    // the loading screen the same number is counted while reading.
    if (progress)
        cat.total = countTeamFilesIn(settings.datDirectory, names, window);
    // The files are read a window at a time and each one's bytes are dropped
    // once its row is made, so the scan holds the rows and a few hundred
    // files, however large the league.
    FileStream files(settings.datDirectory, names, 0, window);
    FileBytes file;
    std::vector<std::string_view> lines;
    int done = 0;
    // File by file: the status lines follow the reading, the file's messages
    // come next, then the percentage.
    for (const std::string& name : names) {
        files.next(file);
        if (addStatisticsRow(name, file, lines, cat, observer, progress, sink))
            ++done;
        if (!progress)
            continue;
        // The percentage counts team files against the pre-counted team
        // files, so files of other kinds cannot push it past 100.
        const ProgressShare share = progressShare(done, cat.total);
        observer.progressAdvance(share.percent, share.bar);
    }
    if (!progress)
        cat.total = done;
}

}  // namespace

namespace {

// The rows kept in the catalogue itself.
class CatalogueRows : public RowSink {
public:
    explicit CatalogueRows(TeamCatalogue& cat) : cat_(cat) {}
    void teamRow(TeamListRow&& row) override { cat_.teamRows.push_back(std::move(row)); }
    void statsRow(StatsRow&& row) override { cat_.statsRows.push_back(std::move(row)); }

private:
    TeamCatalogue& cat_;
};

// The scan: rows to `sink`, counts to `cat`.
void scanInto(const ScanSettings& settings, ScanObserver& observer, RowSink& sink, std::size_t readWindow,
              TeamCatalogue& cat)
{
    const bool statistics = settings.listViewStyle == 0;
    if (!statistics) {
        scanTeamList(settings, listFilesWithExtension(settings.datDirectory, ".dat"), readWindow, cat, observer, sink);
        return;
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
    scanStatistics(settings, listFilesWithExtension(settings.datDirectory, ".dat"), readWindow, cat, observer, sink);
}

}  // namespace

TeamCatalogue scanCatalogue(const ScanSettings& settings, ScanObserver& observer, std::size_t readWindow)
{
    TeamCatalogue kept;
    CatalogueRows rows(kept);
    scanInto(settings, observer, rows, readWindow, kept);
    return kept;
}

TeamCatalogue scanCatalogue(const ScanSettings& settings, ScanObserver& observer, RowSink& sink, std::size_t readWindow)
{
    TeamCatalogue cat;
    scanInto(settings, observer, sink, readWindow, cat);
    return cat;
}

}  // namespace runqlx
