// runqlx-cli schedule: a day's games as the calendar lists them, every day
// with its number of games, and the table's first and last dates.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "schedule/schedulerecords.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using runqlx::schedtest::dayRecord;

namespace {

// Runs runqlx-cli schedule on a small schedule file and checks the listing for one day, the
// listing of every day, and the messages and exit statuses for bad input. writeLeague writes two
// day records, two games on 04/01/01 and one on 04/02/01, each ended by CRLF, so every summary
// reports three games from 04/01/01 to 04/02/01.
std::string scheduleCli(const std::string& args)
{
    return std::string(RUNQLX_CLI) + " schedule " + args;
}

std::string writeLeague(const TempDir& dir)
{
    const std::string path = joinPath(dir.path(), "LEAGUE.sch");
    writeFileBytes(path, dayRecord("04/01/01", {{"HARBORS", "GULLS"}, {"MINERS", "LUMBER"}}) + "\r\n" +
                             dayRecord("04/02/01", {{"COMETS", "FOXES"}}) + "\r\n");
    return path;
}

}  // namespace

TEST(ScheduleCli, ListsADaysGames)
{
    TempDir dir;
    // The date is typed with a four-digit year though the records hold two; it picks the games of
    // 04/01/01.
    const CommandResult r = runCommand(scheduleCli(shellQuote(writeLeague(dir)) + " 04/01/2001"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Today's Games:\n"
                     "HARBORS  at\nGULLS   \n\n"
                     "MINERS   at\nLUMBER  \n\n"
                     "Games: 3\nFirst date: 04/01/01\nLast date: 04/02/01\n");
}

TEST(ScheduleCli, ListsEveryDayWithoutADate)
{
    TempDir dir;
    const CommandResult r = runCommand(scheduleCli(shellQuote(writeLeague(dir))));
    EXPECT_EQ(r.exitCode, 0);
    // One game is written "1 game", two "2 games".
    EXPECT_EQ(r.out, "04/01/01   2 games\n04/02/01   1 game\nGames: 3\nFirst date: 04/01/01\nLast date: 04/02/01\n");
}

TEST(ScheduleCli, RefusesBadInput)
{
    TempDir dir;
    const std::string league = shellQuote(writeLeague(dir));
    // 2>&1 in the argument string brings the error message into r.out; February 30 does not exist,
    // so the date is refused with status 2.
    CommandResult r = runCommand(scheduleCli(league + " 02/30/2001 2>&1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "runqlx-cli schedule: '02/30/2001' is not a valid date and time\n");

    r = runCommand(scheduleCli(shellQuote(joinPath(dir.path(), "gone.sch")) + " 2>&1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("cannot read"), std::string::npos) << r.out;

    const std::string cut = joinPath(dir.path(), "CUT.sch");
    // Only the first 420 bytes of a record are written, so the file ends inside it.
    writeFileBytes(cut, dayRecord("04/01/01", {{"HARBORS", "GULLS"}}).substr(0, 420));
    r = runCommand(scheduleCli(shellQuote(cut) + " 2>&1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("cut short"), std::string::npos) << r.out;

    // Not a schedule at all: nothing a calendar could be set up on.
    const std::string notes = joinPath(dir.path(), "NOTES.sch");
    writeFileBytes(notes, "teams to watch: GULLS, MINERS\n");
    r = runCommand(scheduleCli(shellQuote(notes) + " 2>&1"));
    // A file with no day record exits 1, not 2: the summary is still printed, with zero games.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Games: 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(notes + " holds no schedule day"), std::string::npos) << r.out;

    r = runCommand(scheduleCli("--help"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Usage: runqlx-cli schedule FILE [mm/dd/yyyy]\n", 0), 0u) << r.out;
}
