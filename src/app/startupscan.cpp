#include "app/startupscan.h"

#include <utility>

#include <sys/stat.h>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "settings/optionsstore.h"
#include "settings/optiontable.h"
#include "settings/settingsreader.h"

namespace runqlx {

namespace {

// A settings file beyond this size is left to the window's own read: looking
// at it twice would cost more than the scan gains.
constexpr off_t kLargestLookedAt = 1 << 20;

std::optional<StartedScan>& started()
{
    static std::optional<StartedScan> scan;
    return scan;
}

// The bytes of the settings file as they stand, without completing anything;
// nothing when it cannot be read (a named pipe or a device is refused without
// waiting), is large, or a write in place of it was cut short (the window's
// read completes it and tells the user).
std::optional<std::string> lookAtSettings(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size > kLargestLookedAt || !interruptedWriteCopy(path).empty())
        return std::nullopt;
    return readFileAsItStands(path);
}

}  // namespace

void startScanAhead(const std::string& homeDirectory)
{
    started().reset();
    // Whatever goes wrong here leaves the scan to the window.
    try {
        RunOptions o;
        o.Location.HomeDirectory = homeDirectory;
        std::optional<std::string> bytes = lookAtSettings(settingsPath(o));
        if (!bytes)
            return;
        // What the start-up read will take from the file, as it will.
        readOptions(OptionRead::Startup, SettingsReader::fromBytes(std::move(*bytes)), o);
        if (o.Location.DATDirectory.empty())
            return;
        ScanSettings s;
        s.datDirectory = o.Location.DATDirectory;
        s.listViewStyle = o.Options.ListViewStyle;
        s.showDetailedErrorMessages = o.Options.ShowDetailedErrorMessages;
        s.loadingScreen = o.Options.LoadingScreen;
        s.recordFolder = true;
        StartedScan scan;
        scan.homeDirectory = homeDirectory;
        // Watched from before the scan lists the folder: whatever changes
        // after the scan read it is told.
        scan.watch.watch(s.datDirectory);
        // No window has asked for the players yet.
        scan.scan = std::make_shared<ScanAhead>(s, scanReadsPlayers(s.listViewStyle, false));
        started() = std::move(scan);
    } catch (...) {
        started().reset();
    }
}

std::optional<StartedScan> takeStartedScan(const std::string& homeDirectory)
{
    std::optional<StartedScan> scan = std::move(started());
    started().reset();
    if (scan && scan->homeDirectory != homeDirectory)
        return std::nullopt;
    return scan;
}

std::shared_ptr<ScanAhead> startedScan(const std::string& homeDirectory)
{
    const std::optional<StartedScan>& scan = started();
    return scan && scan->homeDirectory == homeDirectory ? scan->scan : nullptr;
}

}  // namespace runqlx
