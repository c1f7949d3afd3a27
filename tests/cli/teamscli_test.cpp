// runqlx-cli teams, stats and roster: the lists' cells as text or CSV, the
// team-file messages on standard error, and the roster entries.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "teams/teamlines.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

using namespace runqlx::testing;

// Runs runqlx-cli teams, stats and roster over a temporary dat folder and checks their output,
// standard error and exit status. teamText builds a team file through simpleTeamText with league
// N, division W and year 1999, and Cli sends each run's standard error to a file read back by
// stderrText. The tests pin the plain-text and CSV forms of each list, how cells are escaped,
// quoted and padded, and the exit status 1 a listed but refused file gives.
std::string teamText(const std::string& code, int atBats)
{
    return simpleTeamText('N', 'W', "1999", code, atBats);
}

struct Cli {
    TempDir dir;
    std::string dat = dir.makeDir("dat");
    std::string err = joinPath(dir.path(), "stderr.txt");

    CommandResult run(const std::string& args) const
    {
        return runCommand(std::string(RUNQLX_CLI) + " " + args + " 2>" + shellQuote(err));
    }
    // value_or gives empty text when no run has written the file.
    std::string stderrText() const { return readFileBytes(err).value_or(""); }
};

TEST(TeamsCli, TeamsListsEveryDatFileWithCaptions)
{
    Cli cli;
    writeFileBytes(joinPath(cli.dat, "ALPHA.dat"), teamText("ALPHA, INC.", 100));
    // notes.DAT is picked up despite its uppercase extension and listed with its size, 8 bytes for
    // "# notes\n", and empty cells.
    writeFileBytes(joinPath(cli.dat, "notes.DAT"), "# notes\n");
    const std::string size = std::to_string(teamText("ALPHA, INC.", 100).size());

    CommandResult r = cli.run("teams " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);  // the whole list, and a message
    // Plain text pads the team code to 12 characters: "ALPHA, INC." is 11 and gets one space.
    EXPECT_EQ(r.out, "Filename\tSize\tTeam Code\tLeague\tYear\tDiv\tPath\n"
                     "ALPHA.dat\t" +
                         size + "\tALPHA, INC. \tN\t1999\tW\t" + cli.dat +
                         "\n"
                         "notes.DAT\t8\t\t\t\t\t\n");
    EXPECT_EQ(cli.stderrText(),
              errorLines("teams", "Error decoding team:\nFile name:  notes.DAT\nin line 1, position 10 ----\n\nErrors "
                                  "of this type are resolved by renaming the file extension\n or removing it from the "
                                  "directory\n"));

    // CSV quotes the cells that need it and drops the title fields' padding.
    r = cli.run("teams --csv " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("ALPHA.dat," + size + ",\"ALPHA, INC.\",N,1999,W,"), std::string::npos) << r.out;
}

