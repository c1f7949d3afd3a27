// Single-byte code pages read into UTF-8, and the guess between 437 and 1252.
#include <gtest/gtest.h>

#include "common/codepage.h"

using namespace runqlx;

namespace {

// Each case pairs raw bytes with the code page to read them in and the UTF-8 that toUtf8 must
// give; the fromUtf8 test below declares its own Case with the same fields in the other direction.
struct Case {
    const char* bytes;
    CodePage codePage;
    const char* utf8;
};

// Some byte values appear under both Cp437 and Cp1252 with different expected characters, so each
// page's table is checked on its own; a plain ASCII line with its CR LF must pass through Cp437
// unchanged.
TEST(CodePage, ReadsEachCodePageIntoUtf8)
{
    const Case cases[] = {
        // Box drawing and letters of the DOS console.
        {"\xDA\xC4\xBF\xB3\xC0\xD9", CodePage::Cp437, "\u250C\u2500\u2510\u2502\u2514\u2518"},
        {"\xC9\xCD\xBB \x82t\x82", CodePage::Cp437, "\u2554\u2550\u2557 \u00E9t\u00E9"},
        {"\x9B\xE1\xFF", CodePage::Cp437, "\u00A2\u00DF\u00A0"},
        // The same bytes as Windows reads them.
        {"\xDA\xC4\xBF", CodePage::Cp1252, "\u00DA\u00C4\u00BF"},
        {"\x80\x93quoted\x94\x85", CodePage::Cp1252, "\u20AC\u201Cquoted\u201D\u2026"},
        {"\x81\x8D", CodePage::Cp1252, "\u0081\u008D"},
        {"\x80\xE9", CodePage::Latin1, "\u0080\u00E9"},
        // UTF-8 stays; a stray single byte is read as Windows 1252.
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         CodePage::Utf8, "\u0141\u00F3d\u017A"},
        {"caf\xE9 \xE2\x82\xAC", CodePage::Utf8, "caf\u00E9 \u20AC"},
        {"\xC3", CodePage::Utf8, "\u00C3"},
        {"plain ASCII\r\n", CodePage::Cp437, "plain ASCII\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(c.bytes, c.codePage), c.utf8) << c.bytes;
}

// The empty string and pure ASCII count as valid UTF-8; a lead byte without its continuation, a
// surrogate, an overlong form and a sequence cut off at the end are all refused.
TEST(CodePage, ValidUtf8IsToldFromSingleByteText)
{
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("GULLS 3"));
    EXPECT_TRUE(isValidUtf8("\xC5\x81\xC3\xB3"
                            "d\xC5\xBA"));
    EXPECT_FALSE(isValidUtf8("\xDA\xC4\xBF"));
    EXPECT_FALSE(isValidUtf8("caf\xE9"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));      // an overlong form
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));      // cut off
}

// Text with no high bytes at all gets Cp437, so that page is the default. Only the third input,
// whose high bytes sit inside ordinary words, is guessed as Cp1252.
TEST(CodePage, WindowsTextWithBoxDrawingIsRead437OtherwiseAs1252)
{
    EXPECT_EQ(likelyWindowsCodePage("no high bytes"), CodePage::Cp437);
    EXPECT_EQ(likelyWindowsCodePage("\xDA\xC4\xC4\xBF \x82t\x82"), CodePage::Cp437);
    EXPECT_EQ(likelyWindowsCodePage("Caf\xE9 Montr\xE9"
                                    "al \x96 \x93"
                                    "Expos\x94"),
              CodePage::Cp1252);
}

// fromUtf8 goes the other way from toUtf8. Each character the page cannot hold becomes one "?"
// whatever its UTF-8 length, so a three-byte and a four-byte character give "? ?".
TEST(CodePage, TextIsWrittenInASingleByteCodePageAsWindowsConvertsIt)
{
    struct Case {
        const char* utf8;
        CodePage page;
        const char* bytes;
    };
    const Case cases[] = {
        {"\xC3\x89t\xC3\xA9"
         "2001.sch",
         CodePage::Cp1252,
         "\xC9t\xE9"
         "2001.sch"},
        {"\xE2\x82\xAC \xC5\x92", CodePage::Cp1252, "\x80 \x8C"},
        // Letters of Latin Extended-A lose their marks (Windows' best fit).
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA liga",
         CodePage::Cp1252,
         "L\xF3"
         "dz liga"},
        {"\xE6\x9D\xB1 \xF0\x9F\x8F\x86", CodePage::Cp1252, "? ?"},
        {"\xE2\x95\x94\xE2\x95\x90 \xC3\xA9", CodePage::Cp437, "\xC9\xCD \x82"},
        {"plain /p:Z:\\x\\", CodePage::Cp1252, "plain /p:Z:\\x\\"},
        // A byte that is not UTF-8 is kept as it is.
        {"\xE9t\xE9", CodePage::Cp1252, "\xE9t\xE9"},
        {"\xC3\xA9", CodePage::Utf8, "\xC3\xA9"},
    };
    // Under CodePage::Utf8 the text is expected back byte for byte. A byte that is not valid UTF-8
    // is kept in every page.
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf8(c.utf8, c.page), c.bytes) << c.utf8;
}

// rereadLatin1Range takes UTF-8 whose characters below U+0100 stand for single bytes and reads
// each such byte again in the given page. Characters above that range stay as they are, and input
// that is not valid UTF-8 comes back unchanged.
TEST(CodePage, CharactersStandingForBytesAreReadInTheirCodePage)
{
    EXPECT_EQ(rereadLatin1Range("\xC3\x89\xC3\x8D\xC2\xBB a \xE2\x95\x94 \xC2\x82", CodePage::Cp437),
              "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 a \xE2\x95\x94 \xC3\xA9");
    EXPECT_EQ(rereadLatin1Range("\xC2\x80", CodePage::Cp1252), "\xE2\x82\xAC");
    EXPECT_EQ(rereadLatin1Range("\xFF\xC3", CodePage::Cp437), "\xFF\xC3");
}

}  // namespace
