/*
 * Probes the local wine installation and prefix, and shapes what goes to and comes back from a
 * program wine runs. wine32Support examines files under a root folder for 32-bit and 64-bit parts.
 * wineDrives reads the prefix's drive links, and its result is the table that windowsPathFor and
 * unixPathFor translate through in either direction. wineEnvironment, wineOutcome and wineMessages
 * wrap a run, the last two sharing the same line tests, and windowsCommandLine quotes the words a
 * Windows program reads. Nothing is kept between calls.
 */
#include "platform/wine.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "common/asciicase.h"
#include "common/paths.h"
#include "common/textfile.h"

namespace runqlx {

namespace {

// The folders a wine installation keeps its libraries in, relative to the
// root: the distributions' places and the usual third-party ones.
const char* const kSystemWineFolders[] = {
    "/usr/lib/wine",
    "/usr/lib32/wine",
    "/usr/lib64/wine",
    "/usr/local/lib/wine",
    "/usr/local/lib32/wine",
    "/usr/local/lib64/wine",
    "/usr/lib/i386-linux-gnu/wine",
    "/usr/lib/x86_64-linux-gnu/wine",
    "/opt/wine-stable/lib/wine",
    "/opt/wine-stable/lib64/wine",
    "/opt/wine-devel/lib/wine",
    "/opt/wine-devel/lib64/wine",
    "/opt/wine-staging/lib/wine",
    "/opt/wine-staging/lib64/wine",
};

// The class byte of an ELF library: 1 for 32-bit processors, 2 for 64-bit,
// 0 for a file that is no ELF library (or cannot be read).
int elfClass(const std::string& path)
{
    const std::string head = readFileHead(path, 5);
    return head.size() == 5 && head.compare(0, 4,
                                            "\x7f"
                                            "ELF") == 0
               ? head[4]
               : 0;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isCrashLine(const std::string& line)
{
    return line.starts_with("wine: Unhandled ");
}

bool isLoaderLine(const std::string& line)
{
    // ":err:module:" may stand anywhere, since a thread number comes before it; the other loader
    // notices are matched only at the line's start.
    return line.find(":err:module:") != std::string::npos || line.starts_with("wine: could not load") ||
           line.starts_with("wine: Bad EXE format") || line.starts_with("wine: cannot find") ||
           line.starts_with("wine: failed to");
}

}  // namespace

Wine32Support wine32Support(const std::string& wineProgram, const std::string& root)
{
    std::vector<std::string> folders;
    // Beside the program: <prefix>/bin/wine has its libraries in <prefix>/lib*.
    if (!wineProgram.empty()) {
        std::string program = resolvedPath(wineProgram);
        if (program.empty())
            program = wineProgram;
        // Two folder steps up from the program: "/opt/w/bin/wine" gives "/opt/w" and so
        // "/opt/w/lib/wine" and its kin; these are not placed under root, and when resolvedPath
        // gives nothing the path as given is used.
        const std::string prefix = folderPart(folderPart(program));
        for (const char* lib : {"/lib/wine", "/lib32/wine", "/lib64/wine"})
            folders.push_back(prefix + lib);
    }
    // The system folders follow those beside the program, each under root.
    for (const char* f : kSystemWineFolders)
        folders.push_back(root + f);
    // Debian's wine32 package adds the 32-bit loader beside the 64-bit one.
    if (isExecutableFile(root + "/usr/lib/wine/wine"))
        return Wine32Support::Available;

    // Starts true when the 64-bit loader stands at that place, so the answer can be Missing even
    // when no folder below holds an ntdll.
    bool found = isExecutableFile(root + "/usr/lib/wine/wine64");
    for (const auto& folder : folders) {
        if (!directoryExists(folder))
            continue;
        const int ntdllClass = elfClass(folder + "/ntdll.dll.so");
        // Either library layout counts: the i386 subfolders, or an ntdll.dll.so whose ELF class is
        // 1. The first folder with a 32-bit part answers at once, while 64-bit evidence only marks
        // found, so a later folder can still give Available.
        if (fileExists(folder + "/i386-windows/ntdll.dll") || fileExists(folder + "/i386-unix/ntdll.so") ||
            ntdllClass == 1)
            return Wine32Support::Available;
        if (fileExists(folder + "/x86_64-windows/ntdll.dll") || fileExists(folder + "/x86_64-unix/ntdll.so") ||
            ntdllClass == 2)
            found = true;
    }
    return found ? Wine32Support::Missing : Wine32Support::Unknown;
}

std::string wine32MissingMessage(const std::string& programPath)
{
    return fileNamePart(programPath) +
           " is a 32-bit Windows program, and the wine installed here runs only 64-bit programs.\n\n"
           "Install the 32-bit part of wine. On Debian and Ubuntu, as root:\n"
           "dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386";
}

std::string winePrefixFolder(const char* winePrefix, const char* home)
{
    // Empty text counts as unset; final separators are removed so that "/home/u/.wine/" and
    // "/home/u/.wine" name the same prefix.
    if (winePrefix && *winePrefix)
        return withoutFinalSeparators(winePrefix);
    if (home && *home)
        return joinPath(withoutFinalSeparators(home), ".wine");
    return {};
}

bool winePrefixReady(const std::string& prefix)
{
    // An empty prefix is never ready.
    return !prefix.empty() && fileExists(joinPath(prefix, "system.reg"));
}

std::vector<WineDrive> wineDrives(const std::string& prefix)
{
    std::vector<WineDrive> drives;
    const std::string devices = joinPath(prefix, "dosdevices");
    if (prefix.empty() || !directoryExists(devices)) {
        drives.push_back({'c', joinPath(prefix, "drive_c")});
        drives.push_back({'z', "/"});
        return drives;
    }
    // Letters are tried from a to z, so the drives come out in that order; a link that does not
    // resolve to an existing folder drops its letter.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string link = joinPath(devices, std::string(1, letter) + ":");
        const std::string target = resolvedPath(link);
        if (!target.empty() && directoryExists(target))
            drives.push_back({letter, target});
    }
    return drives;
}

std::string windowsPathFor(const std::string& unixPath, const std::vector<WineDrive>& drives)
{
    if (unixPath.empty() || unixPath[0] != kPathSeparator)
        return {};
    const WineDrive* best = nullptr;
    size_t bestLength = 0;
    for (const auto& d : drives) {
        const std::string root = withoutFinalSeparators(d.root);
        // A root holds the path only when the path equals it or continues it with a separator, so
        // "/home/u" does not hold "/home/uv"; "/" holds every absolute path.
        const bool holds =
            root == "/" || unixPath == root || (unixPath.starts_with(root) && unixPath[root.size()] == kPathSeparator);
        if (holds && (best == nullptr || root.size() > bestLength)) {
            best = &d;
            // The longest root wins, and "/" counts as length 0 so any other holding drive beats
            // it, with copying starting at the path's leading separator. Example: C: at
            // "/w/drive_c" and Z: at "/" turn "/w/drive_c/x" into "C:\x".
            bestLength = root == "/" ? 0 : root.size();
        }
    }
    if (best == nullptr)
        return {};
    std::string out(1, static_cast<char>(lowerAscii(best->letter) - 'a' + 'A'));
    out += ":\\";
    // Starts true because the drive already ends in a backslash; a run of separators gives a
    // single backslash, and a final separator after a name still adds one, so "/qlx/" becomes
    // "Z:\qlx\".
    bool separator = true;
    for (size_t i = bestLength; i < unixPath.size(); ++i) {
        if (unixPath[i] == kPathSeparator) {
            if (!separator)
                out += '\\';
            separator = true;
        } else {
            out += unixPath[i];
            separator = false;
        }
    }
    return out;
}

bool isWindowsDrivePath(const std::string& path)
{
    return path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
}

std::optional<std::string> unixPathFor(const std::string& windowsPath, const std::vector<WineDrive>& drives)
{
    if (!isWindowsDrivePath(windowsPath))
        return std::nullopt;
    const char letter = lowerAscii(windowsPath[0]);
    for (const auto& d : drives) {
        if (lowerAscii(d.letter) != letter)
            continue;
        std::string out = withoutFinalSeparators(d.root);
        // The text after "X:" gets forward separators, plus a leading one when it has none
        // ("C:foo" gives root + "/foo"); a root of "/" is emptied first so that no double
        // separator appears, and "Z:" alone gives "/".
        std::string rest = windowsPath.substr(2);
        for (auto& c : rest)
            if (c == '\\')
                c = kPathSeparator;
        if (!rest.empty() && rest[0] != kPathSeparator)
            rest.insert(rest.begin(), kPathSeparator);
        if (out == "/")
            out.clear();
        out += rest;
        return out.empty() ? std::string("/") : out;
    }
    return std::nullopt;
}

bool isPrintableAscii(const std::string& text)
{
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F)
            return false;
    }
    return true;
}

