// What a watch of the DAT folder saw change since the last scan, and what
// follows from it: whether the team lists are out of date, whether the
// options lists may still come from the scan's record, and which files a
// refresh reads again so that its rows are those a fresh scan would make.
#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "teams/catalogue.h"

namespace runqlx {

struct FolderChanges {
    std::set<std::string> names;  // entries added, removed, renamed (either name) or written
    bool unknown = false;         // anything may have changed: changes went unseen

    void note(const std::vector<std::string>& changed, bool unseen);
    void clear();
    bool empty() const { return names.empty() && !unknown; }
};

// True when a *.dat file (in any letter case) is among the changes, or
// anything may have changed.
bool teamFilesChanged(const FolderChanges& changes);
// The same for the files the options lists name: *.dat, *.sch and *.ser.
bool listedFilesChanged(const FolderChanges& changes);

// True when a watch of the folder sees every change of the files `scanned`
// recorded: none is a link to a file elsewhere or has other names (hard
// links), by which it could be written without the folder's knowing.
bool watchSeesEveryFile(const ScannedFolder& scanned);

// The folder's files as a listing sees them now.
struct FolderListing {
    std::vector<std::string> datFiles;  // in directory order
    std::vector<std::string> scheduleFiles;
    std::vector<std::string> seriesFiles;
    std::vector<std::string> linked;  // names among them that are symbolic links
};
FolderListing listDatFolder(const std::string& datDirectory);

inline constexpr std::size_t kReadAgain = static_cast<std::size_t>(-1);

// A refresh of a scanned folder: the *.dat files now, in directory order;
// for each, the index of its entry in the scan's record when its row is kept,
// or kReadAgain; and the files read again, in directory order.
struct RefreshPlan {
    FolderListing listing;
    std::vector<std::size_t> recorded;
    std::vector<std::string> toRead;
    std::vector<int> countedBefore;  // for each file read: the kept files before it that count under "# of Teams"
};

// A file's row is kept when the scan recorded it, nothing was seen of it
// since, and a change of it would have been seen (watchSeesEveryFile); every
// other file is read again. The rows of the scan must be those of the list
// the refresh rebuilds.
RefreshPlan planRefresh(const ScannedFolder& scanned, const FolderChanges& changes, FolderListing listing);

// Where a row of the refreshed list comes from: the row of the scan's
// recorded file `index` (found in the list by its file name), or row `index`
// of those the refresh read.
struct RowSource {
    bool kept;
    std::size_t index;
};

// A refreshed list: its rows in directory order, the record of the folder it
// stands for, and the "# of Teams" count.
struct RefreshedList {
    std::vector<RowSource> rows;
    ScannedFolder folder;
    int teamCount = 0;
};

// Joins the kept rows and those read again (`read`: the record of the scan
// of plan.toRead) in directory order: the rows, record and count of a fresh
// scan of the statistics list (`statistics`) or of the team list.
RefreshedList joinRefresh(const RefreshPlan& plan, const ScannedFolder& scanned, const ScannedFolder& read,
                          bool statistics);

}  // namespace runqlx
