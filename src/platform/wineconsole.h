// A Windows console program run by wine on a pseudo-terminal, as seen from
// the terminal's side. Wine gives the program a console that draws on the
// terminal with escape sequences and UTF-8, and reads keys from it as a
// terminal sends them. What has to be known about that:
// - before the program runs, wine may write notices of its own ("wine:
//   created the configuration directory ..."), and it reports loader errors
//   and crashes in lines of its own;
// - a bare ESC is held by wine's console as the start of a sequence, so the
//   Esc key is sent as ESC ESC, which the console reads as one Esc (with Alt)
//   and the program's _getch as 27;
// - wine's C runtime (msvcrt and its kin) hands the bytes a program writes
//   through C stdio (printf, puts) to the console unconverted, one character
//   U+0080..U+00FF per byte, where the console API (WriteConsoleA, _cputs)
//   and a program's own runtime go through the console's code page 437.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "platform/terminalmodel.h"

namespace runqlx {

// The code pages of a Windows program run in a console of ours: wine is
// started in a neutral UTF-8 locale (see wineConsoleEnvironment), which gives
// the Western pages: the console's (OEM) 437 and the program's (ANSI) 1252,
// in which it reads its command line and its command files.
inline constexpr CodePage kWineConsoleCodePage = CodePage::Cp437;
inline constexpr CodePage kWineAnsiCodePage = CodePage::Cp1252;

// True for a line wine writes itself: "wine: ...", "wineserver: ...",
// "preloader: ...", and its debugging channels ("0024:err:module:...",
// "err:...", "fixme:...").
bool isWineNotice(std::string_view line);

// Follows what wine writes on the terminal: whether the program itself has
// written anything yet (wine's notices before it do not count), and wine's
// own lines all along (loader errors, a crash), for telling how it ended.
class WineConsoleWatch {
public:
    void feed(std::string_view bytes);
    bool programSpoke() const { return spoke_; }
    // Wine's lines, each ended by a line feed (the first 64 KiB of them).
    const std::string& notices() const { return notices_; }

private:
    void endLine();
    bool mayStillBeNotice() const;

    std::string line_;
    std::string notices_;
    bool spoke_ = false;
};

// The bytes a key is sent as to wine's console: what a terminal sends, but
// the Esc key alone as ESC ESC (see above).
std::string wineConsoleKeyBytes(TerminalKey key, unsigned modifiers, const std::string& terminalBytes);

// True when a Windows program's C runtime is wine's own (it imports msvcrt,
// crtdll, an msvcr*, ucrtbase or an api-ms-win-crt library), so that what it
// writes through C stdio reaches the console as bytes passed through.
bool usesWineCRuntime(const std::vector<std::string>& importedLibraries);

// The environment wine runs a console program in, on top of
// userWineEnvironment(): the neutral UTF-8 locale, and PWD naming
// `workingFolder` (wine takes the Windows form of the working folder from PWD
// when it names the same folder, so a link with a plain name is kept as it is).
std::vector<std::pair<std::string, std::string>> wineConsoleEnvironment(const std::string& workingFolder);

}  // namespace runqlx