// Both forms are UTF-8: a team file's own text is read as Latin-1, as the
// list shows it, a file name is kept as the file system's UTF-8. Plain text
// keeps every cell as it was; CSV drops the padding and names each column once.
TEST(TeamsCli, ListsAreUtf8AndCsvHeadersAreUnique)
{
    Cli cli;
    const std::string text = teamText("MONTR\311AL", 100);  // the file's single byte for É
    const std::string name = "Montr\303\251al.dat";         // the file system's UTF-8
    writeFileBytes(joinPath(cli.dat, name), text);
    const std::string size = std::to_string(text.size());

    CommandResult r = cli.run("teams " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 0) << cli.stderrText();
    // Padding counts characters, not bytes: MONTRÉAL is 8 characters and gets 4 spaces though É
    // takes two bytes in UTF-8.
    EXPECT_EQ(r.out, "Filename\tSize\tTeam Code\tLeague\tYear\tDiv\tPath\n" + name + "\t" + size +
                         "\tMONTR\303\211AL    \tN\t1999\tW\t" + cli.dat + "\n");
    r = cli.run("teams --csv " + shellQuote(cli.dat));
    EXPECT_EQ(r.out, "Filename,Size,Team Code,League,Year,Div,Path\n" + name + "," + size +
                         ",MONTR\303\211AL,N,1999,W," + cli.dat + "\n");

    r = cli.run("stats " + shellQuote(cli.dat));
    // Plain text repeats H, 2B, 3B, HR, BB, SO and BA for pitching; CSV prefixes those with
    // "Pitching " so each header is unique.
    EXPECT_EQ(
        r.out.substr(0, r.out.find('\n')),
        "Filename\tYear\tLg\tDiv\tID\tAB\tH\tBA\t2B\t3B\tHR\tHRP\tTB\tSLG\tISO\tBB\tSO\tRBI\tSB\tCS\tSBP\tINN\tH\t"
        "2B\t3B\tHR\tBB\tSO\tBA\tWHIP\tW\tL\tS");
    // The ID cell is the padded code after one space; 900 at bats are nine batters of 100 each, as
    // the roster test lists them.
    EXPECT_NE(r.out.find("\n" + name + "\t1999\tN\tW\t MONTR\303\211AL    \t900\t"), std::string::npos) << r.out;
    r = cli.run("stats --csv " + shellQuote(cli.dat));
    EXPECT_EQ(r.out, "Filename,Year,Lg,Div,ID,AB,H,BA,2B,3B,HR,HRP,TB,SLG,ISO,BB,SO,RBI,SB,CS,SBP,INN,Pitching H,"
                     "Pitching 2B,Pitching 3B,Pitching HR,Pitching BB,Pitching SO,Pitching BA,WHIP,W,L,S\n" +
                         name +
                         ",1999,N,W,MONTR\303\211AL,900,225,.250,45,9,18,.020,342,.380,.130,90,180,135,27,9,"
                         ".750,200,180,30,4,20,60,150,.230,1.200,15,9,0\n");
}

TEST(TeamsCli, StatsListsThirtyThreeCellsPerTeam)
{
    Cli cli;
    writeFileBytes(joinPath(cli.dat, "ALPHA.dat"), teamText("ALPHA", 100));
    std::string bad = teamText("BROKEN", 200);
    // bad.find('\n') + 1 is the start of the first line after the title; offset 44 in it is the
    // field the comment names.
    bad[bad.find('\n') + 1 + 44] = 'x';  // line 1, home runs
    writeFileBytes(joinPath(cli.dat, "BROKEN.dat"), bad);
    writeFileBytes(joinPath(cli.dat, "notes.dat"), "# notes\n");

    const CommandResult r = cli.run("stats " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);  // the whole list, and a message
    // BROKEN.dat is still listed, with zeros in all its number cells, while notes.dat gives
    // neither row nor message here.
    EXPECT_EQ(
        r.out,
        "Filename\tYear\tLg\tDiv\tID\tAB\tH\tBA\t2B\t3B\tHR\tHRP\tTB\tSLG\tISO\tBB\tSO\tRBI\tSB\tCS\tSBP\tINN\tH\t2B\t"
        "3B\tHR\tBB\tSO\tBA\tWHIP\tW\tL\tS\n"
        "ALPHA.dat\t1999\tN\tW\t ALPHA       \t900\t225\t.250\t45\t9\t18\t.020\t342\t.380\t.130\t90\t180\t135\t27\t"
        "9\t.750\t200\t180\t30\t4\t20\t60\t150\t.230\t1.200\t15\t9\t0\n"
        "BROKEN.dat\t1999\tN\tW\t BROKEN      \t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t"
        "0\t0\t0\t0\t0\n");
    EXPECT_EQ(cli.stderrText(),
              errorLines("stats",
                         "Error decoding team:\nFile name:  BROKEN.dat\nin line 1, error code 4446 -- BROKEN  "
                         "    --\n\nThis error could be caused by an improper title\n line in the .dat file.\n"));
}

