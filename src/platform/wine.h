// What Run QLX needs to know about wine to start a Windows engine or tool:
// whether the installed wine can run a 32-bit program, how the user's wine
// prefix maps its drive letters to folders (so that a folder is named the way
// the Windows program will open it), the environment the engine runs in, and
// what wine's own messages say about how a run ended.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runqlx {

// ---- The installation

enum class Wine32Support { Available, Missing, Unknown };

// Whether the wine at `wineProgram` can run 32-bit programs: its 32-bit
// parts (an i386 ntdll) are looked for beside it and in the usual system
// folders, all under `root` ("" for the real file system; tests give a
// folder). Missing when a wine installation was found there without them;
// Unknown when no wine installation was recognised at all.
Wine32Support wine32Support(const std::string& wineProgram, const std::string& root = "");

// Tells the user that `programPath` is a 32-bit Windows program, that the
// installed wine runs only 64-bit programs, and what to install.
std::string wine32MissingMessage(const std::string& programPath);

// ---- The prefix and its drives

// The user's wine prefix: $WINEPREFIX when set, otherwise $HOME/.wine.
std::string winePrefixFolder(const char* winePrefix, const char* home);

// True when wine has set the prefix up (a first start takes a while longer).
bool winePrefixReady(const std::string& prefix);

struct WineDrive {
    char letter = 'z';  // small letter
    std::string root;   // the folder the drive shows, without final separator ("/" for the root)
};

// The drives of the prefix, from its "dosdevices" folder (links such as
// "c:" -> "../drive_c" and "z:" -> "/"); links that lead nowhere are left out.
// A prefix that wine has not made yet gets the drives wine makes: C: for its
// drive_c and Z: for the root.
std::vector<WineDrive> wineDrives(const std::string& prefix);

// The Windows form of an absolute folder or file path: the drive whose folder
// holds it most closely, then the rest with backslashes ("/home/u/qlx/" ->
// "Z:\home\u\qlx\"). A final separator is kept. "" when no drive holds it.
// The path is taken as it is written; resolve links first where that matters.
std::string windowsPathFor(const std::string& unixPath, const std::vector<WineDrive>& drives);

// The folder or file a Windows path names ("Z:\qlx\dat\" -> "/qlx/dat/"),
// nothing when it is not a drive path or its drive is not mapped.
std::optional<std::string> unixPathFor(const std::string& windowsPath, const std::vector<WineDrive>& drives);

// True when the path starts with a drive letter and a colon ("C:", "z:\...").
bool isWindowsDrivePath(const std::string& path);

// True when every byte is printable ASCII, blanks included.
bool isPrintableAscii(const std::string& text);

// True when every byte is printable ASCII other than a blank: such a path
// reaches a Windows program unchanged, whatever its code page.
bool isPlainAsciiPath(const std::string& path);

// ---- Running

// The environment a program started through wine gets on top of the user's:
// wine's debugging messages off except the loader's errors (unless the user
// set WINEDEBUG), and wine's crash debugger off (added to WINEDLLOVERRIDES
// unless it already names winedbg), so that a crash ends the run instead of
// opening a dialog that waits for the user.
std::vector<std::pair<std::string, std::string>> wineEnvironment(const char* wineDebug, const char* dllOverrides);
// The same from the current user's WINEDEBUG and WINEDLLOVERRIDES.
std::vector<std::pair<std::string, std::string>> userWineEnvironment();

enum class WineEnd {
    Normal,     // the program ran and ended by itself
    Crashed,    // wine reports an unhandled exception in the program
    NotLoaded,  // wine could not load the program
};

// How a run through wine ended, from what wine wrote to standard error
// (wine's own lines begin "wine: " or "<thread>:err:module:"). A loader error
// counts only when the program itself printed nothing.
WineEnd wineOutcome(const std::string& errorOutput, bool programPrinted);

// Wine's own lines of the error output (the loader's errors and its
// "wine: ..." notices), for telling the user why a program did not run.
std::string wineMessages(const std::string& errorOutput);

// The command line a Windows program reads (GetCommandLine) when wine starts
// `programWindowsPath` with `arguments`: the program in quotes, then each
// argument, quoted only when it holds a blank or a quote or is empty.
std::string windowsCommandLine(const std::string& programWindowsPath, const std::vector<std::string>& arguments);

}  // namespace runqlx
