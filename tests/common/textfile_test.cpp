// Whole files and their lines: a file's bytes come back exactly (NUL bytes,
// line ends and all) or with the system's reason, and lines split at CR LF,
// CR or LF alike in the copying and the viewing splitter.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "common/paths.h"
#include "common/textfile.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

TEST(TextFile, SplitsLinesAtEveryKindOfLineEnd)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty text", "", {}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"final line without terminator", "a\nlast", {"a", "last"}},
        {"blank lines kept", "\n\r\n\r", {"", "", ""}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"NUL and blanks are text", std::string(" a\0b \n", 6), {std::string(" a\0b ", 5)}},
    };
    std::vector<std::string_view> reused{"left over"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitLines(c.text), c.lines);
        const std::vector<std::string_view> views = splitLineViews(c.text);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines);
        for (std::string_view v : views)  // views into the text, not copies
            EXPECT_TRUE(v.data() >= c.text.data() && v.data() + v.size() <= c.text.data() + c.text.size());
        splitLineViews(c.text, reused);
        EXPECT_EQ(std::vector<std::string>(reused.begin(), reused.end()), c.lines);
    }
}

TEST(TextFile, ReadsAWholeFileOrTellsWhyNot)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 200000; ++i)  // larger than one read, every byte value
        bytes += static_cast<char>(i * 7);
    struct Case {
        const char* name;
        std::string path;
        const std::string* content;  // nullptr: not read
        int error;
    };
    const std::string empty;
    const std::string small("a\0b\r\n", 5);
    const Case cases[] = {
        {"missing file", joinPath(dir.path(), "missing.ini"), nullptr, ENOENT},
        {"missing folder", joinPath(dir.path(), "none/x.ini"), nullptr, ENOENT},
        {"a folder", dir.path(), nullptr, EISDIR},
        {"empty file", joinPath(dir.path(), "empty"), &empty, 0},
        {"NUL and line ends", joinPath(dir.path(), "small"), &small, 0},
        {"large file", joinPath(dir.path(), "large"), &bytes, 0},
    };
    for (const Case& c : cases) {
        if (c.content) {
            ASSERT_EQ(writeFileBytes(c.path, *c.content), "");
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int error = 0;
        const auto read = readFileBytes(c.path, &error);
        EXPECT_EQ(error, c.error);
        if (c.content) {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->size(), c.content->size());
            EXPECT_TRUE(*read == *c.content);
        } else {
            EXPECT_FALSE(read.has_value());
        }
    }
    // A file whose size the system does not tell beforehand is read to its end.
    const auto status = readFileBytes("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("\nPid:"), std::string::npos);
}

TEST(TextFile, ReadsTheHeadOfAFile)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "lib.so");
    ASSERT_EQ(writeFileBytes(path, std::string("\x7f"
                                               "ELF\x01\0rest",
                                               10)),
              "");
    EXPECT_EQ(readFileHead(path, 5), std::string("\x7f"
                                                 "ELF\x01",
                                                 5));
    EXPECT_EQ(readFileHead(path, 100), std::string("\x7f"
                                                   "ELF\x01\0rest",
                                                   10));  // a shorter file: all of it
    EXPECT_EQ(readFileHead(joinPath(dir.path(), "missing"), 5), "");
    EXPECT_EQ(readFileHead(dir.path(), 5), "");  // a folder has no head
}

}  // namespace
}  // namespace runqlx
