// A recap read a step at a time gives what the whole read at once gives: the
// same code page, however the blocks cut its characters, and the same screen
// text, piece by piece; what is not a file fails at once, with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/codepage.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "schedule/recapfile.h"
#include "schedule/recapreader.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// The tally is fed ever longer prefixes of the text and told when the prefix is the whole text.
// Blocks of 1, 2, 3 and 5 bytes cut multi-byte characters at many points. Its verdicts must still
// match the whole-text functions, including for texts that end in a cut-off character.
TEST(CodePageTally, SaysWhatTheWholeTextSaysHoweverItArrives)
{
    const std::string texts[] = {
        "plain ASCII\r\n",
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA UTF-8 \xE2\x94\x80\xF0\x9F\x8E\xBE\n",  // two-, three- and four-byte characters
        "\xDA\xC4\xC4\xBF box drawing \xB3\r\n",           // code page 437
        "Montr\xE9"
        "al Caf\xE9\r\n",           // code page 1252
        "cut at the end \xE2\x94",  // a character cut off
        "\xC3",
    };
    for (const std::string& text : texts)
        for (std::size_t block : {1, 2, 3, 5, 64}) {
            SCOPED_TRACE(text + " in blocks of " + std::to_string(block));
            CodePageTally tally;
            std::string sofar;
            for (std::size_t at = 0; at < text.size(); at += block) {
                sofar += text.substr(at, block);
                tally.advance(sofar, sofar.size() == text.size());
            }
            // An empty text never enters the loop, so it gets its single final call here.
            if (text.empty())
                tally.advance(sofar, true);
            EXPECT_EQ(tally.validUtf8(), isValidUtf8(text));
            EXPECT_EQ(tally.likelyWindowsCodePage(), likelyWindowsCodePage(text));
        }
}

// 400 games with UTF-8 names make a file large enough that reads of 1000 bytes take more than five
// steps, for both engine kinds. The pieces of 300 must join to exactly the whole file's screen
// text in the detected code page. After that, no more text is given.
TEST(RecapReader, ReadInStepsItGivesTheWholeTextInPieces)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "DEMO.prn");
    std::string recap;
    for (int game = 1; game <= 400; ++game)
        recap += "\fGAME " + std::to_string(game) +
                 "\r\n  \xC5\x81\xC3\xB3"
                 "d\xC5\xBA " +
                 std::to_string(game % 7) + "\r\n";
    writeFileBytes(path, recap);
    for (const bool windowsEngine : {false, true}) {
        SCOPED_TRACE(windowsEngine);
        RecapReader reader(path, RecapEncoding::Automatic, windowsEngine);
        EXPECT_EQ(reader.stamp(), recapStamp(path));
        int steps = 0;
        // read returns false until the whole file has been read.
        while (!reader.read(1000))
            ++steps;
        EXPECT_GT(steps, 5);
        ASSERT_FALSE(reader.failed());
        EXPECT_FALSE(reader.isPage());
        const CodePage page = recapCodePage(recap, RecapEncoding::Automatic, windowsEngine);
        EXPECT_EQ(reader.codePage(), page);
        std::string shown;
        while (!reader.allGiven())
            shown += reader.nextPiece(300);
        EXPECT_EQ(shown, toUtf8(recapScreenText(recap), page));
        EXPECT_EQ(reader.nextPiece(300), "");
    }
    // A rewrite shows in the stamp.
    const RecapStamp before = recapStamp(path);
    writeFileBytes(path, recap + "ONE MORE\r\n");
    EXPECT_FALSE(recapStamp(path) == before);
}

// A missing file, a named pipe and a device all finish on the first read with failed() set. The
// error's text gives the reason.
TEST(RecapReader, WhatCannotBeReadFailsAtOnceWithTheReason)
{
    TempDir dir;
    const std::string pipe = joinPath(dir.path(), "PIPE.prn");
    // mkfifo creates a POSIX named pipe that the test can offer as if it were a recap file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {joinPath(dir.path(), "GONE.prn"), "No such file or directory"},
        {pipe, "Is a named pipe, not a file"},
        {"/dev/zero", "Is a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RecapReader reader(c.path, RecapEncoding::Automatic, false);
        EXPECT_TRUE(reader.read(1000));
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(systemErrorText(reader.error()), c.reason);
    }
}

}  // namespace
