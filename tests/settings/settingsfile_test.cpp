// The profile store: reading rules, in-place writes that keep the rest of the
// file byte for byte, refusals, and atomic replacement.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"
#include "testsupport/casename.h"
#include "testsupport/messages.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// One read scenario: the file text, the section and key asked for, and the expected value.
struct ReadCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the default
};

// Parameterised fixture shared by the two read tests below.
class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

// The one-key lookup and the indexed reader of a whole read operation give
// the same answers.
TEST_P(ProfileRead, FindsValueByRules)
{
    const ReadCase& c = GetParam();
    std::string value;
    // lookupProfileValue searches the raw text for one key. It returns whether the key was found
    // and puts the value in value.
    const bool found = lookupProfileValue(c.file, c.section, c.key, value);
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, c.file);
    // "<default>" comes back only when the key is absent, so no case may expect that text as a
    // value.
    const std::string indexed = SettingsReader(path).readString(c.section, c.key, "<default>");
    // Absence must be reported the same way by both paths: not found by the lookup, and the
    // default from the reader.
    if (c.expected == nullptr) {
        EXPECT_FALSE(found) << "value: " << value;
        EXPECT_EQ(indexed, "<default>");
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(indexed, c.expected);
    }
}

// The reader takes a file a block at a time; whatever the blocks, and for
// one key read afresh from the file, the answers are the same.
TEST_P(ProfileRead, SameInBlocksOfAnySize)
{
    const ReadCase& c = GetParam();
    const std::string expected = c.expected ? c.expected : "<default>";
    // A block size of 1, 2 or 3 splits CRLF pairs, brackets and "=" signs across block edges. A
    // block of 64 holds most case files whole.
    for (std::size_t block : {1u, 2u, 3u, 5u, 64u})
        EXPECT_EQ(SettingsReader::fromBlocks(c.file, block).readString(c.section, c.key, "<default>"), expected)
            << "blocks of " << block;
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, c.file);
    // The same answer must come from the SettingsFile path as from every block size above.
    EXPECT_EQ(SettingsFile(path).readString(c.section, c.key, "<default>"), expected);
}

// The cases set the reading rules. Names match regardless of case. Blanks around keys and values
// are trimmed. The first duplicate key and the first section of a name win. A value is everything
// after the first "=". A value wrapped in matching quotes loses them. A line starting with ";" or
// "#" is no key. A "[" line without "]" is neither a key nor a new section. A section name ends at
// its first "]" and is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[Options]\nSort By=3\n", "Options", "Sort By", "3"},
        ReadCase{"section and key in other case", "[OPTIONS]\nsort by=3\n", "Options", "Sort By", "3"},
        ReadCase{"crlf", "[Options]\r\nSort By=3\r\nX=1\r\n", "Options", "Sort By", "3"},
        ReadCase{"lone cr", "[Options]\rSort By=3\rX=1\r", "Options", "X", "1"},
        ReadCase{"blanks around key and value", "[Options]\n  Sort By  =  4  \n", "Options", "Sort By", "4"},
        ReadCase{"comments and blank lines", "; mine\n\n[Options]\n; Sort By=9\n\nSort By=2\n", "Options", "Sort By",
                 "2"},
        ReadCase{"key of another section", "[Location]\nSort By=1\n[Options]\nX=2\n", "Options", "Sort By", nullptr},
        ReadCase{"first of duplicate keys", "[Options]\nA=1\nA=2\n", "Options", "A", "1"},
        ReadCase{"value with =", "[Misc Options]\nNormalization Factor=a=b\n", "Misc Options", "Normalization Factor",
                 "a=b"},
        ReadCase{"empty value", "[Options]\nOption Type=\n", "Options", "Option Type", ""},
        ReadCase{"no final line break", "[Options]\nOption Type=Sch", "Options", "Option Type", "Sch"},
        ReadCase{"missing section", "", "Options", "A", nullptr},
        ReadCase{"later section of the same name is not read", "[A]\nx=1\n[B]\ny=2\n[a]\nx=3\nz=4\n", "A", "z",
                 nullptr},
        ReadCase{"first section of a name wins", "[A]\nx=1\n[B]\ny=2\n[a]\nx=3\n", "a", "X", "1"},
        ReadCase{"quotes taken off", "[A]\nx= \" q \" \n", "A", "x", " q "},
        ReadCase{"unmatched quotes kept", "[A]\nx='q\"\n", "A", "x", "'q\""},
        ReadCase{"comment and bracket lines are no keys", "[A]\n;x=1\n#x=2\n[x=3\nx=4\n", "A", "x", "4"},
        ReadCase{"empty section name", "[ ]\nx=1\n", "", "x", "1"},
        ReadCase{"section name up to the first bracket", "[A]]\nx=1\n", "A", "x", "1"}),
    runqlx::testing::NameOfCase());

