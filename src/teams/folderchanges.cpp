/*
 * Records what a watch of the DAT folder reported and decides from it which lists are stale and
 * which rows of a scan a refresh may keep. note gathers changed names and an unseen flag until
 * clear; the extension tests match in any letter case and always answer true once anything went
 * unseen. planRefresh matches the current listing against the scan's record by name and sends
 * every file it cannot vouch for to be read again. joinRefresh then walks plan.recorded in
 * directory order, taking kept files from the scan and the others, one after another, from the
 * record of the files read, which must follow plan.toRead.
 */
#include "teams/folderchanges.h"

#include <algorithm>
#include <unordered_map>

#include "common/asciicase.h"
#include "common/dirlist.h"

namespace runqlx {

void FolderChanges::note(const std::vector<std::string>& changed, bool unseen)
{
    // A set, so a name reported several times is held once.
    names.insert(changed.begin(), changed.end());
    // Once set, unknown stays set until clear, however many later notes see everything.
    unknown = unknown || unseen;
}

void FolderChanges::clear()
{
    names.clear();
    unknown = false;
}

namespace {

bool anyWithExtension(const FolderChanges& changes, std::initializer_list<const char*> extensions)
{
    if (changes.unknown)
        return true;
    for (const std::string& name : changes.names)
        for (const char* extension : extensions)
            if (endsWithIgnoringCase(name, extension))
                return true;
    return false;
}

// A file whose changes the folder's watch may not see.
bool changesUnseen(const ScannedFile& file)
{
    return file.linked || file.stamp.shared;
}

}  // namespace

bool teamFilesChanged(const FolderChanges& changes)
{
    return anyWithExtension(changes, {".dat"});
}

bool listedFilesChanged(const FolderChanges& changes)
{
    return anyWithExtension(changes, {".dat", ".sch", ".ser"});
}

bool watchSeesEveryFile(const ScannedFolder& scanned)
{
    return std::none_of(scanned.files.begin(), scanned.files.end(), changesUnseen);
}

FolderListing listDatFolder(const std::string& datDirectory)
{
    FolderListing listing;
    auto lists = listFilesWithExtensions(datDirectory, {".dat", ".sch", ".ser"}, &listing.linked);
    listing.datFiles = std::move(lists[0]);
    listing.scheduleFiles = std::move(lists[1]);
    listing.seriesFiles = std::move(lists[2]);
    return listing;
}

RefreshPlan planRefresh(const ScannedFolder& scanned, const FolderChanges& changes, FolderListing listing)
{
    // The keys view the names held in scanned.files, so the map is only valid while that record is
    // left untouched.
    std::unordered_map<std::string_view, std::size_t> recorded;
    recorded.reserve(scanned.files.size());
    for (std::size_t i = 0; i < scanned.files.size(); ++i)
        recorded.emplace(scanned.files[i].name, i);
    // Sorted for binary_search; a file that is a symbolic link in the listing now is read again
    // even if nothing was seen of it.
    std::vector<std::string> linked = listing.linked;
    std::sort(linked.begin(), linked.end());
    RefreshPlan plan;
    plan.recorded.reserve(listing.datFiles.size());
    int counted = 0;
    for (const std::string& name : listing.datFiles) {
        // With changes unseen, no name is looked up, so every file is read again.
        const auto found = changes.unknown ? recorded.end() : recorded.find(name);
        const bool keep = found != recorded.end() && !changes.names.count(name) &&
                          !changesUnseen(scanned.files[found->second]) &&
                          !std::binary_search(linked.begin(), linked.end(), name);
        plan.recorded.push_back(keep ? found->second : kReadAgain);
        if (keep) {
            // counted runs over kept files only: with a kept counted file, a kept uncounted one,
            // then a file read, that file's countedBefore is 1.
            counted += scanned.files[found->second].counted ? 1 : 0;
        } else {
            plan.toRead.push_back(name);
            plan.countedBefore.push_back(counted);
        }
    }
    plan.listing = std::move(listing);
    return plan;
}

RefreshedList joinRefresh(const RefreshPlan& plan, const ScannedFolder& scanned, const ScannedFolder& read,
                          bool statistics)
{
    RefreshedList out;
    out.folder.datDirectory = scanned.datDirectory;
    out.folder.scheduleFiles = plan.listing.scheduleFiles;
    out.folder.seriesFiles = plan.listing.seriesFiles;
    out.folder.files.reserve(plan.recorded.size());
    out.rows.reserve(plan.recorded.size());
    std::vector<std::string> linked = plan.listing.linked;
    std::sort(linked.begin(), linked.end());
    std::size_t nextRead = 0;  // the next file read, in read.files
    std::size_t readRows = 0;  // the rows the files read before it made
    // read.files is consumed in order, one entry per kReadAgain, so it must hold exactly the files
    // of plan.toRead in that order.
    for (const std::size_t at : plan.recorded) {
        const bool kept = at != kReadAgain;
        ScannedFile file = kept ? scanned.files[at] : read.files[nextRead++];
        // The statistics list has rows for team files only.
        if (!statistics || file.teamFile)
            out.rows.push_back(kept ? RowSource{true, at} : RowSource{false, readRows++});
        if (file.counted)
            ++out.teamCount;
        // The link flag is set afresh from the current listing for kept and read files alike.
        file.linked = std::binary_search(linked.begin(), linked.end(), file.name);
        out.folder.files.push_back(std::move(file));
    }
    return out;
}

}  // namespace runqlx
