// ASCII letter case: only "A".."Z" and "a".."z" fold; punctuation next to the
// letters, digits and bytes past 0x7F (Latin-1 letters, UTF-8) stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "common/asciicase.h"

namespace runqlx {
namespace {

TEST(AsciiCase, FoldsOnlyAsciiLetters)
{
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool capital = b >= 'A' && b <= 'Z';
        const bool small = b >= 'a' && b <= 'z';
        EXPECT_EQ(lowerAscii(c), capital ? static_cast<char>(b + 32) : c) << "byte " << b;
        EXPECT_EQ(upperAscii(c), small ? static_cast<char>(b - 32) : c) << "byte " << b;
    }
    // The neighbours of the letters ("@", "[", "`", "{") and a Latin-1 capital stay.
    EXPECT_EQ(toLowerAscii("@AZ[`az{\xC9x9"), "@az[`az{\xC9x9");
    EXPECT_EQ(toUpperAscii("@AZ[`az{\xE9x9"), "@AZ[`AZ{\xE9X9");
}

TEST(AsciiCase, ComparesWithoutRegardToCase)
{
    struct Case {
        std::string a;
        std::string b;
        bool equal;
        bool aStartsWithB;
        bool aEndsWithB;
    };
    const Case cases[] = {
        {"TEAM.DAT", "team.dat", true, true, true},
        {"League.Sch", ".SCH", false, false, true},
        {"Sort By", "sort", false, true, false},
        {"", "", true, true, true},
        {"a", "", false, true, true},
        {"", "a", false, false, false},
        {"ab", "abc", false, false, false},
        {"[", "{", false, false, false},        // "[" is not "{" in small letters
        {"@", "`", false, false, false},        // nor "@" "`"
        {"\xC9", "\xE9", false, false, false},  // a Latin-1 letter has no case here
        {std::string("a\0b", 3), std::string("A\0B", 3), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.a + "\" / \"" + c.b + "\"");
        EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalsIgnoringCase(c.b, c.a), c.equal);
        EXPECT_EQ(startsWithIgnoringCase(c.a, c.b), c.aStartsWithB);
        EXPECT_EQ(endsWithIgnoringCase(c.a, c.b), c.aEndsWithB);
    }
}

}  // namespace
}  // namespace runqlx
