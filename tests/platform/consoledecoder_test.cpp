// How a console program's terminal bytes are read into UTF-8, piece by piece.
#include <gtest/gtest.h>

#include "platform/consoledecoder.h"

using namespace runqlx;

namespace {

std::string feedInPieces(ConsoleDecoder& d, const std::string& bytes, size_t piece)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += piece)
        out += d.feed(std::string_view(bytes).substr(i, piece));
    return out + d.flush();
}

TEST(ConsoleDecoder, ACharacterCutBetweenPiecesWaitsForItsRest)
{
    const std::string text = "L\xc5\x81\xc3\xb3"
                             "d\xc5\xba \xe2\x95\x94\xf0\x9f\x8f\x86";
    for (size_t piece : {1, 2, 3, 5}) {
        ConsoleDecoder d;
        EXPECT_EQ(feedInPieces(d, text, piece), text) << piece;
    }
    // A byte that is no UTF-8 is read as Windows 1252; a cut sequence left at the end, too.
    ConsoleDecoder d;
    EXPECT_EQ(d.feed("\xc9t\xe9 \x80"), "\xc3\x89t\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(d.feed("\xe2\x95"), "");
    EXPECT_EQ(d.flush(), "\xc3\xa2\xe2\x80\xa2");
}

TEST(ConsoleDecoder, BytesPassedThroughByWinesRuntimeAreReadInTheConsolesCodePage)
{
    ConsoleReading reading;
    reading.bytesPassedThrough = true;
    reading.passedThrough = CodePage::Cp437;
    // printf's 0xC9 0xCD 0xBB as wine hands them on, beside a box corner the
    // console API wrote (already converted) and escape sequences.
    const std::string fromWine = "\x1b[?25l\xc3\x89\xc3\x8d\xc2\xbb \xe2\x95\x94 \xc2\x82\x1b[?25h";
    for (size_t piece : {1, 4, 64}) {
        ConsoleDecoder d(reading);
        EXPECT_EQ(feedInPieces(d, fromWine, piece),
                  "\x1b[?25l\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xe2\x95\x94 \xc3\xa9\x1b[?25h")
            << piece;
    }
}

}  // namespace
