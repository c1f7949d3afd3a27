// The team file grid: the title reader and its messages, the two number rules,
// markers and the data end.
#include "teams/teamfile.h"

#include <gtest/gtest.h>

#include "teamlines.h"

namespace runqlx {
namespace {

TEST(TeamFile, TitleFieldsComeFromTheirColumns)
{
    // "*", league A, seven blanks, division E, year 1998, a blank, A to L: 27 characters.
    const std::string line = "*A       E1998 ABCDEFGHIJKL";
    ASSERT_EQ(line.size(), 27u);
    const TitleRead t = readTitle(line);
    ASSERT_EQ(t.outcome, TitleRead::Outcome::Team);
    EXPECT_EQ(t.title.league, "A");
    EXPECT_EQ(t.title.division, "E");
    EXPECT_EQ(t.title.year, "1998");
    EXPECT_EQ(t.title.teamCode, "ABCDEFGHIJKL");
    // teamLabel is the code with the blank of column 15 in front of it.
    EXPECT_EQ(t.title.teamLabel, " ABCDEFGHIJKL");

    // Blanks inside the code are kept; what follows column 27 is not read.
    const TitleRead t2 = readTitle(testing::titleLine('N', 'W', "2001", "RED HOLLOW"));
    // titleLine pads the code to twelve columns, and the trailing blanks stay in both code and
    // label.
    EXPECT_EQ(t2.title.teamCode, "RED HOLLOW  ");
    EXPECT_EQ(t2.title.teamLabel, " RED HOLLOW  ");
}

const std::string kRename =
    "Errors of this type are resolved by renaming the file extension\n or removing it from the directory";
const std::string kImproper = "This error could be caused by an improper title\n line in the .dat file.";

TEST(TeamFile, TitleErrorsAndTheirMessages)
{
    struct Case {
        const char* what;
        std::string line;
        TitleRead::Outcome outcome;
        std::string message;  // with 3 teams listed before
    };
    // "X.dat" and the count 3 passed to titleErrorMessage show up as the file name and the line
    // number of every message.
    const std::string head = "Error decoding team:\nFile name:  X.dat\n";
    // Positions are 1-based columns where reading failed. They are 10 when the year or column 15
    // is missing, 19 as the first missing code column after "ABC", and 0 when column 15 is not a
    // blank. Without a star the advice is to rename the file, and a full 27-column line without a
    // star is no team at all and gives no message.
    const std::vector<Case> cases = {
        {"empty line", "", TitleRead::Outcome::Error, head + "--No data in line--\n\n" + kRename},
        {"title of one star", "*", TitleRead::Outcome::Error, head + "--No data in line--\n\n" + kRename},
        {"too short for the year", "*A       E19", TitleRead::Outcome::Error,
         head + "in line 3, position 10 ----\n\n" + kImproper},
        {"no column 15", "*A       E1998", TitleRead::Outcome::Error,
         head + "in line 3, position 10 ----\n\n" + kImproper},
        {"column 15 not blank", "*A       E1998XABCDEFGHIJKL", TitleRead::Outcome::Error,
         head + "in line 3, position 0 ----\n\n" + kImproper},
        {"team code cut short", "*A       E1998 ABC", TitleRead::Outcome::Error,
         head + "in line 3, position 19 --ABC--\n\n" + kImproper},
        {"short line without star", "#A       E1998 ABC", TitleRead::Outcome::Error,
         head + "in line 3, position 19 --ABC--\n\n" + kRename},
        {"improper line without star", "#A       E1998-ABCDEFGHIJKL", TitleRead::Outcome::Error,
         head + "in line 3, position 0 ----\n\n" + kRename},
        {"whole line without star", "#A       E1998 ABCDEFGHIJKL", TitleRead::Outcome::NotTeam, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TitleRead t = readTitle(c.line);
        EXPECT_EQ(t.outcome, c.outcome);
        if (c.outcome == TitleRead::Outcome::Error) {
            EXPECT_EQ(titleErrorMessage("X.dat", t, 3), c.message);
        }
    }
}

TEST(TeamFile, TeamFileNeedsTwoCharactersAndStar)
{
    // A first line counts as a team title when it has at least two characters and begins with a
    // star; an empty file does not count.
    EXPECT_TRUE(isTeamFile({"*A"}));
    EXPECT_FALSE(isTeamFile({"*"}));
    EXPECT_FALSE(isTeamFile({"#A       E1998 ABCDEFGHIJKL"}));
    EXPECT_FALSE(isTeamFile({}));
}

TEST(TeamFile, TotalsRuleReadsBlanksAsZeros)
{
    struct Case {
        std::string columns28to30;
        std::optional<double> value;
    };
    // Each blank in the field reads as a zero before conversion, so " 7 " becomes "070", " -3"
    // becomes "0-3", which fails, and "1 x" becomes "10x". Sign, decimal point and exponent pass
    // through, but a tab is not a blank and fails.
    const std::vector<Case> cases = {
        {"  7", 7},
        {"007", 7},
        {" 7 ", 70},
        {"7  ", 700},
        {"   ", 0},
        {"1.5", 1.5},
        {" -3", std::nullopt},
        {"-3 ", -30},
        {"+12", 12},
        {"x12", std::nullopt},
        {"1 x", std::nullopt},
        {"1-1", std::nullopt},
        {"1e2", 100},
        {"\t12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns28to30);
        // A line of forty blanks, so only columns 28 to 30 differ from case to case.
        std::string line(40, ' ');
        testing::put(line, 28, c.columns28to30);
        EXPECT_EQ(cutTotalsField(line, 28, 3), c.value);
    }
    // A line that ends inside the field gives fewer columns; one that ends
    // before it gives an empty cut, which does not convert.
    std::string shortLine(27, ' ');
    // With twenty-eight characters the field holds column 28 alone, which is "4".
    shortLine += "4";
    EXPECT_EQ(cutTotalsField(shortLine, 28, 3), 4.0);
    // An empty cut gives no value, unlike three blanks, which give 0.
    EXPECT_EQ(cutTotalsField(std::string(27, ' '), 28, 3), std::nullopt);
}

TEST(TeamFile, RosterRuleKeepsNonBlankCharacters)
{
    std::string line(40, ' ');
    testing::put(line, 28, " 7 ");
    // The roster rule drops blanks instead of reading them as zeros, so " 7 " gives "7" here where
    // the totals rule gives 70.
    const RosterField f = cutRosterField(line, 28, 30);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.text, "7");
    EXPECT_EQ(padLeft(f.text, 3), "  7");
    EXPECT_EQ(parseDecimal(f.text), 7.0);

    testing::put(line, 28, "1 2");
    // Inner blanks are dropped too: "1 2" gives "12", not 102.
    EXPECT_EQ(cutRosterField(line, 28, 30).text, "12");

    // Past the end of the line: the first missing column and what came before it.
    const RosterField cut = cutRosterField("         Name      12", 20, 23);
    // The line has 21 characters, so columns 20 and 21 hold "12" and column 22 is the first one
    // missing.
    EXPECT_EQ(cut.failedColumn, 22);
    EXPECT_EQ(cut.text, "12");
}

TEST(TeamFile, MarkersInAnyCaseAndDataEnd)
{
    struct Case {
        const char* line;
        LineKind kind;
    };
    // A marker needs the star in column 1, at most one blank, then the word in any case, and text
    // may follow the word. Three '#' at the start end the data, while two do not.
    const Case cases[] = {
        {"*Pitchers----", LineKind::PitcherMarker},
        {"*PITCHERS", LineKind::PitcherMarker},
        {"*pItchers", LineKind::PitcherMarker},
        {"* Pitchers", LineKind::PitcherMarker},
        {"* pitchers", LineKind::PitcherMarker},
        {"*Batters", LineKind::BatterMarker},
        {"*BATTERS", LineKind::BatterMarker},
        {"*Bench-----", LineKind::BatterMarker},
        {"*bEnCh", LineKind::BatterMarker},
        {"* Bench", LineKind::BatterMarker},
        {"###", LineKind::DataEnd},
        {"### the end", LineKind::DataEnd},
        {"##", LineKind::Data},
        {"##x", LineKind::Data},
        {"*P", LineKind::Data},
        {"*Other", LineKind::Data},
        {" *Pitchers", LineKind::Data},
        {"", LineKind::Data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lineKind(c.line), c.kind);
    }
    // The roster reader's own test needs the line to start with four '#'.
    EXPECT_TRUE(rosterDataEnd("####"));
    EXPECT_FALSE(rosterDataEnd("###"));  // the roster reader wants more than three characters
    EXPECT_FALSE(rosterDataEnd("##-#"));
}

TEST(TeamFile, LoadLinesSplitsAtEveryLineEnd)
{
    testing::TempFolder dat("lines");
    // CR LF, a lone CR and a lone LF each end one line, and the last line needs no ending.
    dat.write("MIX.dat", "*A title\r\nsecond\rthird\nlast");
    const auto lines = loadLines(dat.file("MIX.dat"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"*A title", "second", "third", "last"}));
    // A file that does not exist gives a result that tests false.
    EXPECT_FALSE(loadLines(dat.file("NONE.dat")));
}

}  // namespace
}  // namespace runqlx
