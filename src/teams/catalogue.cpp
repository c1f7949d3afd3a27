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

int countTeamFilesIn(const std::string& datDirectory, std::span<const std::string> names, std::size_t window)
{
    int n = 0;
    FileStream heads(datDirectory, names, kTeamMarkBytes, window, kReadAheadBytes, false);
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

bool folderUnchanged(const ScannedFolder& scanned, const std::vector<std::string>& datFiles)
{
    if (datFiles.size() != scanned.files.size())
        return false;
    for (std::size_t i = 0; i < datFiles.size(); ++i)
        if (datFiles[i] != scanned.files[i].name || !scanned.files[i].stamp.known)
            return false;
    // Only the stamps: looking at a file costs less than opening it.
    FileStream stamps(scanned.datDirectory, datFiles, kStampOnly);
    FileBytes now;
    for (const ScannedFile& file : scanned.files)
        if (!stamps.next(now) || !now.ok || now.stamp != file.stamp)
            return false;
    return true;
}

namespace {

// The title reader looks at 27 columns at most, so the head of a file decides it.
constexpr std::size_t kTitleHeadBytes = 64;

void record(const ScanSettings& settings, TeamCatalogue& cat, const std::string& name, const FileStamp& stamp,
            bool teamFile)
{
    if (settings.recordFolder)
        cat.folder.files.push_back(ScannedFile{name, stamp, teamFile});
}

void scanTeamList(const ScanSettings& settings, const std::vector<std::string>& names, std::size_t window,
                  TeamCatalogue& cat, ScanObserver& observer, RowSink& sink)
{
    // A file that cannot be read reads like one without a first character.
    FileStream heads(settings.datDirectory, names, kTitleHeadBytes, window);
    FileBytes head;
    for (const std::string& name : names) {
        heads.next(head);
        record(settings, cat, name, head.stamp, head.ok && isTeamTitleLine(firstLine(head.bytes)));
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
            observer.teamCounted(cat.teamCount);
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
        observer.teamCounted(cat.teamCount);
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
    if (!isTeamTitleLine(firstLine(file.bytes)))
        return false;
    splitLineViews(file.bytes, lines);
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

// The pre-count of the statistics list with the loading screen: the number of
// team files, from the first characters of every file. The files at the
// beginning of the folder are read whole instead, up to kReadAheadBytes in
// all, and kept in `kept` for the reading that follows, so that a league of a
// few thousand teams is read once, and a larger one once and a little more.
int countTeamFilesKeeping(const std::string& datDirectory, const std::vector<std::string>& names, std::size_t window,
                          std::vector<FileBytes>& kept)
{
    int n = 0;
    std::size_t keptBytes = 0;
    {
        // Read ahead little, so that what is read past the last file kept is little.
        FileStream whole(datDirectory, names, 0, window, kReadAheadBytes / 8);
        FileBytes file;
        while (keptBytes < kReadAheadBytes && whole.next(file)) {
            if (file.ok && isTeamTitleLine(firstLine(file.bytes)))
                ++n;
            keptBytes += file.bytes.size();
            kept.push_back(std::move(file));
        }
    }
    return n + countTeamFilesIn(datDirectory, std::span(names).subspan(kept.size()), window);
}

void scanStatistics(const ScanSettings& settings, const std::vector<std::string>& names, std::size_t window,
                    TeamCatalogue& cat, ScanObserver& observer, RowSink& sink)
{
    const bool progress = settings.loadingScreen;
    // The percentage needs the number of team files before the first file is
    // read: a first pass looks at the first characters of each file. Without
    // the loading screen the same number is counted while reading.
    std::vector<FileBytes> kept;
    if (progress)
        cat.total = countTeamFilesKeeping(settings.datDirectory, names, window, kept);
    // The files are read a window at a time and each one's bytes are dropped
    // once its row is made, so the scan holds the rows and a few hundred
    // files, however large the league.
    FileStream files(settings.datDirectory, std::span(names).subspan(kept.size()), 0, window);
    FileBytes file;
    std::vector<std::string_view> lines;
    int done = 0;
    // File by file: the status lines follow the reading, the file's messages
    // come next, then the percentage.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (i < kept.size())
            file = std::move(kept[i]);
        else
            files.next(file);
        record(settings, cat, name, file.stamp, file.ok && isTeamTitleLine(firstLine(file.bytes)));
        if (addStatisticsRow(name, file, lines, cat, observer, progress, sink))
            ++done;
        if (progress) {
            // The percentage counts team files against the pre-counted team
            // files, so files of other kinds cannot push it past 100.
            const ProgressShare share = progressShare(done, cat.total);
            observer.progressAdvance(share.percent, share.bar);
        }
        observer.teamCounted(cat.teamCount);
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
    if (settings.recordFolder)
        cat.folder.datDirectory = settings.datDirectory;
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
