// The team catalogue: one scan of the DAT directory's *.dat files into the
// rows of the team list ("File Information") or of the team statistics list
// ("View .dat Stats"), the "# of Teams" count, and the progress of the scan.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "teams/datread.h"
#include "teams/rowtable.h"

namespace runqlx {

inline constexpr int kTeamListColumnCount = 7;
inline constexpr int kStatsListColumnCount = 33;
inline constexpr int kFirstStatisticsColumn = 5;
inline constexpr int kSlgColumn = 13;

struct ListColumn {
    const char* caption;
    int width;  // pixels
    // What an abbreviated caption stands for (the heading's tooltip);
    // nullptr where the caption says it in full.
    const char* meaning = nullptr;
    // The column's name where the caption alone repeats another column's (a
    // pitching figure named as the batting one): CSV headers use it.
    const char* uniqueCaption = nullptr;
};

// Filename, Size, Team Code, League, Year, Div, Path.
const std::array<ListColumn, kTeamListColumnCount>& teamListColumns();
// Filename, Year, Lg, Div, ID, then the 28 statistics.
const std::array<ListColumn, kStatsListColumnCount>& statsListColumns();
// The statistics columns are right-aligned, except "SLG".
bool statsColumnRightAligned(int column);

using TeamListRow = std::array<std::string, kTeamListColumnCount>;
using StatsRow = std::array<std::string, kStatsListColumnCount>;

// One *.dat file as a scan read it.
struct ScannedFile {
    std::string name;
    FileStamp stamp;
    bool teamFile = false;  // its first line has two characters or more and begins with "*"
    bool counted = false;   // it counts under "# of Teams" in the list the scan built
    bool linked = false;    // a symbolic link to a file, which may change where the folder's watch does not see it
};

// What a scan saw of its folder: every *.dat file, in directory order, as it
// was read, and the *.sch and *.ser files its listing found. Whoever needs to
// know the folder's files later can take them from here while the folder
// stays as it was (folderUnchanged).
struct ScannedFolder {
    std::string datDirectory;
    std::vector<ScannedFile> files;
    std::vector<std::string> scheduleFiles;
    std::vector<std::string> seriesFiles;
    // Set while a watch of the folder has seen no *.dat, *.sch or *.ser
    // file added, removed, renamed or written since the scan, and the scan
    // found no linked file: the folder's files are then as recorded, with no
    // need to list or look at them.
    bool watchedUnchanged = false;
};

struct TeamCatalogue {
    std::vector<TeamListRow> teamRows;  // every *.dat file, in directory order
    std::vector<StatsRow> statsRows;    // team files only, in directory order
    int teamCount = 0;                  // shown under "# of Teams"
    int total = 0;                      // team files found by the statistics pre-count, for the percentage
    ScannedFolder folder;               // filled when ScanSettings::recordFolder is set
};

class PlayerSink;

struct ScanSettings {
    std::string datDirectory;
    std::int32_t listViewStyle = 1;  // 0: the statistics list, otherwise the team list
    bool showDetailedErrorMessages = true;
    bool loadingScreen = false;
    bool recordFolder = false;  // keep what the scan saw of the folder in TeamCatalogue::folder
    // Where the players of each team file go, from the same read as its row
    // (teams/players.h); nothing when they are not wanted. The team list then
    // reads each file whole instead of its head, telling nothing of its
    // totals (a file whose totals cannot be read gives no players).
    PlayerSink* players = nullptr;
    // The *.dat files to read, in directory order, in place of the folder's
    // listing (a refresh of the files that changed); the record then holds
    // these files alone.
    const std::vector<std::string>* files = nullptr;
    // With `files`: for each, the files not read that count under "# of
    // Teams" and come before it in the folder, so that the messages name the
    // count as a scan of the whole folder would.
    const std::vector<int>* countedBefore = nullptr;
};

// Whether a scan of the lists reads the players of the files: the statistics
// list (style 0) reads every file whole, and its players with it; the team
// list reads them only when they are wanted.
inline bool scanReadsPlayers(std::int32_t listViewStyle, bool playersWanted)
{
    return playersWanted || listViewStyle == 0;
}

// True when the folder's *.dat files as listed now (`datFiles`, as
// listFilesWithExtension gives them) are those that `scanned` saw, each with
// the same size, modification and status change times: its team files are
// then still those the scan found.
bool folderUnchanged(const ScannedFolder& scanned, const std::vector<std::string>& datFiles);

// What the scan tells the window while it runs, file by file in directory
// order. Messages are shown one by one and the scan waits for each; the
// progress calls come only with the loading screen on and in the statistics
// mode.
class ScanObserver {
public:
    virtual ~ScanObserver() = default;
    virtual void showMessage(const std::string& text) = 0;
    // A detailed title error has been shown (the window shows its folder labels again).
    virtual void titleErrorShown() {}
    virtual void progressOpen() {}
    // The files are being counted for the percentage, before the first is
    // reported (the statistics scan reads them all meanwhile): called after
    // each, so that a window can see the scan go on.
    virtual void progressCounting() {}
    // Each line of a team file as far as it was read, in order, before the
    // file's row; format with progressStatusText when painting.
    virtual void progressStatus(const std::string& fileName, int lineIndex, int lineCount)
    {
        (void)fileName, (void)lineIndex, (void)lineCount;
    }
    // The status lines of a file's lines 1 to lastLine, all at once: each
    // line's progressStatus in turn, unless the window has a shorter way.
    virtual void progressLines(const std::string& fileName, int lastLine, int lineCount)
    {
        for (int i = 1; i <= lastLine; ++i)
            progressStatus(fileName, i, lineCount);
    }
    // After each file: percent 0-100, bar 0-10000.
    virtual void progressAdvance(int percent, int bar) { (void)percent, (void)bar; }
    virtual void progressClose() {}
    // At the end of each file's work, in either list: the team count so far,
    // which "# of Teams" shows.
    virtual void teamCounted(int teamCount) { (void)teamCount; }
};

// An observer that drops everything.
class SilentScanObserver : public ScanObserver {
public:
    void showMessage(const std::string&) override {}
};

inline constexpr const char* kProgressHeading = "Loading...";
inline constexpr const char* kProgressStatusLayout = "Processing:  xxxxxxxx.xxx -- Line xx of xx";
inline constexpr const char* kProgressPercentLayout = "Loading process is xxx% complete.";

// "Processing:  " + file name in small letters + " -- Line " + i + " of " + n.
std::string progressStatusText(const std::string& fileName, int lineIndex, int lineCount);
// "Loading process is " + p + "% complete".
std::string progressPercentText(int percent);

struct ProgressShare {
    int percent = 0;
    int bar = 0;
};
// The share of `done` team files out of `total`, truncated, and kept within
// 0-100 and 0-10000 (no team file counts as all done).
ProgressShare progressShare(int done, int total);

// The number of *.dat files whose first line has two characters or more and begins with "*".
int countTeamFiles(const std::string& datDirectory);

// Where a scan's rows go, one by one, as each file's row is made: a window
// keeps them compactly, runqlx-cli prints them at once, so that nothing holds
// the whole list in the scan's own form. The rows come in directory order,
// each before its file's messages.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void teamRow(TeamListRow&& row) = 0;
    virtual void statsRow(StatsRow&& row) = 0;
};

// Rows that go nowhere: a scan made for the players of the files alone.
struct NoRows : RowSink {
    void teamRow(TeamListRow&&) override {}
    void statsRow(StatsRow&&) override {}
};

// The rows kept compactly, as the team lists window holds them.
struct CompactRows : RowSink {
    RowTable<kTeamListColumnCount> teams;
    RowTable<kStatsListColumnCount> stats;
    void teamRow(TeamListRow&& row) override { teams.add(row); }
    void statsRow(StatsRow&& row) override { stats.add(row); }
};

// Builds the list that `listViewStyle` selects; the other stays empty. The
// files are read `readWindow` at a time (FileStream, teams/datread.h): the
// result is the same for any window, only the memory held while scanning
// depends on it.
TeamCatalogue scanCatalogue(const ScanSettings& settings, ScanObserver& observer, std::size_t readWindow = kReadWindow);
// The same with the rows handed to `sink` instead of kept in the result
// (whose counts are filled as usual).
TeamCatalogue scanCatalogue(const ScanSettings& settings, ScanObserver& observer, RowSink& sink,
                            std::size_t readWindow = kReadWindow);

}  // namespace runqlx
