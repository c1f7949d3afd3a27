// What the engine's console shows of its output: code pages read piece by
// piece, and the few terminal controls applied to the lines.
#include <gtest/gtest.h>

#include "platform/consoletext.h"

using namespace runqlx;

namespace {

// The finished lines and the unfinished current line that one write leaves on a screen.
struct Shown {
    std::vector<std::string> lines;
    std::string current;
};

// Each call uses a fresh screen and writes the whole text at once, so cases cannot affect one
// another.
Shown show(const std::string& text)
{
    ConsoleScreen screen;
    screen.write(text);
    return {screen.takeFinishedLines(), screen.currentLine()};
}

// Worked cases: a carriage return sends the cursor to column 0, so later text overwrites. Erasing
// the whole line keeps the column at 3, so "d" gets three blanks before it. A tab after "aX" moves
// from column 2 to 8, adding six blanks. In "abcdef", moving back 3 from column 6 puts X over d,
// and moving to column 2 (1-based) puts Y over b.
TEST(ConsoleScreen, AppliesTheControlsAConsoleProgramUses)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
        const char* current;
    };
    const Case cases[] = {
        {"plain lines", "one\ntwo\nthr", {"one", "two"}, "thr"},
        {"carriage returns overwrite a progress line", "Game 1 of 9\rGame 2\rGame 3 of 9\r\n", {"Game 3 of 9"}, ""},
        {"wine's line ends", "line\r\r\r\n", {"line"}, ""},
        {"wine's console: cursor hiding, erased ends, a move for a blank",
         "\x1b[?25lbox:\x1b[K\x1b[1C\x1b[?25h\x1b[?25lA\x1b[?25h\r\r\n",
         {"box: A"},
         ""},
        {"erase to the end after a return", "abcdef\r12\x1b[K\n", {"12"}, ""},
        {"erase the whole line", "abc\x1b[2Kd\n", {"   d"}, ""},
        {"backspace and tab", "ab\bX\tY\n", {"aX      Y"}, ""},
        {"cursor back and to a column", "abcdef\x1b[3DX\x1b[2GY\n", {"aYcXef"}, ""},
        {"colours and titles are dropped", "\x1b[1;33mWIN\x1b[0m\x1b]0;QLX\x07!\n", {"WIN!"}, ""},
        {"a form feed starts a line", "page1\fpage2", {"page1"}, "page2"},
        {"UTF-8 keeps its characters", "\u2554\u2550\u2557\r\u2551\n", {"\u2551\u2550\u2557"}, ""},
    };
    for (const auto& c : cases) {
        const Shown s = show(c.text);
        EXPECT_EQ(s.lines, c.lines) << c.name;
        EXPECT_EQ(s.current, c.current) << c.name;
    }
}

TEST(ConsoleScreen, ControlsSplitBetweenPiecesStillApply)
{
    ConsoleScreen screen;
    for (const char* piece : {"abc\x1b", "[", "1", "D", "X\x1b]0;ti", "tle\x1b", "\\", "!\n"})
        screen.write(piece);
    EXPECT_EQ(screen.takeFinishedLines(), std::vector<std::string>{"abX!"});
    screen.write("\x1b[?25l");
    EXPECT_FALSE(screen.cursorVisible());
    screen.write("\x1b[?25h");
    EXPECT_TRUE(screen.cursorVisible());
}

// A huge column move is clamped, so one character after it cannot make a line longer than 4096.
TEST(ConsoleScreen, AnAbsurdMoveDoesNotMakeAnAbsurdLine)
{
    const Shown s = show("\x1b[99999999999CX\n");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_LE(s.lines[0].size(), 4096u);
}

// With a code page, each byte maps to one character, so pieces need no joining. The default
// decoder holds back an incomplete UTF-8 sequence until its rest arrives. flush releases a held
// lone byte as a single-byte character, and a held byte that the next piece does not continue
// comes out as a single byte before that piece's text.
TEST(ConsoleDecoder, ReadsTheProgramsCodePagePieceByPiece)
{
    ConsoleDecoder dos(CodePage::Cp437);
    EXPECT_EQ(dos.feed("\xC9\xCD"), "\u2554\u2550");
    EXPECT_EQ(dos.feed("\xBB"), "\u2557");

    // A UTF-8 character cut between two pieces waits for its rest.
    ConsoleDecoder utf8;
    EXPECT_EQ(utf8.feed("L\xC5"), "L");
    EXPECT_EQ(utf8.feed("\x81\xE2\x95"), "\u0141");
    EXPECT_EQ(utf8.feed("\x94!"), "\u2554!");
    EXPECT_EQ(utf8.feed("end\xE2"), "end");
    EXPECT_EQ(utf8.flush(), "\u00E2");
    // A byte that turns out to start nothing is read as a single byte.
    EXPECT_EQ(utf8.feed("caf\xE9"), "caf");
    EXPECT_EQ(utf8.feed(" au lait"), "\u00E9 au lait");
}

}  // namespace
