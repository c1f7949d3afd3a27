#include "teams/catalogue.h"

#include <algorithm>
#include <deque>

#include "common/asciicase.h"
#include "common/dirlist.h"
#include "common/scopeexit.h"
#include "common/textfile.h"
#include "teams/datread.h"
#include "teams/figures.h"
#include "teams/folderchanges.h"
#include "teams/teamfile.h"
#include "teams/totals.h"

namespace runqlx {

const std::array<ListColumn, kTeamListColumnCount>& teamListColumns()
{
    static const std::array<ListColumn, kTeamListColumnCount> columns = {{
        {"Filename", 125},
        {"Size", 50, "Size of the team file in bytes"},
        {"Team Code", 75},
        {"League", 50},
        {"Year", 50},
        {"Div", 50, "Division"},
        {"Path", 225, "Folder of the team file"},
    }};
    return columns;
}

const std::array<ListColumn, kStatsListColumnCount>& statsListColumns()
{
    static const std::array<ListColumn, kStatsListColumnCount> columns = {{
        {"Filename", 112},
        {"Year", 40},
        {"Lg", 30, "League"},
        {"Div", 30, "Division"},
        {"ID", 120, "Team label of the title line"},
        {"AB", 45, "At bats"},
        {"H", 40, "Hits"},
        {"BA", 40, "Batting average: hits per at bat"},
        {"2B", 30, "Doubles"},
        {"3B", 30, "Triples"},
        {"HR", 30, "Home runs"},
        {"HRP", 40, "Home runs per at bat"},
        {"TB", 40, "Total bases: H + 2B + 2 \u00d7 3B + 3 \u00d7 HR"},
        {"SLG", 40, "Slugging: total bases per at bat"},
        {"ISO", 40, "Isolated power: extra bases (TB \u2212 H) per at bat"},
        {"BB", 40, "Bases on balls (walks)"},
        {"SO", 40, "Strikeouts"},
        {"RBI", 40, "Runs batted in"},
        {"SB", 40, "Stolen bases"},
        {"CS", 40, "Caught stealing"},
        {"SBP", 40, "Stolen-base success: SB / (SB + CS)"},
        {"INN", 45, "Innings pitched"},
        {"H", 40, "Pitching: hits allowed", "Pitching H"},
        {"2B", 30, "Pitching: doubles allowed", "Pitching 2B"},
        {"3B", 30, "Pitching: triples allowed", "Pitching 3B"},
        {"HR", 30, "Pitching: home runs allowed", "Pitching HR"},
        {"BB", 40, "Pitching: bases on balls (walks) allowed", "Pitching BB"},
        {"SO", 40, "Pitching: strikeouts", "Pitching SO"},
        {"BA", 40, "Pitching: batting average against", "Pitching BA"},
        {"WHIP", 45, "Walks and hits per inning pitched"},
        {"W", 30, "Wins"},
        {"L", 30, "Losses"},
        {"S", 30, "Saves"},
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
            bool teamFile, bool counted)
{
    if (settings.recordFolder)
        cat.folder.files.push_back(ScannedFile{name, stamp, teamFile, counted});
}

void scanTeamList(const ScanSettings& settings, const std::vector<std::string>& names, std::size_t window,
                  TeamCatalogue& cat, ScanObserver& observer, RowSink& sink)
{
    // A file that cannot be read reads like one without a first character.
    FileStream heads(settings.datDirectory, names, kTitleHeadBytes, window);
    FileBytes head;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        heads.next(head);
        const std::string_view title = firstLine(head.bytes);
        const bool teamFile = head.ok && isTeamTitleLine(title);
        TeamListRow row;
        row[0] = name;
        row[1] = std::to_string(head.size);
        if (!head.ok) {
            record(settings, cat, name, head.stamp, teamFile, false);
            // Listed with its name and size; the reason is told, not a line that is not there.
            sink.teamRow(std::move(row));
            if (settings.showDetailedErrorMessages) {
                observer.showMessage(unreadableFileMessage(name, systemErrorText(head.error)));
                observer.titleErrorShown();
            }
            observer.teamCounted(cat.teamCount);
            continue;
        }
        const TitleRead t = readTitle(title);
        if (t.outcome == TitleRead::Outcome::Team) {
            row[2] = t.title.teamCode;
            row[3] = t.title.league;
            row[4] = t.title.year;
            row[5] = t.title.division;
            row[6] = settings.datDirectory;
            ++cat.teamCount;
        }
        record(settings, cat, name, head.stamp, teamFile, t.outcome == TitleRead::Outcome::Team);
        sink.teamRow(std::move(row));
        if (t.outcome == TitleRead::Outcome::Error && settings.showDetailedErrorMessages) {
            // The team count so far, of the whole folder when this is a
            // refresh of some of its files.
            const int before = settings.countedBefore ? (*settings.countedBefore)[i] : 0;
            observer.showMessage(titleErrorMessage(name, t, cat.teamCount + before));
            observer.titleErrorShown();
        }
        observer.teamCounted(cat.teamCount);
    }
}

// What one file gives the statistics list besides its row: whether it is a
// team file (only those get a row), the message to be said of it, and how far
// its lines were read (for the status lines).
struct StatsFile {
    FileStamp stamp;
    bool teamFile = false;
    bool readable = false;
    bool counted = false;  // its title fills the row, so it counts under "# of Teams"
    std::string message;
    int lineCount = 0;
    int linesRead = 0;  // the status lines name lines 1 to this one
};

// Notes how far the totals reader went.
class LinesRead : public LineProgress {
public:
    void beforeLine(int lineIndex, int lineCount) override
    {
        last = lineIndex;
        count = lineCount;
    }
    int last = 0;
    int count = 0;
};

// Reads one file's totals into its row (a team file's) and message.
StatsFile readStatsFile(const std::string& name, FileBytes&& file, std::vector<std::string_view>& lines, StatsRow& row)
{
    StatsFile f;
    f.stamp = file.stamp;
    f.readable = file.ok;
    if (!file.ok) {
        // No row, as for any file that is not a team file, but not without a word.
        f.message = unreadableFileMessage(name, systemErrorText(file.error));
        return f;
    }
    splitLineViews(file.bytes, lines);
    f.teamFile = !lines.empty() && isTeamTitleLine(lines[0]);
    if (!f.teamFile)
        return f;
    LinesRead read;
    const TotalsRead t = readTotals(lines, &read);
    f.lineCount = read.count;
    f.linesRead = read.last;
    row[0] = name;
    if (t.titleFilled) {
        row[1] = t.title.year;
        row[2] = t.title.league;
        row[3] = t.title.division;
        row[4] = t.title.teamLabel;
        f.counted = true;
    } else {
        for (std::size_t c = 1; c < kFirstStatisticsColumn; ++c)
            row[c].clear();
    }
    if (t.ok) {
        StatisticsCells cells = statisticsCells(t.sums);
        for (size_t c = 0; c < kStatisticsCellCount; ++c)
            row[kFirstStatisticsColumn + c] = std::move(cells.cells[c]);
        if (cells.failed && !cells.mathError.empty())
            f.message = cells.mathError;
    } else {
        for (size_t c = 0; c < kStatisticsCellCount; ++c)
            row[kFirstStatisticsColumn + c] = std::string(1, '0');
        f.message = totalsErrorMessage(name, t);
    }
    return f;
}

// Tells the window what a file gave, as it comes in the list: with the
// loading screen the status lines as its lines were read, then its row, then
// what is to be said of it. False for a file that gets no row.
bool reportStatsFile(const std::string& name, StatsFile&& f, StatsRow&& row, TeamCatalogue& cat, ScanObserver& observer,
                     bool progress, RowSink& sink)
{
    if (progress)
        observer.progressLines(name, f.linesRead, f.lineCount);
    if (f.teamFile) {
        if (f.counted)
            ++cat.teamCount;
        sink.statsRow(std::move(row));
    }
    if (!f.message.empty())
        observer.showMessage(f.message);
    return f.teamFile;
}

// The files of a statistics scan with the loading screen, read and made into
// their rows before the first is reported: the percentage needs the number
// of team files first, and so each file is opened once. What waits is kept
// compactly: a few numbers a file, the rows a block at a time (each block
// given back once its rows are reported, so that the rows waiting and those
// reported together hold about what the rows alone hold), and the few
// messages apart.
class ReadAhead {
public:
    static constexpr std::size_t kBlockRows = 1024;

    explicit ReadAhead(std::size_t files) { files_.reserve(files); }

    void add(StatsFile&& f, const StatsRow& row)
    {
        if (f.teamFile) {
            if (blocks_.empty() || blocks_.back().size() == kBlockRows) {
                blocks_.emplace_back();
                blocks_.back().reserve(kBlockRows);
            }
            blocks_.back().add(row);
            ++teamFiles_;
        }
        if (!f.message.empty())
            messages_.emplace_back(files_.size(), std::move(f.message));
        files_.push_back(Waiting{f.stamp, f.lineCount, f.linesRead, f.teamFile, f.readable, f.counted});
    }
    int teamFiles() const { return teamFiles_; }

    // The files in their order, each with its row (for a team file).
    StatsFile take(std::size_t i, StatsRow& row)
    {
        const Waiting& w = files_[i];
        StatsFile f;
        f.stamp = w.stamp;
        f.teamFile = w.teamFile;
        f.readable = w.readable;
        f.counted = w.counted;
        f.lineCount = w.lineCount;
        f.linesRead = w.linesRead;
        if (nextMessage_ < messages_.size() && messages_[nextMessage_].first == i)
            f.message = std::move(messages_[nextMessage_++].second);
        if (f.teamFile) {
            const RowTable<kStatsListColumnCount>& block = blocks_.front();
            for (std::size_t c = 0; c < kStatsListColumnCount; ++c)
                row[c] = block.cell(taken_, c);
            if (++taken_ == block.size()) {
                blocks_.pop_front();
                taken_ = 0;
            }
        }
        return f;
    }

private:
    struct Waiting {
        FileStamp stamp;
        int lineCount;
        int linesRead;
        bool teamFile;
        bool readable;
        bool counted;
    };
    std::vector<Waiting> files_;
    std::vector<std::pair<std::size_t, std::string>> messages_;  // by file, in order
    std::size_t nextMessage_ = 0;
    std::deque<RowTable<kStatsListColumnCount>> blocks_;
    std::size_t taken_ = 0;  // rows of the first block reported
    int teamFiles_ = 0;
};

void scanStatistics(const ScanSettings& settings, const std::vector<std::string>& names, std::size_t window,
                    TeamCatalogue& cat, ScanObserver& observer, RowSink& sink)
{
    const bool progress = settings.loadingScreen;
    FileStream files(settings.datDirectory, names, 0, window);
    FileBytes file;
    std::vector<std::string_view> lines;
    StatsRow row;
    // The percentage needs the number of team files before the first file is
    // reported: with the loading screen every file is read first (the
    // progress window meanwhile shows its first texts). Without it the same
    // number is counted while reading.
    ReadAhead read(progress ? names.size() : 0);
    if (progress) {
        for (const std::string& name : names) {
            files.next(file);
            read.add(readStatsFile(name, std::move(file), lines, row), row);
            observer.progressCounting();
        }
        cat.total = read.teamFiles();
    }
    int done = 0;
    // File by file: the status lines, the row, the file's messages, then the
    // percentage.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        StatsFile f =
            progress ? read.take(i, row) : (files.next(file), readStatsFile(name, std::move(file), lines, row));
        record(settings, cat, name, f.stamp, f.readable && f.teamFile, f.teamFile && f.counted);
        if (reportStatsFile(name, std::move(f), std::move(row), cat, observer, progress, sink))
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
    std::vector<std::string> names;
    std::vector<std::string> linked;
    if (settings.files) {
        names = *settings.files;
    } else if (settings.recordFolder) {
        // One pass over the folder lists the schedule and series files too,
        // and which team files are links.
        FolderListing listing = listDatFolder(settings.datDirectory);
        names = std::move(listing.datFiles);
        cat.folder.scheduleFiles = std::move(listing.scheduleFiles);
        cat.folder.seriesFiles = std::move(listing.seriesFiles);
        linked = std::move(listing.linked);
    } else {
        names = listFilesWithExtension(settings.datDirectory, ".dat");
    }
    if (settings.recordFolder) {
        cat.folder.datDirectory = settings.datDirectory;
        cat.folder.files.reserve(names.size());
    }
    if (!statistics) {
        scanTeamList(settings, names, readWindow, cat, observer, sink);
    } else {
        // The progress window, once open, closes however the scan ends.
        const bool progress = settings.loadingScreen;
        if (progress)
            observer.progressOpen();
        const ScopeExit closeProgress([&observer, progress] {
            if (progress)
                observer.progressClose();
        });
        scanStatistics(settings, names, readWindow, cat, observer, sink);
    }
    if (!linked.empty()) {
        std::sort(linked.begin(), linked.end());
        for (ScannedFile& f : cat.folder.files)
            f.linked = std::binary_search(linked.begin(), linked.end(), f.name);
    }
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