bool isPlainAsciiPath(const std::string& path)
{
    for (char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        // Differs from isPrintableAscii only in refusing the blank.
        if (c <= 0x20 || c >= 0x7F)
            return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> userWineEnvironment()
{
    return wineEnvironment(std::getenv("WINEDEBUG"), std::getenv("WINEDLLOVERRIDES"));
}

std::vector<std::pair<std::string, std::string>> wineEnvironment(const char* wineDebug, const char* dllOverrides)
{
    std::vector<std::pair<std::string, std::string>> env;
    // Only an unset WINEDEBUG is replaced; a set but empty value stays the user's.
    if (wineDebug == nullptr)
        env.emplace_back("WINEDEBUG", "-all,err+module");
    const std::string overrides = dllOverrides ? dllOverrides : "";
    // Found case-insensitively; otherwise appended after a semicolon, so "mscoree=d" becomes
    // "mscoree=d;winedbg.exe=d".
    if (toLowerAscii(overrides).find("winedbg") == std::string::npos)
        env.emplace_back("WINEDLLOVERRIDES", overrides.empty() ? "winedbg.exe=d" : overrides + ";winedbg.exe=d");
    return env;
}

WineEnd wineOutcome(const std::string& errorOutput, bool programPrinted)
{
    bool loader = false;
    for (const auto& line : splitLines(errorOutput)) {
        if (isCrashLine(line))
            return WineEnd::Crashed;
        // A crash line anywhere decides at once, whereas loader lines only count when the program
        // printed nothing.
        loader = loader || isLoaderLine(line);
    }
    return loader && !programPrinted ? WineEnd::NotLoaded : WineEnd::Normal;
}

std::string wineMessages(const std::string& errorOutput)
{
    std::string out;
    for (const auto& line : splitLines(errorOutput)) {
        // A wider set than the outcome tests use: any ":err:" channel and any "wine: " line,
        // joined by line feeds with none at the end.
        if (isCrashLine(line) || isLoaderLine(line) || line.find(":err:") != std::string::npos ||
            line.starts_with("wine: ")) {
            if (!out.empty())
                out += '\n';
            out += line;
        }
    }
    return out;
}

std::string windowsCommandLine(const std::string& programWindowsPath, const std::vector<std::string>& arguments)
{
    auto quoted = [](const std::string& word) {
        std::string out = "\"";
        size_t backslashes = 0;
        for (char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote escaped.
            out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            out += c;
        }
        out.append(2 * backslashes, '\\');
        return out + "\"";
    };
    std::string line = quoted(programWindowsPath);
    for (const auto& a : arguments) {
        line += ' ';
        // An empty argument is written as "" so that it still counts as an argument; a tab forces
        // quotes as well.
        line += (a.empty() || a.find_first_of(" \t\"") != std::string::npos) ? quoted(a) : a;
    }
    return line;
}

}  // namespace runqlx