// Only the length is checked: a 3000-character value comes back 2047 characters long.
TEST(ProfileRead, CutsLongValuesTo2047Characters)
{
    const std::string longValue(3000, 'v');
    std::string value;
    ASSERT_TRUE(lookupProfileValue("[S]\nK=" + longValue + "\n", "S", "K", value));
    EXPECT_EQ(value.size(), 2047u);
}

// Lines far longer than a block or a value: comments, values of every
// length around what a read keeps, names and runs of blanks around the longest
// name kept. The reader, in blocks of any size, and the one-key read from the
// file answer as the lookup over the whole text does, except that a name
// longer than 65,535 characters is no setting's name.
TEST(ProfileRead, LongLinesReadAsTheLookupDoes)
{
    // A comment line of about 600 KiB, far longer than any block used below.
    const std::string comment = "; " + std::string(600 * 1024, 'c');
    // 65,535 characters is the longest name the readers keep.
    const std::string longestName(65535, 'n');
    std::string text = comment + "\r\n[Options]\r\n" + comment + "\r\nSort By=3\r\n";
    std::vector<std::pair<std::string, std::string>> names = {{"Options", "Sort By"}};
    int i = 0;
    // The lengths straddle 2047, and any quote characters count toward the raw length. Each length
    // is written bare, in double quotes and in single quotes, giving keys K0 to K23.
    for (std::size_t length : {2046u, 2047u, 2048u, 2049u, 2050u, 2051u, 2052u, 300000u}) {
        for (const char* quote : {"", "\"", "'"}) {
            const std::string key = "K" + std::to_string(i++);
            std::string value = quote + std::string(length, 'v') + quote;
            // A blank in the middle of each value means trimming can only act on its ends.
            value[value.size() / 2] = ' ';
            // Blanks and tabs on both sides of the value test trimming around long, quoted values.
            text += key + "= \t" + value + " \t\r\n";
            names.emplace_back("Options", key);
        }
    }
    // Names about as long as the longest kept: kept, or taken for no setting.
    text += longestName + "=long\n" + longestName + "x=longer\n" + "Padded" + std::string(70000, ' ') + "=padded\n";
    // 70,000 leading tabs are trimmed, leaving the key "Indented".
    text += std::string(70000, '\t') + "Indented=indented\n";
    // Blanks inside a name are part of it. The name here is 6+70000+4 = 70,010 characters, over
    // the limit, so the readers must answer the default.
    text += "Spaced" + std::string(70000, ' ') + "Name=spaced\n";
    names.insert(names.end(), {{"Options", longestName},
                               {"Options", longestName + "x"},
                               {"Options", "Padded"},
                               {"Options", "Indented"},
                               {"Options", "Spaced" + std::string(70000, ' ') + "Name"}});
    // A section of a name too long to be asked for still ends the one before.
    text += "[" + longestName + "x]\nAfter=1\n[Tail" + std::string(70000, ' ') + "]\nLast=2\n[" + comment + "\nX=3";
    names.insert(names.end(), {{"Options", "After"}, {"Tail", "Last"}, {"Tail", "X"}});

    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, text);
    const SettingsReader fromFile(path);
    std::vector<SettingsReader> inBlocks;
    // Block sizes from tiny to 64 KiB all fall inside the longest lines.
    for (std::size_t block : {7u, 4096u, 65536u})
        inBlocks.push_back(SettingsReader::fromBlocks(text, block));
    inBlocks.push_back(SettingsReader::fromBytes(text));  // read whole, as a small file is
    for (const auto& [section, key] : names) {
        // Names are cut to 20 characters for the trace, with the full key length added, since some
        // names are tens of thousands long.
        SCOPED_TRACE(section.substr(0, 20) + " / " + key.substr(0, 20) + " (" + std::to_string(key.size()) + ")");
        std::string expected = "<default>";
        const bool found = lookupProfileValue(text, section, key, expected);
        // The lookup finds every name but "After", which sits under the overlong section name.
        EXPECT_TRUE(found || key == "After");
        // The lookup finds keys longer than 65,535 characters, but the readers must not, so for
        // those keys the expectation becomes the default.
        if (key.size() > longestName.size())
            expected = "<default>";
        EXPECT_EQ(fromFile.readString(section, key, "<default>"), expected);
        EXPECT_EQ(SettingsFile(path).readString(section, key, "<default>"), expected);
        for (const SettingsReader& reader : inBlocks)
            EXPECT_EQ(reader.readString(section, key, "<default>"), expected);
    }
}