// File and folder names may hold tabs, line breaks and backslashes; plain text
// escapes them so that every team stays one line of tab-separated cells.
TEST(TeamsCli, PlainTextKeepsOneLinePerTeamWhateverTheNames)
{
    Cli cli;
    // The folder name holds a tab and a trailing backslash, so the Path cell must be escaped too.
    const std::string dat = cli.dir.makeDir("le\tague\\");
    const std::string names[] = {"A\tB.dat", "C\nD.dat", "E\rF.dat", "G\\H.dat"};
    for (const std::string& name : names)
        writeFileBytes(joinPath(dat, name), teamText("ALPHA", 100));
    const std::string size = std::to_string(teamText("ALPHA", 100).size());
    const std::string escapedFolder = "le\\tague\\\\";

    // Tab, line feed, carriage return and backslash become \t, \n, \r and a doubled backslash.
    CommandResult r = cli.run("teams " + shellQuote(dat));
    EXPECT_EQ(r.exitCode, 0) << cli.stderrText();
    const std::string row = "\t" + size + "\tALPHA       \tN\t1999\tW\t" + cli.dir.path() + "/" + escapedFolder + "\n";
    EXPECT_EQ(r.out, "Filename\tSize\tTeam Code\tLeague\tYear\tDiv\tPath\n"
                     "A\\tB.dat" +
                         row + "C\\nD.dat" + row + "E\\rF.dat" + row + "G\\\\H.dat" + row);

    r = cli.run("stats " + shellQuote(dat));
    EXPECT_EQ(r.exitCode, 0) << cli.stderrText();
    const std::vector<std::string> lines = splitLines(r.out);
    // A header and four rows: an escaped line break must not split a row.
    ASSERT_EQ(lines.size(), 5u) << r.out;
    for (const char* escaped : {"A\\tB.dat\t", "C\\nD.dat\t", "E\\rF.dat\t", "G\\\\H.dat\t"})
        EXPECT_NE(r.out.find(std::string("\n") + escaped + "1999\tN\tW\t"), std::string::npos) << escaped;

    // CSV keeps the bytes and quotes the cells that hold a line break.
    r = cli.run("teams --csv " + shellQuote(dat));
    EXPECT_EQ(r.exitCode, 0);
    // Only the name with a line break is quoted; the tab stays raw in an unquoted comma-separated
    // cell.
    EXPECT_NE(r.out.find("\n\"C\nD.dat\"," + size + ","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nA\tB.dat," + size + ","), std::string::npos) << r.out;
}

TEST(TeamsCli, RosterPrintsPitchersBlankLineBatters)
{
    Cli cli;
    const std::string path = joinPath(cli.dat, "ALPHA.dat");
    writeFileBytes(path, teamText("ALPHA", 100));
    const CommandResult r = cli.run("roster " + shellQuote(path));
    EXPECT_EQ(r.exitCode, 0);
    // One starter, the blank line, then nine batters.
    std::string expected = " 1 Starter            15- 9 03.45 150 200 30  1.200\n\n";
    for (int i = 0; i < 9; ++i)
        expected += "Batter             25 100 .250  15  2   .130\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(cli.stderrText(), "");
}

TEST(TeamsCli, UsageErrorsAndHelp)
{
    Cli cli;
    const CommandResult version = cli.run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "runqlx-cli " RUNQLX_VERSION "\n");
    EXPECT_EQ(cli.run("stats").exitCode, 2);
    // Status 2 covers each usage error: no folder, a folder that does not exist, an unknown option
    // and a missing roster file.
    EXPECT_EQ(cli.run("stats " + shellQuote(joinPath(cli.dir.path(), "none"))).exitCode, 2);
    EXPECT_EQ(cli.run("teams --tsv " + shellQuote(cli.dat)).exitCode, 2);
    EXPECT_EQ(cli.run("roster " + shellQuote(joinPath(cli.dat, "NONE.dat"))).exitCode, 2);
    for (const char* command : {"teams", "stats", "roster"}) {
        const CommandResult help = cli.run(std::string(command) + " --help");
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind(std::string("Usage: runqlx-cli ") + command, 0), 0u) << help.out;
    }
}

}  // namespace
}  // namespace runqlx
