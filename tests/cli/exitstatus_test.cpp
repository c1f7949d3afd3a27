// runqlx-cli exit statuses, the same for every command: 0 when all went well,
// 1 when the command ran but some input had errors (told on standard error),
// 2 for wrong usage or a missing or unreadable input (told with the reason).
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "schedule/schedulerecords.h"
#include "teams/teamlines.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

namespace runqlx {
namespace {

constexpr const char* kExitStatusText =
    "Exit status: 0 when all went well; 1 when the command ran but some input had errors\n"
    "(reported on standard error); 2 for wrong usage, or a missing or unreadable input.\n"
    "Every line written to standard error begins with \"runqlx-cli COMMAND:\". A named pipe\n"
    "or a device given as an input file is refused (exit 2) rather than waited on.\n";

// Runs runqlx-cli with standard error kept apart from standard output.
struct Cli {
    TempDir dir;
    std::string errFile = joinPath(dir.path(), "stderr.txt");

    CommandResult run(const std::string& args) const
    {
        return runCommand(shellQuote(RUNQLX_CLI) + " " + args + " 2>" + shellQuote(errFile));
    }
    std::string err() const { return readFileBytes(errFile).value_or(""); }
};

TEST(CliExitStatus, EveryHelpStatesTheConvention)
{
    Cli cli;
    CommandResult r = cli.run("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find(kExitStatusText), std::string::npos) << r.out;

    r = cli.run("");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(cli.err().find(kExitStatusText), std::string::npos) << cli.err();

    for (const char* command : {"settings", "ini", "teams", "stats", "roster", "players", "cmdline", "schedule"}) {
        r = cli.run(std::string(command) + " --help");
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_NE(r.out.find(kExitStatusText), std::string::npos) << command << "\n" << r.out;
    }
    // The plain-text escapes of the lists are told where they apply.
    for (const char* command : {"teams", "stats", "players"})
        EXPECT_NE(cli.run(std::string(command) + " --help").out.find("\\\\, \\t, \\n or \\r"), std::string::npos)
            << command;
}

// Inputs that fail for any user, root included: a folder where a file is
// expected fails its read with "Is a directory", a path through a plain file
// fails with "Not a directory".
TEST(CliExitStatus, MissingOrUnreadableInputIsTwoWithTheReason)
{
    Cli cli;
    const std::string base = cli.dir.path();
    const std::string gone = joinPath(base, "gone");
    const std::string folder = cli.dir.makeDir("folder.dat");
    const std::string plain = joinPath(base, "plain.txt");
    writeFileBytes(plain, "plain text\n");
    const std::string notTeam = joinPath(base, "NOTES.dat");
    writeFileBytes(notTeam, "# notes, not a team\n");
    const std::string badIniHome = cli.dir.makeDir("badini");
    cli.dir.makeDir("badini/dizaze.ini");
    const std::string schedule = joinPath(base, "LEAGUE.sch");
    writeFileBytes(schedule, schedtest::dayRecord("04/01/01", {{"HARBORS", "GULLS"}}) + "\r\n");

    struct Case {
        std::string args;
        std::string message;  // part of what standard error says
    };
    const std::string badIni = joinPath(badIniHome, "dizaze.ini");
    const Case cases[] = {
        {"teams " + shellQuote(gone), "cannot read folder " + gone + ": No such file or directory"},
        {"stats " + shellQuote(plain), "cannot read folder " + plain + ": Not a directory"},
        {"teams", "Usage: runqlx-cli teams DIR [--csv]"},
        {"players " + shellQuote(plain), "players: cannot read folder " + plain + ": Not a directory"},
        {"roster " + shellQuote(gone), "cannot read " + gone + ": No such file or directory"},
        {"roster " + shellQuote(folder), "cannot read " + folder + ": Is a directory"},
        {"roster " + shellQuote(notTeam), notTeam + ": not a team file"},
        {"ini get " + shellQuote(gone) + " Options Key", "cannot read " + gone + ": No such file or directory"},
        {"ini get " + shellQuote(folder) + " Options Key", "cannot read " + folder + ": Is a directory"},
        {"ini set " + shellQuote(folder) + " Options Key 1", "Unable to write to " + folder},
        {"ini set " + shellQuote(joinPath(plain, "x.ini")) + " Options Key 1",
         "Unable to write to " + joinPath(plain, "x.ini")},
        {"ini frob", "Usage: runqlx-cli ini get"},
        {"settings --home " + shellQuote(gone), "no such folder: " + gone},
        {"settings --home " + shellQuote(badIniHome), "cannot read " + badIni + ": Is a directory"},
        {"cmdline --home " + shellQuote(gone), "no such folder: " + gone},
        {"cmdline --home " + shellQuote(badIniHome), "cannot read " + badIni + ": Is a directory"},
        {"schedule " + shellQuote(gone), "cannot read " + gone + ": No such file or directory"},
        {"schedule " + shellQuote(folder), "cannot read " + folder + ": Is a directory"},
        {"schedule " + shellQuote(schedule) + " someday", "'someday' is not a valid date and time"},
        {"schedule " + shellQuote(schedule) + " 02/30/2001", "'02/30/2001' is not a valid date and time"},
        {"nosuchcommand", "unknown command 'nosuchcommand'"},
    };
    for (const Case& c : cases) {
        const CommandResult r = cli.run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(cli.err().find(c.message), std::string::npos) << c.args << "\n" << cli.err();
    }
    EXPECT_TRUE(directoryExists(folder));
    EXPECT_EQ(readFileBytes(plain).value_or(""), "plain text\n");
}

// The command ran to its end; what it printed is complete, but part of the
// input had errors, each told on standard error.
TEST(CliExitStatus, InputErrorsAreOneWithTheWholeResult)
{
    using namespace runqlx::testing;
    Cli cli;
    const std::string dat = cli.dir.makeDir("dat");

    // A team whose first batter line stops short of its RBI.
    std::vector<std::string> lines = splitLines(simpleTeamText('N', 'W', "1999", "SHORT", 100));
    lines[1].resize(40);
    const std::string shortTeam = joinPath(dat, "SHORT.dat");
    writeFileBytes(shortTeam, joinLines(lines));
    CommandResult r = cli.run("roster " + shellQuote(shortTeam));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Starter"), std::string::npos) << r.out;
    const std::string told = errorLines("roster", "Error decoding team:\nFile name:  " + shortTeam + "\nin line 0");
    EXPECT_NE(cli.err().find(told.substr(0, told.size() - 1)), std::string::npos) << cli.err();

    const std::string ini = joinPath(dat, "season.ssn");
    writeFileBytes(ini, "[Options]\nOption Type=Sch\n");
    r = cli.run("ini get " + shellQuote(ini) + " Options Missing");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(cli.err(), "runqlx-cli ini: no key 'Missing' in section 'Options' of " + ini + "\n");

    // More games than the table holds: the games read are listed.
    std::string days;
    for (int d = 1; d <= 367; ++d)
        days += schedtest::fullDay("04/01/01") + "\r\n";
    const std::string big = joinPath(dat, "BIG.sch");
    writeFileBytes(big, days);
    r = cli.run("schedule " + shellQuote(big));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Games: 5500\n"), std::string::npos) << r.out;
    EXPECT_NE(cli.err().find("holds more than 5500 games"), std::string::npos) << cli.err();

    // cmdline tells the rosters' messages when "Show Detailed Error Messages" is set.
    const std::string home = cli.dir.makeDir("home");
    for (const auto& [detailed, code] : {std::pair{"1", 1}, std::pair{"0", 0}}) {
        writeFileBytes(joinPath(home, "dizaze.ini"),
                       "[Location]\nDAT Directory=" + dat +
                           "\n[Options]\nOption Type=Team\n"
                           "Show Detailed Error Messages=" +
                           detailed + "\n[Team Options]\nUse Visiting Team=1\nVisiting Team=SHORT\n");
        r = cli.run("cmdline --home " + shellQuote(home));
        EXPECT_EQ(r.exitCode, code) << detailed << cli.err();
        EXPECT_NE(r.out.find("/v:SHORT"), std::string::npos) << r.out;
        EXPECT_EQ(cli.err().find("Error decoding team:") != std::string::npos, code == 1) << cli.err();
    }
}

TEST(CliExitStatus, AHomeWithoutDizazeIniGivesTheDefaults)
{
    Cli cli;
    const std::string home = cli.dir.makeDir("home");
    CommandResult r = cli.run("settings --home " + shellQuote(home));
    EXPECT_EQ(r.exitCode, 0) << cli.err();
    EXPECT_EQ(cli.err(), "");
    EXPECT_NE(r.out.find("Options.QLXVersion=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Options.OptionType=Team\n"), std::string::npos) << r.out;

    r = cli.run("cmdline --home " + shellQuote(home));
    EXPECT_EQ(r.exitCode, 0) << cli.err();
    EXPECT_EQ(r.out.rfind("diamond", 0), 0u) << r.out;
    EXPECT_FALSE(fileExists(joinPath(home, "dizaze.ini")));
}

}  // namespace
}  // namespace runqlx
