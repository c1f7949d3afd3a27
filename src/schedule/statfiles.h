// The engine's statistical files as the front end handles them: the folder it
// looks in, emptying the files marked "Clear Files", and choosing or creating
// the statistics folder.
#pragma once
#include <string>

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

// The extensions of the statistics file set, in the order they are cleared.
inline constexpr const char* kStatisticsExtensions[] = {".sts", ".stb", ".stp", ".sth", ".rot", ".std", ".res"};

inline constexpr const char* kStatisticsFolderPrompt = "Select Your QLX Stat File Backup Folder:";
inline constexpr const char* kNoStatisticsFolderMessage =
    "No folder was created: enter the path of the new folder first.";

// The folder the statistical files are looked for in: the folder of the
// statistic file base (see statisticFileBase), that is "Stats File Path" when
// it is given, otherwise the DAT directory, followed by a separator (added
// also after one). The recap and results files are read from the same folder.
std::string statisticsFolder(const RunOptions& options);

// Empties the files whose "Clear Files" flag is set: of the statistics set
// only the files that exist and can be read (none is created); the box score,
// score card and star box files are written empty, created when missing.
// Every failure is skipped silently and does not stop the others.
void clearStatisticalFiles(const RunOptions& options) noexcept;

// The "..." button: the folder browser; the chosen folder, or "" on cancel.
std::string chooseStatisticsFolder(Platform& platform, const std::string& startFolder);

// "Create New Directory": creates the path field's folder (one level; a
// separator is appended unless it ends in one) and returns the message to
// show: "Created Directory:  " + that path, or "Error!  Directory NOT Created".
// An empty field creates nothing and returns kNoStatisticsFolderMessage.
struct FolderCreation {
    bool created = false;
    std::string message;
};
FolderCreation createStatisticsFolder(const std::string& pathField);

}  // namespace runqlx
