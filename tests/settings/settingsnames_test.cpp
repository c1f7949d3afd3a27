// What the profile format can hold: names and values that would read back as
// something else are refused before the file is touched; values that the
// reader would trim or unquote are stored in quotes and read back exactly.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace std::string_literals;

namespace {

// A write that must be refused, and the reason text its message must contain.
struct Refused {
    std::string section;
    std::string key;
    std::string value;
    std::string reason;
};

// The names and values that cannot be stored. Strings with a NUL use the s literal so the byte
// stays in the std::string; a plain char pointer would end at it.
std::vector<Refused> refusedWrites()
{
    return {
        {"Team\n[Evil", "k", "v", "a section name cannot hold a line break"},
        {"Team\r", "k", "v", "a section name cannot hold a line break"},
        {"Te]am", "k", "v", "a section name cannot hold \"]\""},
        {" Team", "k", "v", "a section name cannot begin or end with a blank"},
        {"Team\t", "k", "v", "a section name cannot begin or end with a blank"},
        {"Te\0am"s, "k", "v", "a section name cannot hold a NUL byte"},
        {"Team", "", "v", "a key name cannot be empty"},
        {"Team", "a=b", "v", "a key name cannot hold \"=\""},
        {"Team", "a\nb=c", "v", "a key name cannot hold a line break"},
        {"Team", "a\r", "v", "a key name cannot hold a line break"},
        {"Team", " k", "v", "a key name cannot begin or end with a blank"},
        {"Team", "k\t", "v", "a key name cannot begin or end with a blank"},
        {"Team", ";k", "v", "a key name cannot begin with \";\""},
        {"Team", "#k", "v", "a key name cannot begin with \"#\""},
        {"Team", "[k", "v", "a key name cannot begin with \"[\""},
        {"Team", "k\0"s, "v", "a key name cannot hold a NUL byte"},
        {"Location", "DAT Directory", "/leagues\n[Options]\nQLX Version=9", "a value cannot hold a line break"},
        {"Location", "DAT Directory", "/leagues\r", "a value cannot hold a line break"},
        {"Location", "DAT Directory", "/leag\0ues"s, "a value cannot hold a NUL byte"},
    };
}

TEST(SettingsNames, RefusedWritesLeaveTheFileByteForByte)
{
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    const std::string original = "; mine\r\n[Team]\r\nk=1\r\n[Location]\r\nDAT Directory=/leagues\r\n";
    writeFileBytes(path, original);
    // season.ssn never exists. A refused write on it must not create it.
    const std::string missing = joinPath(dir.path(), "season.ssn");
    for (const Refused& c : refusedWrites()) {
        SCOPED_TRACE("section \"" + c.section + "\" key \"" + c.key + "\" value \"" + c.value + "\"");
        for (const std::string& file : {path, missing}) {
            try {
                SettingsFile(file).writeString(c.section, c.key, c.value);
                ADD_FAILURE() << "the write went through";
            } catch (const SettingsNameError& e) {
                const std::string what = e.what();
                // The message is searched rather than matched whole, because its front differs by
                // which part was refused.
                EXPECT_NE(what.find(" of " + file + ": " + c.reason + "."), std::string::npos) << what;
            }
        }
        EXPECT_EQ(*readFileBytes(path), original);
        // Refusals create nothing: no temporary file and no season.ssn.
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"dizaze.ini"});  // nothing created, no leftovers
        // The text function refuses on its own, here caught as std::invalid_argument.
        EXPECT_THROW(applyProfileWrite(original, c.section, c.key, c.value), std::invalid_argument);
    }
}

