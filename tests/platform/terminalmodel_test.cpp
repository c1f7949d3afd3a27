// The console's terminal model (libvterm): rows, the lines that scroll off,
// the cursor, answers to requests, and the bytes keys are sent as.
#include <gtest/gtest.h>

#include "platform/terminalmodel.h"

using namespace runqlx;

namespace {

std::vector<std::string> rowsOf(const TerminalModel& t)
{
    std::vector<std::string> out;
    for (int r = 0; r <= t.lastUsedRow(); ++r)
        out.push_back(t.row(r));
    return out;
}

TEST(TerminalModel, LinesScrollOffTheTopAndTheScreenKeepsTheRest)
{
    TerminalModel t(3, 10);
    EXPECT_EQ(t.rows(), 3);
    EXPECT_EQ(t.columns(), 10);
    EXPECT_EQ(t.lastUsedRow(), 0);
    t.write("one\r\ntwo\r\nthree\r\nfour\r\nfive");
    EXPECT_TRUE(t.takeChanged());
    EXPECT_FALSE(t.takeChanged());
    EXPECT_EQ(t.takeScrolledLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(t.takeScrolledLines(), std::vector<std::string>{});
    EXPECT_EQ(rowsOf(t), (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_EQ(t.cursorRow(), 2);
    EXPECT_EQ(t.cursorColumn(), 4);
}

TEST(TerminalModel, ReadsWhatWinesConsoleWrites)
{
    // As wine 8's console drew a console program's output (captured): the
    // cursor hidden around each write, a blank as an erase and a move.
    TerminalModel t;
    t.write("\x1b[?25lcp\x1b[K\x1b[1Cout=437\x1b[?25h\x1b[?25l\r\r\n\x1b[?25h"
            "\x1b[?25lbox:\x1b[K\x1b[1C\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\r\r\n\x1b[?25h"
            "\x1b[?25lprogress  50%\rprogress 100%\r\r\n\x1b[?25h"
            "\x1b[?25lcputs: Press any key\x1b[?25h");
    EXPECT_EQ(rowsOf(t), (std::vector<std::string>{"cp out=437", "box: \u2554\u2550\u2557", "progress 100%",
                                                   "cputs: Press any key"}));
    EXPECT_TRUE(t.cursorVisible());
    t.write("\x1b[?25l");
    EXPECT_FALSE(t.cursorVisible());
    // A move up and along from where the cursor is, as wine draws a cursor placed by the program.
    t.write("\x1b[2A\x1b[10CAT");
    EXPECT_EQ(t.row(1), "box: \u2554\u2550\u2557" + std::string(22, ' ') + "AT");
}

TEST(TerminalModel, TheCursorsPlaceCountsCharactersAndEmptyRowsBelowDoNotCount)
{
    TerminalModel t(5, 20);
    t.write("a\xe6\x9d\xb1"
            "b");  // a wide character fills two columns
    EXPECT_EQ(t.cursorColumn(), 4);
    EXPECT_EQ(t.cursorIndexInRow(), 3);
    t.write("\x1b[4;1Hlow\x1b[1;1H");
    EXPECT_EQ(t.lastUsedRow(), 3);
    EXPECT_EQ(t.row(2), "");
    t.write("\x1b[2J");
    EXPECT_EQ(t.lastUsedRow(), 0);
}

TEST(TerminalModel, RequestsAreAnsweredAsATerminalAnswersThem)
{
    TerminalModel t;
    t.write("ab\x1b[6n");
    EXPECT_EQ(t.takeAnswers(), "\x1b[1;3R");
    EXPECT_EQ(t.takeAnswers(), "");
}

TEST(TerminalModel, KeysAreTheBytesATerminalSends)
{
    TerminalModel t;
    struct Case {
        TerminalKey key;
        unsigned modifiers;
        std::string bytes;
    };
    const Case cases[] = {
        {TerminalKey::Enter, kNoModifier, "\r"},       {TerminalKey::Tab, kNoModifier, "\t"},
        {TerminalKey::Tab, kShift, "\x1b[Z"},          {TerminalKey::Backspace, kNoModifier, "\x7f"},
        {TerminalKey::Escape, kNoModifier, "\x1b"},    {TerminalKey::Up, kNoModifier, "\x1b[A"},
        {TerminalKey::Left, kNoModifier, "\x1b[D"},    {TerminalKey::Up, kControl, "\x1b[1;5A"},
        {TerminalKey::Home, kNoModifier, "\x1b[H"},    {TerminalKey::End, kNoModifier, "\x1b[F"},
        {TerminalKey::Insert, kNoModifier, "\x1b[2~"}, {TerminalKey::Delete, kNoModifier, "\x1b[3~"},
        {TerminalKey::PageUp, kNoModifier, "\x1b[5~"}, {TerminalKey::PageDown, kNoModifier, "\x1b[6~"},
        {TerminalKey::F1, kNoModifier, "\x1bOP"},      {TerminalKey::F4, kNoModifier, "\x1bOS"},
        {TerminalKey::F5, kNoModifier, "\x1b[15~"},    {TerminalKey::F10, kNoModifier, "\x1b[21~"},
        {TerminalKey::F12, kNoModifier, "\x1b[24~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.keyBytes(c.key, c.modifiers), c.bytes) << static_cast<int>(c.key);
    EXPECT_EQ(t.characterBytes('x'), "x");
    EXPECT_EQ(t.characterBytes('x', kAlt), "\x1bx");
    EXPECT_EQ(t.characterBytes(U'\u00E9'), "\xc3\xa9");
    // A program that asks for the cursor keys' application mode gets it; no
    // key is taken for an answer to the program.
    t.write("\x1b[?1h\x1b[6n");
    EXPECT_EQ(t.keyBytes(TerminalKey::Up), "\x1bOA");
    EXPECT_EQ(t.takeAnswers(), "\x1b[1;1R");
}

}  // namespace
