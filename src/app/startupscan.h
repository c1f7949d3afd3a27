// The scan that starts with the program: as soon as dizaze.ini names the DAT
// folder and its list, the folder's watch starts and its scan runs on a
// thread of its own (ScanAhead) while the main window is being built. The
// window's first list takes it over when its own settings, read as usual,
// ask for that very scan; otherwise it is dropped and the window scans as
// ever. dizaze.ini is only looked at here, never written or completed.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/folderwatch.h"
#include "teams/scanahead.h"

namespace runqlx {

struct StartedScan {
    std::string homeDirectory;
    FolderWatch watch;  // started before the scan; watches nothing when the folder cannot be watched
    std::shared_ptr<ScanAhead> scan;
};

// Starts the scan of the folder that `homeDirectory`'s dizaze.ini names, for
// the next takeStartedScan; nothing when the file names none, cannot be read,
// or waits for an interrupted write to be completed.
void startScanAhead(const std::string& homeDirectory);
// The scan started for `homeDirectory`, once; nothing otherwise.
std::optional<StartedScan> takeStartedScan(const std::string& homeDirectory);
// The scan started for `homeDirectory` and not yet taken, to see how far it
// is; nothing otherwise.
std::shared_ptr<ScanAhead> startedScan(const std::string& homeDirectory);

}  // namespace runqlx
