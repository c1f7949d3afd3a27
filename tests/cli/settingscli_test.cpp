// runqlx-cli settings and ini: scripts see the options as the program loads them
// and edit profile files with the program's own rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Runs runqlx-cli settings and ini against profile files written into temporary folders. settings
// --home reads dizaze.ini from the given folder and prints one Group.Field=value line per option,
// so tests look for single lines by search. ini get and set read and write one key of any such
// file, and the tests check its bytes, owner, mode and links afterwards. Tests needing root or
// setpriv skip themselves when those are missing.
std::string cli(const std::string& args)
{
    return std::string(RUNQLX_CLI) + " " + args;
}

TEST(SettingsCli, PrintsEveryFieldAsTheLoadYieldsIt)
{
    TempDir home;
    const std::string dat = home.makeDir("dat");
    // HARBORS.dat lets the lowercase Visiting Team=harbors match a file and print as HARBORS,
    // while Home Team=gone matches none and prints empty.
    writeFileBytes(joinPath(dat, "HARBORS.dat"), "*A       E2001 HARBOR CITY  Harbors\n");
    writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                   "[Location]\nDAT Directory=" + dat +
                       "\n[Options]\nQLX Version=2\n[Team Options]\nVisiting Team=harbors\nHome Team=gone\n"
                       "Use Auto Manage Home=$2\n");
    const CommandResult r = runCommand(cli("settings --home " + shellQuote(home.path())));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Fields absent from the file, such as NumberOfGames, VisitingTeamRotation and DelayFactor,
    // show the loaded values 1, 3 and 0; the value written as $2 comes out as 2.
    for (const std::string& line :
         {"Location.HomeDirectory=" + home.path(), "Location.DATDirectory=" + dat, std::string("Options.QLXVersion=2"),
          std::string("Options.OptionType=Team"), std::string("TeamOptions.VisitingTeam=HARBORS"),
          std::string("TeamOptions.HomeTeam="), std::string("TeamOptions.NumberOfGames=1"),
          std::string("TeamOptions.VisitingTeamRotation=3"), std::string("TeamOptions.UseAutoManageHome=2"),
          std::string("MiscOptions.DelayFactor=0"), std::string("StatFileOptions.CommandFileName=")})
        EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.rfind("Location.HomeDirectory=", 0), 0u) << "one Group.Field=value line each, in table order";
}

// runqlx-cli shows what the options dialog shows: the same form opened the
// same way, so an N/Y/C value keeps to what the saved engine takes (3.6
// stops at "Y"), and a DAT folder that cannot be listed keeps every name.
TEST(SettingsCli, ShowsWhatTheOptionsDialogShows)
{
    TempDir home;
    writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                   "[Location]\nDAT Directory=" + joinPath(home.path(), "unmounted") +
                       "\n[Options]\nQLX Version=1\n[Team Options]\nUse Auto Manage Visitor=2\n"
                       "Visiting Team=COMETS\nVisiting Pitcher=2\n");
    const CommandResult r = runCommand(cli("settings --home " + shellQuote(home.path())));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // With QLX Version=1, Use Auto Manage Visitor=2 comes out as 1, while team and pitcher stay as
    // written since the DAT folder cannot be listed to check them.
    for (const char* line : {"TeamOptions.UseAutoManageVisitor=1\n", "TeamOptions.VisitingTeam=COMETS\n",
                             "TeamOptions.VisitingPitcher=2\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST(SettingsCli, AppliesPitcherPositionsToTheRostersOfTheChosenTeams)
{
    TempDir home;
    const std::string dat = home.makeDir("league");
    // Real rosters are copied in so the pitcher numbers are checked against actual teams.
    for (const char* team : {"HARBORS.dat", "MINERS.dat"})
        writeFileBytes(joinPath(dat, team), *readFileBytes(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team));
    struct Case {
        const char* pitchers;  // Team Options keys for the two starters
        const char* visiting;
        const char* home;
    };
    // An absent Visiting Pitcher gives 0 and Home Pitcher 3 is kept; 99 becomes -1, while -1 and 0
    // are kept as written.
    for (const Case& c : {Case{"Home Pitcher=3\n", "0", "3"},  // absent: the first pitcher
                          Case{"Visiting Pitcher=1\nHome Pitcher=99\n", "1", "-1"},
                          Case{"Visiting Pitcher=-1\nHome Pitcher=0\n", "-1", "0"}}) {
        // dizaze.ini is rewritten for each case, so no case sees another's keys.
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\nDAT Directory=" + dat +
                           "\n[Team Options]\nVisiting Team=harbors\nHome Team=MINERS\n" + c.pitchers);
        const CommandResult r = runCommand(cli("settings --home " + shellQuote(home.path())));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find(std::string("TeamOptions.VisitingPitcher=") + c.visiting + "\n"), std::string::npos)
            << c.pitchers << r.out;
        EXPECT_NE(r.out.find(std::string("TeamOptions.HomePitcher=") + c.home + "\n"), std::string::npos)
            << c.pitchers << r.out;
    }
}