// A missing file reads as empty; one that cannot be read says why.
TEST(SettingsReader, TellsAFileThatCannotBeRead)
{
    TempDir dir;
    int error = 0;
    // tryRead reports failure through error. A missing file still gives a reader, and that reader
    // answers every key with its default.
    const auto missing = SettingsReader::tryRead(joinPath(dir.path(), "dizaze.ini"), &error);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->readString("Options", "Sort By", "<default>"), "<default>");
    // error is reset so that EISDIR must come from the call below.
    error = 0;
    // Reading a folder gives no reader and sets error to EISDIR.
    EXPECT_FALSE(SettingsReader::tryRead(dir.path(), &error).has_value());
    EXPECT_EQ(error, EISDIR);
}

TEST(ProfileInteger, FollowsDecimalAndHexRules)
{
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // 99 is the default, returned for any text that is not a whole number. Decimal takes an
    // optional minus sign, and hex takes 0x, 0X or $. Blanks around the number are allowed.
    // Trailing letters, fractions, a bare prefix and decimal above 2147483647 all fall back to 99.
    // 0xFFFFFFFF comes back as -1, its 32-bit value.
    const Case cases[] = {
        {"37", 37},         {"-1", -1},         {"0", 0},    {"0x1F", 31},  {"0X10", 16}, {"$1f", 31},
        {"0x", 99},         {"", 99},           {"abc", 99}, {"12abc", 99}, {"1.5", 99},  {"2147483647", 2147483647},
        {"2147483648", 99}, {"0xFFFFFFFF", -1}, {" 7 ", 7},  {"$", 99},     {"0x2", 2},   {"-", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseProfileInteger(c.text, 99), c.expected) << "text: '" << c.text << "'";
}

// One write scenario: the text before, the write, and the exact text expected after.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    // applyProfileWrite returns the new text, so any byte outside the expected change fails the
    // comparison.
    EXPECT_EQ(applyProfileWrite(c.before, c.section, c.key, c.value), c.after);
}

// The cases set the writing rules. A replaced line keeps everything up to and including "=",
// blanks and key spelling too; only the value and what follows it are rewritten. A new key goes
// after the last non-blank line of the first section of its name. A new section goes at the end of
// the file. An unterminated last line gets a break first. In these cases an added line takes the
// ending of the line it follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"first write creates", "", "Location", "Home Directory", "/q", "[Location]\nHome Directory=/q\n"},
        WriteCase{"replace in place keeps key spelling", "[options]\nsort BY=1\nX=2\n", "Options", "Sort By", "5",
                  "[options]\nsort BY=5\nX=2\n"},
        WriteCase{"new key at end of its section, before blank lines", "[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3",
                  "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        WriteCase{"new section at end of file", "; hand written\n[A]\nx=1\n", "B", "k", "v",
                  "; hand written\n[A]\nx=1\n[B]\nk=v\n"},
        WriteCase{"crlf style kept for added lines", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"crlf line replaced keeps its ending", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "9",
                  "[A]\r\nx=9\r\ny=2\r\n"},
        WriteCase{"file without final newline", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        WriteCase{"comments and odd blanks kept", "[A]\n; note\n  x = 1 \n\n", "A", "x", "2",
                  "[A]\n; note\n  x =2\n\n"},
        WriteCase{"added line before a blank LF line of a CR file keeps that line", "[A]\rx=1\r\n\n[B]\r", "A", "y",
                  "2", "[A]\rx=1\r\ny=2\r\n\n[B]\r"},
        WriteCase{"duplicate section: the first one is written", "[A]\nx=1\n[a]\ny=2\n", "A", "y", "3",
                  "[A]\nx=1\ny=3\n[a]\ny=2\n"},
        WriteCase{"empty section gets its first key", "[A]\n[B]\ny=2\n", "A", "x", "1", "[A]\nx=1\n[B]\ny=2\n"}),
    runqlx::testing::NameOfCase());

TEST(SettingsFile, ReadsAndWritesThroughTheFile)
{
    TempDir dir;
    const SettingsFile f(joinPath(dir.path(), "dizaze.ini"));
    // With no file yet, reads return their defaults. The first write below creates the file.
    EXPECT_EQ(f.readString("Options", "Option Type", "Team"), "Team");  // no file: the default
    EXPECT_EQ(f.readInteger("Options", "QLX Version", 1), 1);
    f.writeInteger("Options", "QLX Version", 3);
    f.writeFlag("Options", "Loading Screen", false);
    f.writeString("Location", "DAT Directory", "/leagues/al 2001");
    EXPECT_EQ(f.readInteger("options", "qlx version", 1), 3);
    EXPECT_FALSE(f.readFlag("Options", "Loading Screen", true));
    EXPECT_EQ(f.readString("LOCATION", "dat directory", ""), "/leagues/al 2001");
    // Sections appear in the order of their first write, with LF endings, and false is stored as
    // "0".
    EXPECT_EQ(*readFileBytes(f.path()),
              "[Options]\nQLX Version=3\nLoading Screen=0\n[Location]\nDAT Directory=/leagues/al 2001\n");
}

