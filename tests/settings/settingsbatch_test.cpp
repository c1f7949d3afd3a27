// Many writes in one replacement of the file: the same bytes as the writes made
// one by one, one temporary file and one rename, all refused or none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"
#include "testsupport/messages.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

using Writes = std::vector<SettingsBatch::Write>;

// Reference result for a batch: folds applyProfileWrite over the writes in order, each applied to
// the text the previous one produced. The batch tests compare against this. bytes is taken by
// value, so the caller's text is not changed.
std::string oneByOne(std::string bytes, const Writes& writes)
{
    for (const auto& w : writes)
        bytes = applyProfileWrite(bytes, w.section, w.key, w.value);
    return bytes;
}

// One batch scenario: a label for SCOPED_TRACE, the file text before any write, and the writes in
// the order they are queued.
struct BatchCase {
    const char* name;
    const char* before;
    Writes writes;
};

// The cases cover names that differ only in case, a key written twice, a file with no final line
// break, a blank last line with no break, duplicate sections and keys, CR and mixed line endings,
// values that need quotes, and an empty batch. Each test calls this and gets its own copy.
std::vector<BatchCase> batchCases()
{
    return {
        {"new sections, interleaved, names in other case",
         "",
         {{"B", "x", "1"}, {"C", "y", "2"}, {"b", "Z", "3"}, {"B", "X", "4"}, {"c", "y", "5"}}},
        {"replace, add, and a key written twice",
         "; hand written\r\n[Options]\r\nSort By = 2\r\n; keep me\r\nList View Grid=1\r\n\r\n[Location]\r\nx=1\r\n",
         {{"Options", "Sort Order", "1"},
          {"location", "X", "2"},
          {"Options", "sort by", "3"},
          {"Team Options", "Use DH", "1"},
          {"Options", "Sort Order", "0"},
          {"Location", "Home Directory", "/home/qlx"}}},
        {"file without final line break, its last section and a new one",
         "[A]\nx=1\n[B]\ny=2",
         {{"C", "z", "3"}, {"B", "w", "4"}, {"A", "v", "5"}, {"B", "y", "6"}}},
        {"last line blank without line break", "[A]\nx=1\n  ", {{"A", "y", "2"}, {"N", "k", "v"}}},
        {"file without any line break", "[A]", {{"N", "k", "v"}, {"A", "x", "1"}}},
        {"duplicate sections and keys",
         "[A]\nx=1\nx=2\n[B]\n[a]\ny=3\n",
         {{"A", "x", "9"}, {"A", "y", "8"}, {"a", "x", "7"}}},
        {"blank lines after the section", "[A]\nx=1\n\n\n[B]\ny=1\n\n", {{"B", "z", "1"}, {"A", "z", "2"}}},
        {"CR file with a blank LF line", "[A]\rx=1\r\n\n[B]\r", {{"A", "y", "2"}, {"A", "z", "3"}, {"B", "q", "4"}}},
        {"values stored in quotes", "[A]\nx=1\n", {{"A", "x", " padded "}, {"A", "y", "'q'"}, {"N", "z", "\"\""}}},
        {"nothing to write", "[A]\nx=1", {}},
    };
}

TEST(SettingsBatch, GivesTheBytesOfTheSameWritesOneByOne)
{
    for (const BatchCase& c : batchCases()) {
        SCOPED_TRACE(c.name);
        // The whole batch applied at once must give exactly the bytes of the one-by-one fold.
        EXPECT_EQ(applyProfileWrites(c.before, c.writes), oneByOne(c.before, c.writes));
    }
    // Worked trace of the first case without its last write. "b"/"Z" lands in section B because
    // section names match regardless of case. "B"/"X" then replaces x=1 with x=4, keeping the
    // stored spelling "x". C, created second, stays after B.
    EXPECT_EQ(applyProfileWrites("", {{"B", "x", "1"}, {"C", "y", "2"}, {"b", "Z", "3"}, {"B", "X", "4"}}),
              "[B]\nx=4\nZ=3\n[C]\ny=2\n");
}

TEST(SettingsBatch, WriteManyReplacesTheFileOnce)
{
    TempDir dir;
    for (const BatchCase& c : batchCases()) {
        SCOPED_TRACE(c.name);
        // The same path is used for every case, so each case overwrites whatever file the case
        // before it left.
        const std::string path = joinPath(dir.path(), "dizaze.ini");
        writeFileBytes(path, c.before);
        SettingsBatch batch;
        for (const auto& w : c.writes)
            batch.writeString(w.section, w.key, w.value);
        int renames = 0;
        // The hook runs just before the rename that puts the new file in place. Counting its calls
        // counts the replacements writeMany makes.
        SettingsFile::beforeRenameHook() = [&] { ++renames; };
        SettingsFile(path).writeMany(batch);
        // Reset before the loop goes on, since the lambda captures the local renames by reference
        // and would outlive it.
        SettingsFile::beforeRenameHook() = nullptr;
        // An empty batch replaces nothing. Any other batch renames exactly once, however many
        // writes it holds.
        EXPECT_EQ(renames, c.writes.empty() ? 0 : 1);
        EXPECT_EQ(*readFileBytes(path), oneByOne(c.before, c.writes));
    }

    // Integers and flags as the single writes give them; an empty batch
    // creates no file.
    const std::string season = joinPath(dir.path(), "season.ssn");
    // An empty batch on a path with no file must leave it without a file.
    SettingsFile(season).writeMany(SettingsBatch());
    EXPECT_FALSE(fileExists(season));
    SettingsBatch batch;
    // writeInteger stores decimal text, so -1 becomes "-1". writeFlag stores 1 or 0, as the
    // expected file below shows.
    batch.writeInteger("Team Options", "Visiting Pitcher", -1);
    batch.writeFlag("Team Options", "Use DH", true);
    batch.writeFlag("Team Options", "Use Games", false);
    // size counts queued writes, one per call.
    EXPECT_EQ(batch.size(), 3u);
    SettingsFile(season).writeMany(batch);
    // The new file uses LF endings, with one section holding the keys in the order they were
    // queued.
    EXPECT_EQ(*readFileBytes(season), "[Team Options]\nVisiting Pitcher=-1\nUse DH=1\nUse Games=0\n");
}

