// The recap file as the recap view shows it: its name, page or printer text.
#include <gtest/gtest.h>

#include "schedule/recapfile.h"

#include <string>
#include <string_view>

using namespace runqlx;

TEST(RecapFile, NamedAfterTheStatisticFile)
{
    EXPECT_EQ(recapFilePath("/dat/DEMO"), "/dat/DEMO.prn");
}

TEST(RecapFile, TellsPagesFromPrinterText)
{
    for (const char* page : {"<html><body>x</body></html>", "<!DOCTYPE html>\n<html>", "\xEF\xBB\xBF  <HTML>",
                             "\r\n\t<Body>recap</Body>", "<head><title>r</title></head>"})
        EXPECT_TRUE(looksLikeHtml(page)) << page;
    for (const char* text : {"", "DEMO LEAGUE RECAP\r\n", "  HARBORS 3 <html> later", "<pre>", "<htm"})
        EXPECT_FALSE(looksLikeHtml(text)) << text;
}

TEST(RecapFile, PrinterTextForTheScreen)
{
    EXPECT_EQ(recapScreenText("A\r\nB\rC\nD"), "A\nB\nC\nD");
    EXPECT_EQ(recapScreenText("page 1\r\n\fpage 2"), "page 1\n\npage 2");
    EXPECT_EQ(recapScreenText(std::string("a\tb\x1a\0c\xE9", 8)), "a\tbc\xE9");
}

// A recap made fit for a screen and decoded a piece at a time gives the text
// the whole gives, whatever its line breaks, controls and characters, and
// whatever the pieces' size.
TEST(RecapFile, PiecesReadAsTheWhole)
{
    const std::string texts[] = {
        "A\r\nB\rC\nD\r\n\fpage 2\r\n",
        "\r\r\n\n\n\r\f\f\r\n",
        std::string("tab\there\x1a\0 gone\r\n", 17),
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA  3\r\n\xE2\x94\x8C\xE2\x94\x80\r\nGULLS\n",  // UTF-8
        "\xDA\xC4\xC4\xBF\r\n\xB3GULLS\xB3\r\n\xC0\xC4\xD9",    // code page 437
        "no line break at all",
        "",
    };
    for (const std::string& text : texts)
        for (CodePage codePage : {CodePage::Utf8, CodePage::Cp437, CodePage::Cp1252}) {
            const std::string whole = toUtf8(recapScreenText(text), codePage);
            for (std::size_t size : {0u, 1u, 2u, 3u, 5u, 1000u}) {
                std::string pieces;
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t end = recapPieceEnd(text, at, size);
                    ASSERT_GT(end, at);
                    EXPECT_TRUE(end == text.size() || text[end - 1] == '\n');
                    pieces += toUtf8(recapScreenText(std::string_view(text).substr(at, end - at)), codePage);
                    at = end;
                }
                EXPECT_EQ(pieces, whole) << "pieces of " << size;
            }
        }
}