TEST(SettingsFile, HandWrittenFileKeepsEveryOtherByte)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    const std::string original =
        "; Run QLX settings, edited by hand\r\n\r\n[LOCATION]\r\nhome directory=/old\r\n\r\n[Options]\r\n"
        "Sort By = 2\r\n; keep me\r\nList View Grid=1\r\n";
    writeFileBytes(path, original);
    // "[LOCATION]" and "home directory" match regardless of case and keep their spelling. Only the
    // value after "=" changes.
    SettingsFile(path).writeString("Location", "Home Directory", "/new");
    // The new key goes after the last line of Options, with CRLF like the file. Every other byte
    // stays as it was.
    SettingsFile(path).writeInteger("Options", "Sort Order", 1);
    EXPECT_EQ(*readFileBytes(path),
              "; Run QLX settings, edited by hand\r\n\r\n[LOCATION]\r\nhome directory=/new\r\n\r\n[Options]\r\n"
              "Sort By = 2\r\n; keep me\r\nList View Grid=1\r\nSort Order=1\r\n");
}

TEST(SettingsFile, RefusedWriteNamesThePathAndChangesNothing)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, "[Options]\nSort By=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    try {
        SettingsFile(path).writeInteger("Options", "Sort By", 2);
        FAIL() << "the write went through";
    } catch (const SettingsWriteError& e) {
        // The message is "Unable to write to <path>" followed by a line giving the system's
        // reason, here the text for a denied permission.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path + "\nPermission denied");
    }
    EXPECT_EQ(*readFileBytes(path), "[Options]\nSort By=1\n");

    const std::string missingFolder = joinPath(joinPath(dir.path(), "nowhere"), "dizaze.ini");
    // A path whose folder does not exist also fails as a SettingsWriteError.
    EXPECT_THROW(SettingsFile(missingFolder).writeString("A", "b", "c"), SettingsWriteError);
}

TEST(SettingsFile, KeepsTheFilesPermissions)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, "[A]\nx=1\n");
    ::chmod(path.c_str(), 0640);
    SettingsFile(path).writeString("A", "x", "2");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SettingsFile, WritesThroughASymbolicLinkAndKeepsTheLink)
{
    TempDir dir;
    const std::string real = joinPath(dir.makeDir("kept"), "dizaze.ini");
    const std::string link = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(real, "[Options]\nSort By=1\n");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    SettingsFile(link).writeInteger("Options", "Sort By", 4);
    struct stat st {};
    // lstat looks at the link itself. The new file must go to the link's target, or the link would
    // become a plain file.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file of its own";
    EXPECT_EQ(*readFileBytes(real), "[Options]\nSort By=4\n");
    EXPECT_EQ(SettingsFile(link).readInteger("Options", "Sort By", 0), 4);

    // A read-only linked file is refused under the name the program uses.
    ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
    try {
        SettingsFile(link).writeInteger("Options", "Sort By", 5);
        FAIL() << "the write went through";
    } catch (const SettingsWriteError& e) {
        // The refusal message names the link path, not the target.
        EXPECT_EQ(firstLine(e.what()), "Unable to write to " + link);
    }
    EXPECT_EQ(*readFileBytes(real), "[Options]\nSort By=4\n");
}

// A process killed between writing the temporary file and renaming it leaves
// the old file whole; one that gets past the rename leaves the new file whole.
TEST(SettingsFile, InterruptedWriteLeavesOldOrNewFileNeverADamagedOne)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    const std::string old = "[Location]\nHome Directory=/home/qlx\n[Options]\nQLX Version=1\n";
    writeFileBytes(path, old);

    for (const bool killBeforeRename : {true, false}) {
        // The write runs in a forked child, so the child can die partway through without ending
        // the test process.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The hook ends the child just before the rename. _exit runs no destructors, so the
            // child's copy of dir is left alone.
            if (killBeforeRename)
                SettingsFile::beforeRenameHook() = [] { ::_exit(42); };
            try {
                // Any exception gives exit status 1, which tells a failed write apart from both
                // the planned kill (42) and success (0).
                SettingsFile(path).writeString("Options", "QLX Version", "3");
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (killBeforeRename) {
            EXPECT_EQ(WEXITSTATUS(status), 42);
            // Killed before the rename, the path still holds the old bytes.
            EXPECT_EQ(*readFileBytes(path), old);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            // Past the rename, the path holds the whole new file with only the version changed.
            EXPECT_EQ(*readFileBytes(path), "[Location]\nHome Directory=/home/qlx\n[Options]\nQLX Version=3\n");
        }
    }
}

}  // namespace
