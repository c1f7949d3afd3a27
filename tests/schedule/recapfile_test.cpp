// The recap file as the recap view shows it: its name, page or printer text.
#include <gtest/gtest.h>

#include "schedule/recapfile.h"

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
