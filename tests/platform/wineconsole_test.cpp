// Wine's console seen from the terminal: wine's own lines told from the
// program's, the start of the program, the Esc key, wine's C runtime.
#include <gtest/gtest.h>

#include "platform/wine.h"
#include "platform/wineconsole.h"

using namespace runqlx;

namespace {

// Feeds the bytes in pieces of the given size, the last one possibly shorter (substr stops at the
// end), so a test can check that how the output is split does not change the result.
WineConsoleWatch watched(const std::string& bytes, size_t piece)
{
    WineConsoleWatch w;
    for (size_t i = 0; i < bytes.size(); i += piece)
        w.feed(std::string_view(bytes).substr(i, piece));
    return w;
}

TEST(WineConsole, WinesOwnLinesAreToldFromTheProgramsAsTheyCome)
{
    // As wine 8 wrote them on the terminal (captured): a fresh prefix, a
    // missing library, a crash after the program's own words.
    const std::string fresh = "wine: created the configuration directory '/tmp/p'\r\n"
                              "wine: failed to open L\"C:\\\\windows\\\\syswow64\\\\rundll32.exe\": c0000135\r\n"
                              "wine: configuration in L\"/tmp/p\" has been updated.\r\n";
    // The program's output opens with terminal escape sequences before its own text, and carriage
    // returns come doubled.
    const std::string program = "\x1b[?25lWCA:\xe2\x95\x94\r\r\n\x1b[?25h";
    const std::string loader = "0024:err:module:import_dll Library QLX.dll (which is needed by L\"Z:\\\\q.exe\") not "
                               "found\r\n0024:err:module:loader_init Importing dlls for L\"Z:\\\\q.exe\" failed, "
                               "status c0000135\r\n";
    const std::string crash = "\x1b[?25hwine: Unhandled page fault on write access to 0000000000000000 at address "
                              "0000000140001629 (thread 0188), starting debugger...\r\n";
    // One byte at a time, pieces that split lines in the middle, and everything at once must give
    // the same answers.
    for (size_t piece : {1, 7, 4096}) {
        WineConsoleWatch w = watched(fresh, piece);
        EXPECT_FALSE(w.programSpoke());
        // notices() gathers wine's lines in arrival order, so the first notice starts at position
        // 0.
        EXPECT_EQ(w.notices().find("wine: created the configuration directory"), 0u);
        w.feed(program);
        EXPECT_TRUE(w.programSpoke()) << piece;

        // Assigning a new watch starts over, with nothing remembered from the case before.
        w = watched(loader, piece);
        EXPECT_FALSE(w.programSpoke());
        // notices() and programSpoke() feed wineOutcome directly, as the wine tests do with
        // captured output.
        EXPECT_EQ(wineOutcome(w.notices(), w.programSpoke()), WineEnd::NotLoaded);

        w = watched(program + "Crashing, as asked.\r\r\n" + crash, piece);
        EXPECT_TRUE(w.programSpoke());
        EXPECT_EQ(wineOutcome(w.notices(), w.programSpoke()), WineEnd::Crashed);
    }
    // A program whose words merely begin like wine's.
    for (const char* words : {"winery\n", "wine:no blank\n", "0024 games\n", "errors: 0\n", "\r\n\x1b[0mx"}) {
        // Text that only begins like a notice (no blank after "wine:", no class after the thread
        // number, a word such as "errors") counts as the program speaking.
        const WineConsoleWatch w = watched(words, 1);
        EXPECT_TRUE(w.programSpoke()) << words;
    }
    // A program that says nothing yet (a blank line, a partial notice).
    for (const char* words : {"\r\n", "win", "0024:er"})
        EXPECT_FALSE(watched(words, 1).programSpoke()) << words;
}

TEST(WineConsole, WinesNoticesAreKnownByTheirBeginning)
{
    for (const char* line : {"wine: Unhandled page fault", "wineserver: using server-side synchronization.",
                             "preloader: Warning: failed to reserve range", "0024:err:module:import_dll x",
                             "00f8:fixme:console:x", "err:ole:x", "\x1b[?25hwine: x\r"})
        EXPECT_TRUE(isWineNotice(line)) << line;
    // An empty line, other letter cases, an unlisted class and a class without its colon are not
    // notices.
    for (const char* line : {"", "Wine season", "0024:info", "ERR: 3", "fixme"})
        EXPECT_FALSE(isWineNotice(line)) << line;
}

TEST(WineConsole, EscAloneIsSentTwiceEveryOtherKeyAsATerminalSendsIt)
{
    // Esc alone is doubled; Alt+Esc, whose terminal bytes are already two escapes, keeps them as
    // they are, as do F1 and the arrow keys.
    EXPECT_EQ(wineConsoleKeyBytes(TerminalKey::Escape, kNoModifier, "\x1b"), "\x1b\x1b");
    EXPECT_EQ(wineConsoleKeyBytes(TerminalKey::Escape, kAlt, "\x1b\x1b"), "\x1b\x1b");
    EXPECT_EQ(wineConsoleKeyBytes(TerminalKey::F1, kNoModifier, "\x1bOP"), "\x1bOP");
    EXPECT_EQ(wineConsoleKeyBytes(TerminalKey::Up, kNoModifier, "\x1b[A"), "\x1b[A");
}

TEST(WineConsole, WinesCRuntimeIsKnownByTheLibrariesAProgramImports)
{
    // Any one C runtime library in the import list is enough, whatever its letter case, including
    // the api-ms-win-crt forms.
    EXPECT_TRUE(usesWineCRuntime({"KERNEL32.dll", "msvcrt.dll"}));
    for (const char* crt :
         {"MSVCRT.DLL", "crtdll.dll", "msvcr71.dll", "ucrtbase.dll", "api-ms-win-crt-stdio-l1-1-0.dll"})
        EXPECT_TRUE(usesWineCRuntime({crt})) << crt;
    // Imports with no C runtime library, or none at all, give false.
    EXPECT_FALSE(usesWineCRuntime({"KERNEL32.dll", "USER32.dll"}));
    EXPECT_FALSE(usesWineCRuntime({}));
}

}  // namespace
