// runqlx-cli players: batters or pitchers of a folder as the players list
// shows them, the minimums, a refused file's message, its usage errors, and
// its CSV as a CSV reader reads it.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "teams/teamlines.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

using namespace runqlx::testing;

// Runs runqlx-cli players over a temporary folder of team files and checks its standard output,
// standard error and exit status. Cli owns the folder, a dat subfolder and a file that receives
// each run's standard error, so stderrText reports only the latest run. team builds the lines of
// one team file with the teamlines helpers; each test writes copies of it under different titles
// or with one field spoiled, and expected rows are given in full so every computed cell is pinned.
struct Cli {
    TempDir dir;
    // dat and err are built from dir, which works because dir is declared above them and so
    // constructed first.
    std::string dat = dir.makeDir("dat");
    std::string err = joinPath(dir.path(), "stderr.txt");

    CommandResult run(const std::string& args) const
    {
        return runCommand(std::string(RUNQLX_CLI) + " players " + args + " 2>" + shellQuote(err));
    }
    std::string stderrText() const { return readFileBytes(err).value_or(""); }
    void write(const std::string& name, const std::vector<std::string>& lines) const
    {
        writeFileBytes(joinPath(dat, name), joinLines(lines));
    }
};

std::vector<std::string> team(const std::string& title)
{
    // The Line column counts lines after this title: Walt Kettle is 1, Nobody, Jr. 3, the marker
    // 10, Bo Tolliver 11 and Lou Crane 12, which is why Bo Tolliver is bad[11] below.
    std::vector<std::string> lines = {title};
    lines.push_back(batterLine("Walt Kettle", {414, 135, 31, 5, 16, 30, 66, 83, 31, 1}));
    lines.push_back(batterLine("Hal Rourke", {25, 2, 0, 0, 0, 2, 2, 0, 0, 0}, '1'));  // the pitcher's slot
    lines.push_back(batterLine("Nobody, Jr.", {0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
    for (int i = 4; i <= 9; ++i)
        lines.push_back("an empty place in the lineup");  // too short to count
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Bo Tolliver", {153, 127, 22, 2, 12, 62, 92, "0471", 6, 11, 0, 34}));
    lines.push_back(pitcherLine("Lou Crane", {83, 79, 14, 1, 7, 29, 66, "0262", 2, 2, 11, 0}));
    return lines;
}

TEST(PlayersCli, BattersAndPitchersAsTheListShowsThem)
{
    Cli cli;
    cli.write("COMETS.dat", team(titleLine('A', 'W', "2001", "STARFIELD", "Starfield Comets")));
    cli.write("SHORT.dat", team("*N       E1999 SHORT"));  // no title fields
    cli.write("notes.dat", {"# not a team"});

    CommandResult r = cli.run(shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 0) << cli.stderrText();
    // Walt Kettle's rates match cutting, not rounding, to three places: HRP 16/414 = .0386 shows
    // .038, TB 135 + 31 + 2×5 + 3×16 = 224, SLG 224/414 = .541, ISO 89/414 = .2149 shows .214.
    // Nobody, Jr. has no at bats, so his rate cells are empty; notes.dat gives no row and no
    // message.
    EXPECT_EQ(r.out, "File\tTeam\tLg\tDiv\tYear\tLine\tName\tAB\tH\t2B\t3B\tHR\tBB\tSO\tRBI\tSB\tCS\tBA\tHRP\tTB\tSLG\t"
                     "ISO\tSBP\n"
                     "COMETS.dat\tSTARFIELD\tA\tW\t2001\t1\tWalt Kettle\t414\t135\t31\t5\t16\t30\t66\t83\t31\t1\t"
                     ".326\t.038\t224\t.541\t.214\t.968\n"
                     "COMETS.dat\tSTARFIELD\tA\tW\t2001\t3\tNobody, Jr.\t0\t0\t0\t0\t0\t3\t0\t0\t0\t0\t\t\t0\t\t\t\n"
                     "SHORT.dat\t\t\t\t\t1\tWalt Kettle\t414\t135\t31\t5\t16\t30\t66\t83\t31\t1\t"
                     ".326\t.038\t224\t.541\t.214\t.968\n"
                     "SHORT.dat\t\t\t\t\t3\tNobody, Jr.\t0\t0\t0\t0\t0\t3\t0\t0\t0\t0\t\t\t0\t\t\t\n");
    EXPECT_EQ(cli.stderrText(), "");

    // --min-ip 100 keeps Bo Tolliver at 153 innings and drops Lou Crane at 83; WHIP 1.235 is (127
    // hits + 62 walks) / 153.
    r = cli.run("--pitchers --min-ip 100 " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "File\tTeam\tLg\tDiv\tYear\tLine\tName\tIP\tH\t2B\t3B\tHR\tBB\tSO\tW\tL\tS\tGS\tERA\tBA\tWHIP\n"
                     "COMETS.dat\tSTARFIELD\tA\tW\t2001\t11\tBo Tolliver\t153\t127\t22\t2\t12\t62\t92\t6\t11\t0\t34\t"
                     "04.71\t.216\t1.235\n"
                     "SHORT.dat\t\t\t\t\t11\tBo Tolliver\t153\t127\t22\t2\t12\t62\t92\t6\t11\t0\t34\t04.71\t.216\t"
                     "1.235\n");

    // Options may come in either order; --min-ab 1 drops Nobody, Jr., who has no at bats.
    r = cli.run("--min-ab 1 --batters " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("Nobody"), std::string::npos);
    EXPECT_NE(r.out.find("Walt Kettle"), std::string::npos);
}

TEST(PlayersCli, ARefusedFileIsToldAndGivesNoRows)
{
    Cli cli;
    cli.write("A.dat", team(titleLine('A', 'W', "2001", "ALPHA")));
    auto bad = team(titleLine('A', 'W', "2001", "BROKEN"));
    // bad[11] is Bo Tolliver's line, so the batters decode and the failure comes later, yet the
    // file still yields no row.
    put(bad[11], 46, "x");  // a pitcher's home runs, after the batters were read
    cli.write("B.dat", bad);
    const CommandResult r = cli.run("--pitchers " + shellQuote(cli.dat));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.find("B.dat"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("A.dat\tALPHA\tA\tW\t2001\t12\tLou Crane"), std::string::npos) << r.out;
    // As the statistics list tells it, each line after the command's name.
    EXPECT_EQ(cli.stderrText(), "runqlx-cli players: Error decoding team:\nrunqlx-cli players: File name:  B.dat\n"
                                "runqlx-cli players: in line 11, error code 4446 -- BROKEN      --\n"
                                "runqlx-cli players:\nrunqlx-cli players: This error could be caused by an improper "
                                "title\nrunqlx-cli players:  line in the .dat file.\n");
}

TEST(PlayersCli, UsageErrorsNameTheCommand)
{
    Cli cli;
    const std::string dat = shellQuote(cli.dat);
    // Each case must exit 2 with nothing on standard output. Option errors come before the folder
    // check: a bare --min-ab is reported as needing a number, and --min-ip and --min-ab are
    // refused according to whether --pitchers is given.
    const struct {
        std::string args;
        std::string first;
    } cases[] = {
        {"", "runqlx-cli players: no folder given"},
        {"--csv", "runqlx-cli players: no folder given"},
        {dat + " " + dat, "runqlx-cli players: one folder only"},
        {"--tsv " + dat, "runqlx-cli players: unknown option '--tsv'"},
        {"--batters --pitchers " + dat, "runqlx-cli players: --batters and --pitchers together"},
        {"--min-ab", "runqlx-cli players: --min-ab needs a number after it"},
        {"--min-ab many " + dat, "runqlx-cli players: --min-ab wants a number of 0 or more, not 'many'"},
        {"--min-ip -3 --pitchers " + dat, "runqlx-cli players: --min-ip wants a number of 0 or more, not '-3'"},
        {"--min-ip 50 " + dat, "runqlx-cli players: --min-ip counts the innings of pitchers: give it with --pitchers"},
        {"--pitchers --min-ab 50 " + dat,
         "runqlx-cli players: --min-ab counts the at bats of batters: give it without --pitchers"},
        {shellQuote(joinPath(cli.dir.path(), "gone")),
         "runqlx-cli players: cannot read folder " + joinPath(cli.dir.path(), "gone") + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        const CommandResult r = cli.run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        const std::string err = cli.stderrText();
        EXPECT_EQ(err.substr(0, err.find('\n')), c.first) << c.args;
        // Every line of it names the command.
        for (const std::string& line : splitLines(err))
            EXPECT_TRUE(line.empty() || line.rfind("runqlx-cli players:", 0) == 0) << line;
    }
}

TEST(PlayersCli, CsvReadsBackInAReader)
{
    if (runCommand("command -v python3 >/dev/null").exitCode != 0)
        GTEST_SKIP() << "python3 is not installed";
    Cli cli;
    // The team code holds a comma and double quotes, and Nobody, Jr. a comma, so the CSV must
    // quote these cells for the reader to give them back intact.
    cli.write("COMETS.dat", team(titleLine('A', 'W', "2001", "STAR, \"THE\"")));
    const std::string csv = joinPath(cli.dir.path(), "players.csv");
    // This redirection comes before the 2> that run appends, so the CSV lands in the file and
    // errors in err.
    const CommandResult r = cli.run("--csv " + shellQuote(cli.dat) + " >" + shellQuote(csv));
    ASSERT_EQ(r.exitCode, 0);
    // Each row as the reader gives it back: its number of cells, the team and the name.
    const std::string script = "import csv,sys\n"
                               "for row in csv.reader(open(sys.argv[1], newline='')):\n"
                               "    print(len(row), row[1], row[6], sep='|')\n";
    const CommandResult read = runCommand("python3 -c " + shellQuote(script) + " " + shellQuote(csv));
    // 23 is the number of columns the header names, File through SBP, and each row must keep that
    // count.
    EXPECT_EQ(read.out, "23|Team|Name\n23|STAR, \"THE\"|Walt Kettle\n23|STAR, \"THE\"|Nobody, Jr.\n");
}

}  // namespace
}  // namespace runqlx