TEST(SettingsBatch, OneRefusalRefusesTheWholeBatch)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    const std::string original = "[Options]\nSort By=1\n";
    writeFileBytes(path, original);

    SettingsBatch batch;
    batch.writeInteger("Options", "Sort By", 2);
    batch.writeString("Location", "DAT Directory", "/leagues/al 2001");
    // This key holds "=", which the format cannot store. The two valid writes queued before it
    // must not reach the file either.
    batch.writeString("Team", "a=b", "1");
    try {
        SettingsFile(path).writeMany(batch);
        FAIL() << "the batch went through";
    } catch (const SettingsNameError& e) {
        EXPECT_STREQ(
            e.what(),
            ("Cannot store key \"a=b\" in section \"Team\" of " + path + ": a key name cannot hold \"=\".").c_str());
    }
    // After the refusal the file still holds its original bytes.
    EXPECT_EQ(*readFileBytes(path), original);
    // The text function refuses the same list too, so the refusal does not depend on a file being
    // present.
    EXPECT_THROW(applyProfileWrites(original, batch.writes()), SettingsNameError);

    // A file the system will not let us write: nothing of the batch is written.
    batch.clear();
    EXPECT_TRUE(batch.empty());
    batch.writeInteger("Options", "Sort By", 2);
    batch.writeInteger("Options", "Sort Order", 1);
    // With the file read-only, the batch fails as a SettingsWriteError, not a name error. The
    // first line of its message names the path.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    try {
        SettingsFile(path).writeMany(batch);
        FAIL() << "the batch went through";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(firstLine(e.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(*readFileBytes(path), original);
    // Only the original file is left in the folder, so the failed attempt left no temporary file
    // behind.
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        entries.push_back(e.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"dizaze.ini"});
}

// The reader's index on a file of many sections and keys answers as the
// one-key lookup does, for keys of every part of the file.
TEST(SettingsReader, IndexOfALargeFileAgreesWithTheLookup)
{
    // Builds a CRLF file: Location first, then 300 sections of 30 keys each. Every value is
    // s*100+k, so a value shows which section and line it came from.
    std::string bytes = "[Location]\r\nHome Directory=/home/qlx\r\n";
    for (int s = 0; s < 300; ++s) {
        // Sections 200 to 299 reuse the names "Tool 0" to "Tool 99". Only the first section of a
        // name is read, so these later copies must be ignored.
        bytes += "[Tool " + std::to_string(s % 200) + "]\r\n";  // the last 100 sections repeat earlier names
        for (int k = 0; k < 30; ++k)
            bytes += "Entry " + std::to_string(k % 25) + "=" + std::to_string(s * 100 + k) + "\r\n";
    }
    // The last section is spelled in upper case and read back below in mixed case.
    bytes += "[OPTIONS]\r\nsort by=3\r\n";
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, bytes);
    const SettingsReader reader(path);
    // s goes up to 203 in steps of 7, which includes sections past "Tool 199" that do not exist. k
    // reaches 28, which hits the duplicate keys. When the lookup finds nothing, expected stays
    // "<default>".
    for (int s = 0; s < 210; s += 7)
        for (int k = 0; k < 30; k += 4) {
            // Upper-case section names and lower-case key names exercise case-insensitive matching
            // against the file's "Tool n"/"Entry n".
            const std::string section = "TOOL " + std::to_string(s), key = "entry " + std::to_string(k);
            std::string expected = "<default>";
            lookupProfileValue(bytes, section, key, expected);
            EXPECT_EQ(reader.readString(section, key, "<default>"), expected) << section << "/" << key;
        }
    // "Tool 150" is built only at s=150. "Entry 3" comes at k=3 with value 15003 and again at k=28
    // with 15028; the first one is read.
    EXPECT_EQ(reader.readString("Tool 150", "Entry 3", ""), "15003");  // first of the duplicate keys 3 and 28
    // No key is named "Entry 28", because k % 25 never exceeds 24.
    EXPECT_EQ(reader.readString("Tool 150", "Entry 28", "absent"), "absent");
    // "sort by=3" in "[OPTIONS]" is found under other case and parsed as the integer 3.
    EXPECT_EQ(reader.readInteger("Options", "Sort By", 0), 3);
    EXPECT_EQ(reader.readString("location", "HOME DIRECTORY", ""), "/home/qlx");
}

}  // namespace
