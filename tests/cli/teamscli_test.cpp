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
    std::string stderrText() const { return readFileBytes(err).value_or(""); }
};

TEST(TeamsCli, TeamsListsEveryDatFileWithCaptions)
{
    Cli cli;
    writeFileBytes(joinPath(cli.dat, "ALPHA.dat"), teamText("ALPHA, INC.", 100));
    writeFileBytes(joinPath(cli.dat, "notes.DAT"), "# notes\n");
    const std::string size = std::to_string(teamText("ALPHA, INC.", 100).size());

    CommandResult r = cli.run("teams " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);  // the whole list, and a message
    EXPECT_EQ(r.out, "Filename\tSize\tTeam Code\tLeague\tYear\tDiv\tPath\n"
                     "ALPHA.dat\t" +
                         size + "\tALPHA, INC. \tN\t1999\tW\t" + cli.dat +
                         "\n"
                         "notes.DAT\t8\t\t\t\t\t\n");
    EXPECT_EQ(cli.stderrText(),
              errorLines("teams", "Error decoding team:\nFile name:  notes.DAT\nin line 1, position 10 ----\n\nErrors "
                                  "of this type are resolved by renaming the file extension\n or removing it from the "
                                  "directory\n"));

    // CSV quotes the cells that need it.
    r = cli.run("teams --csv " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("ALPHA.dat," + size + ",\"ALPHA, INC. \",N,1999,W,"), std::string::npos) << r.out;
}

TEST(TeamsCli, StatsListsThirtyThreeCellsPerTeam)
{
    Cli cli;
    writeFileBytes(joinPath(cli.dat, "ALPHA.dat"), teamText("ALPHA", 100));
    std::string bad = teamText("BROKEN", 200);
    bad[bad.find('\n') + 1 + 44] = 'x';  // line 1, home runs
    writeFileBytes(joinPath(cli.dat, "BROKEN.dat"), bad);
    writeFileBytes(joinPath(cli.dat, "notes.dat"), "# notes\n");

    const CommandResult r = cli.run("stats " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);  // the whole list, and a message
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
    const std::string dat = cli.dir.makeDir("le\tague\\");
    const std::string names[] = {"A\tB.dat", "C\nD.dat", "E\rF.dat", "G\\H.dat"};
    for (const std::string& name : names)
        writeFileBytes(joinPath(dat, name), teamText("ALPHA", 100));
    const std::string size = std::to_string(teamText("ALPHA", 100).size());
    const std::string escapedFolder = "le\\tague\\\\";

    CommandResult r = cli.run("teams " + shellQuote(dat));
    EXPECT_EQ(r.exitCode, 0) << cli.stderrText();
    const std::string row = "\t" + size + "\tALPHA       \tN\t1999\tW\t" + cli.dir.path() + "/" + escapedFolder + "\n";
    EXPECT_EQ(r.out, "Filename\tSize\tTeam Code\tLeague\tYear\tDiv\tPath\n"
                     "A\\tB.dat" +
                         row + "C\\nD.dat" + row + "E\\rF.dat" + row + "G\\\\H.dat" + row);

    r = cli.run("stats " + shellQuote(dat));
    EXPECT_EQ(r.exitCode, 0) << cli.stderrText();
    const std::vector<std::string> lines = splitLines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    for (const char* escaped : {"A\\tB.dat\t", "C\\nD.dat\t", "E\\rF.dat\t", "G\\\\H.dat\t"})
        EXPECT_NE(r.out.find(std::string("\n") + escaped + "1999\tN\tW\t"), std::string::npos) << escaped;

    // CSV keeps the bytes and quotes the cells that hold a line break.
    r = cli.run("teams --csv " + shellQuote(dat));
    EXPECT_EQ(r.exitCode, 0);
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
    std::string expected = " 1 Starter            15- 9 03.45 150 200 30  1.200\n\n";
    for (int i = 0; i < 9; ++i)
        expected += "Batter             25 100 .250  15  2   .130\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(cli.stderrText(), "");
}

TEST(TeamsCli, UsageErrorsAndHelp)
{
    Cli cli;
    EXPECT_EQ(cli.run("stats").exitCode, 2);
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