TEST(SettingsNames, MessageNamesWhatCannotBeStoredWhereAndWhy)
{
    // Nothing exists at this path. The refusal must be thrown before the file is touched, or a
    // write error would come instead.
    const std::string path = "/x/dizaze.ini";
    auto messageOf = [&](const std::string& section, const std::string& key, const std::string& value) {
        try {
            SettingsFile(path).writeString(section, key, value);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("<no refusal>");
    };
    EXPECT_EQ(messageOf("Team", "a=b", "1"),
              "Cannot store key \"a=b\" in section \"Team\" of /x/dizaze.ini: a key name cannot hold \"=\".");
    EXPECT_EQ(messageOf("Team\n[Evil", "k", "1"),
              "Cannot store section \"Team\\n[Evil\" of /x/dizaze.ini: a section name cannot hold a line break.");
    // A refused value is described by its key and section; the value itself is not quoted.
    EXPECT_EQ(messageOf("Location", "DAT Directory", "/a\r\nb"),
              "Cannot store the value of key \"DAT Directory\" in section \"Location\" of /x/dizaze.ini: a value "
              "cannot hold a line break.");
}

// Values the reader would trim or unquote go into the file in double quotes;
// every other value is written exactly as given.
TEST(SettingsNames, ValuesReadBackExactlyAsWritten)
{
    struct Case {
        std::string value;
        std::string stored;  // the text after "="
    };
    // 3000 characters plus a trailing blank. It is stored in quotes and read back cut to
    // kMaxValueLength.
    const std::string longValue = std::string(3000, 'v') + " ";
    // Quotes are added when a value begins or ends with a blank, or is at least two characters
    // that begin and end with the same quote mark. A lone or unmatched quote is written as it is,
    // since the reader keeps it.
    const Case cases[] = {
        {"/leagues/al 2001 ", "\"/leagues/al 2001 \""},
        {" lead", "\" lead\""},
        {"\t", "\"\t\""},
        {" ", "\" \""},
        {"\"quoted\"", "\"\"quoted\"\""},
        {"'single'", "\"'single'\""},
        {"\"\"", "\"\"\"\""},
        {"\"", "\""},
        {"\"half", "\"half"},
        {"'mixed\"", "'mixed\""},
        {"a b", "a b"},
        {"", ""},
        {"a=b;c#[d]", "a=b;c#[d]"},
        {longValue, "\"" + longValue + "\""},
    };
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE("value \"" + c.value + "\"");
        // Reads keep only the first kMaxValueLength characters. For the long value that is its run
        // of v's without the blank.
        const std::string expected = c.value.substr(0, SettingsFile::kMaxValueLength);
        EXPECT_EQ(applyProfileWrite("", "S", "k", c.value), "[S]\nk=" + c.stored + "\n");
        // Replacing keeps "  k =" in its stored case, although K was asked for. " old " is
        // replaced by the stored text.
        EXPECT_EQ(applyProfileWrite("[S]\n  k = old \n", "S", "K", c.value), "[S]\n  k =" + c.stored + "\n");
        // The same key is rewritten every round, so each read sees this round's value.
        SettingsFile(path).writeString("Location", "DAT Directory", c.value);
        EXPECT_EQ(SettingsFile(path).readString("Location", "DAT Directory", "<none>"), expected);
        EXPECT_EQ(SettingsReader(path).readString("location", "dat directory", "<none>"), expected);
    }
}

// Names with brackets, "=", ";" or blanks inside, where the reader does not
// cut them, are stored and found again.
TEST(SettingsNames, UnusualNamesThatReadBackAreStored)
{
    struct Case {
        const char* section;
        const char* key;
    };
    // These names are allowed. An empty section, a section beginning with "[", "=" or ";" inside
    // names, and "]" or "#" inside keys are all valid. Vertical tab and form feed are not trimmed.
    // "Sort" must not match the existing "Sort By".
    const Case cases[] = {{"", "k"},         {"[x", "k"},       {"a=b", "k"},       {"a;b", "k;"},
                          {"S", "a]b"},      {"S", "a b"},      {"S", "k#"},        {"S", "]k"},
                          {"S", "\x7f\xff"}, {"Te\vam", "k\f"}, {"Options", "Sort"}};
    TempDir dir;
    const std::string path = joinPath(dir.path(), "dizaze.ini");
    writeFileBytes(path, "[Options]\nSort By=1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("section \"") + c.section + "\" key \"" + c.key + "\"");
        SettingsFile(path).writeString(c.section, c.key, "value");
        EXPECT_EQ(SettingsFile(path).readString(c.section, c.key, "<none>"), "value");
    }
    // One reader over the final file must find every name. Adding "Sort" must leave "Sort By" at
    // 1.
    const SettingsReader all(path);
    for (const Case& c : cases)
        EXPECT_EQ(all.readString(c.section, c.key, "<none>"), "value") << c.section << "/" << c.key;
    EXPECT_EQ(all.readInteger("Options", "Sort By", 0), 1);
}

}  // namespace