TEST(IniCli, GetAndSetFollowTheProfileRules)
{
    TempDir dir;
    const std::string file = joinPath(dir.path(), "season.ssn");
    writeFileBytes(file, "; mine\r\n[Options]\r\nOption Type=Sch\r\n");
    const std::string q = shellQuote(file);

    // Section and key match regardless of case: "options" and 'OPTION TYPE' find Option Type.
    CommandResult r = runCommand(cli("ini get " + q + " options 'OPTION TYPE'"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Sch\n");

    r = runCommand(cli("ini set " + q + " Options 'QLX Version' 3"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // A new key goes at the end of its section with the file's CRLF line ends, and the comment
    // line stays.
    EXPECT_EQ(*readFileBytes(file), "; mine\r\n[Options]\r\nOption Type=Sch\r\nQLX Version=3\r\n");

    // A missing key gives status 1, apart from the 2 of a failed write.
    r = runCommand(cli("ini get " + q + " Options Missing 2>&1"));
    EXPECT_EQ(r.exitCode, 1);

    ::chmod(file.c_str(), 0444);
    // The file was just made read-only, so the set must exit 2 with the system's reason on its own
    // line.
    r = runCommand(cli("ini set " + q + " Options 'QLX Version' 1 2>&1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, errorLines("ini", "Unable to write to " + file + "\nPermission denied\n"));

    r = runCommand(cli("ini --help"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Usage: runqlx-cli ini"), std::string::npos);
}

// A write keeps the file's owner, group and mode, and its hard links: root
// setting a key in a user's dizaze.ini leaves it the user's, readable by them.
TEST(SettingsCli, IniSetKeepsTheFilesOwnerModeAndLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can stage a file of another owner";
    TempDir home;
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    writeFileBytes(ini, "[Options]\r\nQLX Version=1\r\n");
    // A user, group and mode other than root's and the default, so a change in any of them after
    // the write shows.
    ASSERT_EQ(::chown(ini.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    const std::string second = joinPath(home.path(), "league.ini");
    // A second hard link: both names must show the new text and the link count stay 2, so the
    // write goes into the one file both names share.
    ASSERT_EQ(::link(ini.c_str(), second.c_str()), 0);
    const CommandResult r = runCommand(cli("ini set " + shellQuote(ini) + " Options 'QLX Version' 3 2>&1"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_nlink, 2u) << "both names still name one file";
    EXPECT_EQ(*readFileBytes(ini), "[Options]\r\nQLX Version=3\r\n");
    EXPECT_EQ(*readFileBytes(second), "[Options]\r\nQLX Version=3\r\n");
    // No temporary or backup file may remain in the folder.
    EXPECT_EQ(folderEntries(home.path()), (std::vector<std::string>{"dizaze.ini", "league.ini"}));
}

// A user who cannot keep the file's group (not one of theirs) is refused,
// with the reason, and the file stays as it was.
TEST(SettingsCli, AWriteThatCannotKeepTheGroupIsRefusedWithTheReason)
{
    if (::geteuid() != 0 || asOrdinaryUser("true").empty())
        GTEST_SKIP() << "needs root to stage the file, and setpriv";
    TempDir home;
    ::chmod(home.path().c_str(), 0777);
    // The folder was opened to every user just above; the final check shows the refused write
    // leaves no file behind there.
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    writeFileBytes(ini, "[Options]\r\nQLX Version=1\r\n");
    // The file's group is root's, so the ordinary user's write cannot keep it and must be refused.
    ASSERT_EQ(::chown(ini.c_str(), 65534, 0), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0664), 0);
    const CommandResult r =
        runCommand(asOrdinaryUser(cli("ini set " + shellQuote(ini) + " Options 'QLX Version' 3 2>&1")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, errorLines("ini", "Unable to write to " + ini + "\nOperation not permitted\n"));
    EXPECT_EQ(*readFileBytes(ini), "[Options]\r\nQLX Version=1\r\n");
    EXPECT_EQ(folderEntries(home.path()), std::vector<std::string>{"dizaze.ini"});
}

TEST(SettingsCli, AMissingOrWrongHomeIsToldAsSuch)
{
    TempDir home;
    const std::string file = joinPath(home.path(), "plain");
    writeFileBytes(file, "x");
    // Each case exits 2 with only this message: a bare --home, a plain file, and a path that does
    // not exist.
    const std::pair<std::string, std::string> cases[] = {
        {"settings --home", "runqlx-cli settings: --home needs a folder after it\n"},
        {"settings --home " + shellQuote(file), "runqlx-cli settings: not a folder: " + file + "\n"},
        {"settings --home " + shellQuote(joinPath(home.path(), "gone")),
         "runqlx-cli settings: no such folder: " + joinPath(home.path(), "gone") + "\n"},
    };
    for (const auto& [args, message] : cases) {
        const CommandResult r = runCommand(cli(args + " 2>&1"));
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.out, message) << args;
    }
}

// dizaze.ini that another user cannot read: told, with the reason.
TEST(SettingsCli, ASettingsFileThatCannotBeReadIsToldWithTheReason)
{
    TempDir home;
    // dizaze.ini is made a symlink to its own name, so opening it loops; both reading and writing
    // report "Too many levels of symbolic links".
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    ::symlink("dizaze.ini", ini.c_str());
    CommandResult r = runCommand(cli("settings --home " + shellQuote(home.path()) + " 2>&1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("Too many levels of symbolic links"), std::string::npos) << r.out;
    r = runCommand(cli("ini set " + shellQuote(ini) + " Options 'QLX Version' 3 2>&1"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, errorLines("ini", "Unable to write to " + ini + "\nToo many levels of symbolic links\n"));
}

}  // namespace
