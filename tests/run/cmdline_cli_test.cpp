// runqlx-cli cmdline: the command "Run QLX" would start after the options
// dialog was opened for the saved option type and closed at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/blankfreepath.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

class CmdlineCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dat_ = home_.makeDir("league");
        for (const char* team : {"HARBORS.dat", "MINERS.dat"})
            std::filesystem::copy_file(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team, joinPath(dat_, team));
        writeFileBytes(joinPath(dat_, "LEAGUE.SCH"), "");
        writeFileBytes(joinPath(dat_, "PLAYOFF.ser"), "");
    }

    // dizaze.ini: the home and DAT folders, then `rest`.
    void ini(const std::string& rest)
    {
        writeFileBytes(joinPath(home_.path(), "dizaze.ini"),
                       "[Location]\r\nHome Directory=" + home_.path() + "\r\nDAT Directory=" + dat_ + "\r\n" + rest);
    }

    CommandResult cmdline(const std::string& env = "")
    {
        return runCommand(env + " " + shellQuote(RUNQLX_CLI) + " cmdline --home " + shellQuote(home_.path()) + " 2>&1");
    }

    std::vector<std::string> homeEntries() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home_.path()))
            out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir home_;
    std::string dat_;
};

// A saved team run; `options` and `team` are added to their sections (a key
// given twice counts with its first value).
std::string teamRun(const std::string& options = "", const std::string& team = "")
{
    return "[Options]\r\n" + options + "Option Type=Team\r\n[Team Options]\r\n" + team +
           "Use Visiting Team=1\r\nVisiting Team=harbors\r\nUse Games=1\r\nNumber Of Games=1\r\n"
           "Use Home Team=1\r\nHome Team=MINERS\r\nUse DH=1\r\nVisiting Pitcher=0\r\nHome Pitcher=3\r\n"
           "[Misc Options]\r\nUse Sound Effects=1\r\nUse Delay Factor=1\r\nDelay Factor=3\r\n";
}

// A message as runqlx-cli cmdline tells it: each line after its command's name.
std::string told(const std::string& message)
{
    std::string out;
    std::size_t from = 0;
    while (from < message.size()) {
        const std::size_t end = message.find('\n', from);
        const std::size_t next = end == std::string::npos ? message.size() : end + 1;
        out += "runqlx-cli cmdline: " + message.substr(from, next - from);
        from = next;
    }
    return out;
}

TEST_F(CmdlineCli, TeamRunWithStartersChosenByTheirSavedPositions)
{
    ini(teamRun());
    const CommandResult r = cmdline();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "diamond /p:" + dat_ + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /vp:1 /hp:4 /s:y /del:3\n");
}

// What the window refuses (at "OK" or "Run QLX"), runqlx-cli refuses with
// the same message (each line after its command's name) and exit 1, printing
// no line. A file the line names that is not there is told after the line.
TEST_F(CmdlineCli, RefusesWhatTheWindowRefuses)
{
    std::string deep = home_.path();
    while (deep.size() <= 246)
        deep = joinPath(deep, std::string(40, 'd'));
    std::filesystem::create_directories(deep);
    const struct {
        std::string statFiles;
        std::string message;
    } refusals[] = {
        {"Use Command File=1\r\nCommand File Name=\r\n",
         "The command file has no name.\nGive \"Use Command File\" a name of one to eight characters, or clear it.\n"},
        {"Use Stats File=1\r\nStats File=MY STAT\r\n",
         "The value \"MY STAT\" of \"Statistics File\" holds a blank, which the engine's command line cannot carry "
         "as one word.\nChoose a value without blanks in the options; nothing was built for the engine.\n"},
        {"Use Stats File Path=1\r\nStats File Path=" + deep + "\r\n",
         "The statistic file folder " + deep + " is longer than the engine takes: " + std::to_string(deep.size()) +
             " characters as the engine would get it, at most 246.\nChoose a folder with a shorter path; the engine "
             "was not started.\n"},
    };
    for (const auto& r : refusals) {
        ini(teamRun() + "[Stat File Options]\r\n" + r.statFiles);
        const CommandResult c = cmdline();
        EXPECT_EQ(c.exitCode, 1) << c.out;
        EXPECT_EQ(c.out, told(r.message));
    }
    ini(teamRun());
    std::filesystem::remove(joinPath(dat_, "MINERS.dat"));
    const CommandResult c = cmdline();
    EXPECT_EQ(c.exitCode, 1);
    EXPECT_EQ(c.out,
              "diamond /p:" + dat_ + "/ /v:HARBORS /h: /n:1 /dh:y /vp:1 /s:y /del:3\n" +
                  told("No home team is chosen (\" /h:\" with nothing after it).\nChoose one in Team Options, or "
                       "clear \"Home\"; the engine was not started.\n"));
}

TEST_F(CmdlineCli, EngineFollowsTheSavedVersion)
{
    const std::pair<const char*, const char*> versions[] = {
        {"", "diamond"},
        {"QLX Version=1\r\n", "diamond"},
        {"QLX Version=0\r\n", "diamv40"},
        {"QLX Version=2\r\n", "diamv45"},
        {"QLX Version=3\r\n", "diamv46"},
        {"QLX Version=7\r\n", "diamond"},
    };
    for (const auto& [key, engine] : versions) {
        ini(std::string("[Options]\r\n") + key + "Option Type=Sch\r\n");
        const CommandResult r = cmdline();
        EXPECT_EQ(r.out, std::string(engine) + " /p:" + dat_ + "/ /s:n\n") << key;
    }
    // Version 4.0 takes the batting-order switches.
    ini(teamRun("QLX Version=0\r\n", "Use Adjust Batting Order Home=2\r\n"));
    EXPECT_EQ(cmdline().out,
              "diamv40 /p:" + dat_ + "/ /v:HARBORS /h:MINERS /n:1 /hbo:C /dh:y /vp:1 /hp:4 /s:y /del:3\n");
}

TEST_F(CmdlineCli, PositionOutsideTheListSelectsNoPitcher)
{
    ini(teamRun("", "Home Pitcher=9\r\nVisiting Pitcher=-1\r\n"));
    EXPECT_EQ(cmdline().out, "diamond /p:" + dat_ + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /s:y /del:3\n");
}

TEST_F(CmdlineCli, ScheduleRunLooksTheFilesUpInTheDatFolder)
{
    ini("[Options]\r\nOption Type=Sch\r\n[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=league.sch\r\n"
        "DH Never=1\r\nPause After Each Game=1\r\n");
    EXPECT_EQ(cmdline().out, "diamond /p:" + dat_ + "/ /sch:LEAGUE.SCH /dh:n /pg /s:n\n");
    // Both files saved as used: as in the dialog, "Use Series File", loaded
    // after "Use Schedule File", clears it; a series name not in the folder is
    // dropped, and the line that names no series file is told as "Run QLX"
    // refuses it.
    ini("[Options]\r\nOption Type=Sch\r\n[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=league.sch\r\n"
        "Use Series File=1\r\nSeries File=nosuch.ser\r\nDH Never=1\r\nPause After Each Game=1\r\n");
    const CommandResult r = cmdline();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "diamond /p:" + dat_ + "/ /ser: /pg /s:n\n" +
                         told("No series file is chosen (\" /ser:\" with nothing after it).\nChoose one in Schedule "
                              "Options, or clear \"Series File\"; the engine was not started.\n"));
}

TEST_F(CmdlineCli, CommandFileLineThenTheCommandAndNothingWritten)
{
    ini(teamRun() + "[Stat File Options]\r\nUse Command File=1\r\nCommand File Name=RUN1\r\n");
    const auto before = homeEntries();
    const std::string iniBytes = readFileBytes(joinPath(home_.path(), "dizaze.ini")).value_or("");
    EXPECT_EQ(cmdline().out, " /p:" + dat_ +
                                 "/ /v:HARBORS /h:MINERS /n:1 /dh:y /vp:1 /hp:4 /s:y /del:3\n"
                                 "diamond /cmd:RUN1\n");
    EXPECT_EQ(homeEntries(), before);
    EXPECT_EQ(readFileBytes(joinPath(home_.path(), "dizaze.ini")).value_or(""), iniBytes);
}

TEST_F(CmdlineCli, StatsFolderWithABlankIsShownInItsBlankFreeFormWithoutMakingTheLink)
{
    const std::string stats = home_.makeDir("my stats");
    TempDir data;
    ini("[Options]\r\nOption Type=Sch\r\n[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" + stats +
        "\r\nUse Stats File=1\r\nStats File=SEASON\r\n");
    const CommandResult r = cmdline("XDG_DATA_HOME=" + shellQuote(data.path()));
    const std::string prefix = "diamond /p:" + dat_ + "/ /s:n /pw:" + data.path() + "/runqlx/links/my_stats-";
    EXPECT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 12), " /st:SEASON\n") << r.out;
    EXPECT_FALSE(directoryExists(joinPath(data.path(), "runqlx")));
}

TEST_F(CmdlineCli, AsReceivedShowsWhatTheEngineReadsNativeOrThroughWine)
{
    const std::string stats = home_.makeDir("stats");
    ini("[Options]\r\nOption Type=Sch\r\nQLX Version=3\r\n[Stat File Options]\r\nUse Stats File Path=1\r\n"
        "Stats File Path=" +
        stats + "\r\nUse Stats File=1\r\nStats File=SEASON\r\n");
    const std::string asReceived =
        shellQuote(RUNQLX_CLI) + " cmdline --as-received --home " + shellQuote(home_.path()) + " 2>&1";
    // No engine at all: told, exit 1.
    TempDir bin, prefix;
    const std::string env = "PATH=" + shellQuote(bin.path()) + " WINEPREFIX=" + shellQuote(prefix.path()) + " ";
    CommandResult r = runCommand(env + asReceived);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Could not find or start the QLX engine \"diamv46\""), std::string::npos) << r.out;

    // A native engine gets its words.
    writeFileBytes(joinPath(home_.path(), "diamv46"), "#!/bin/sh\n");
    std::filesystem::permissions(joinPath(home_.path(), "diamv46"), std::filesystem::perms::owner_all);
    r = runCommand(env + asReceived);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, joinPath(home_.path(), "diamv46") + " /p:" + dat_ + "/ /s:n /pw:" + stats + " /st:SEASON\n");

    // A Windows engine through wine reads one Windows command line, its
    // folders through the prefix's drives (a new prefix: Z: is the root).
    std::filesystem::remove(joinPath(home_.path(), "diamv46"));
    writeFileBytes(joinPath(home_.path(), "DIAMV46.EXE"), "MZ");
    writeFileBytes(joinPath(bin.path(), "wine"), "#!/bin/sh\n");
    std::filesystem::permissions(joinPath(bin.path(), "wine"), std::filesystem::perms::owner_all);
    auto windows = [](std::string path) {
        for (auto& c : path)
            if (c == '/')
                c = '\\';
        return "Z:" + path;
    };
    r = runCommand(env + asReceived);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "Through wine: \"" + windows(joinPath(home_.path(), "DIAMV46.EXE")) + "\" /p:" + windows(dat_) +
                         "\\ /s:n /pw:" + windows(stats) + " /st:SEASON\n");
}

TEST_F(CmdlineCli, AsReceivedGivesTheBytesAWindowsEngineReads)
{
    // A home named in another script, a schedule named with accents, a
    // command file: the engine reads its command line and its command file
    // in code page 1252, and names its program and folders in plain ASCII.
    const std::string home = home_.makeDir("\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA liga");
    const std::string dat = home_.makeDir("\xC5\x81\xC3\xB3"
                                          "d\xC5\xBA liga/league");
    writeFileBytes(joinPath(dat, "\xC3\x89t\xC3\xA9"
                                 "2001.sch"),
                   "");
    writeFileBytes(joinPath(home, "dizaze.ini"),
                   "[Location]\r\nHome Directory=" + home + "\r\nDAT Directory=" + dat +
                       "\r\n[Options]\r\nOption Type=Sch\r\nQLX Version=3\r\n[Schedule Options]\r\n"
                       "Use Schedule File=1\r\nSchedule File=\xC3\x89t\xC3\xA9"
                       "2001.sch\r\n"
                       "[Stat File Options]\r\nUse Command File=1\r\nCommand File Name=RUN1\r\n");
    writeFileBytes(joinPath(home, "DIAMV46.EXE"), "MZ");
    TempDir bin, prefix, data;
    writeFileBytes(joinPath(bin.path(), "wine"), "#!/bin/sh\n");
    std::filesystem::permissions(joinPath(bin.path(), "wine"), std::filesystem::perms::owner_all);
    const std::string env = "PATH=" + shellQuote(bin.path()) + " WINEPREFIX=" + shellQuote(prefix.path()) +
                            " XDG_DATA_HOME=" + shellQuote(data.path()) + " ";
    const std::string command = shellQuote(RUNQLX_CLI) + " cmdline --as-received --home " + shellQuote(home);
    const CommandResult out = runCommand(env + command + " 2>/dev/null");
    EXPECT_EQ(out.exitCode, 0) << out.out;
    std::string links = "Z:" + data.path() + "/runqlx/links/";
    for (auto& c : links)
        if (c == '/')
            c = '\\';
    const auto lines = splitLines(out.out);
    ASSERT_EQ(lines.size(), 2u) << out.out;
    EXPECT_EQ(lines[0], "Through wine: \"" + links + shortLinkName(home) + "\\DIAMV46.EXE\" /cmd:RUN1");
    EXPECT_EQ(lines[1].rfind(" /p:" + links + shortLinkName(dat) + "\\ /sch:", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\\ /sch:\xC9t\xE9"
                            "2001.sch "),
              std::string::npos)
        << lines[1];
    // Nothing was written: no link, no command file.
    EXPECT_FALSE(directoryExists(joinPath(data.path(), "runqlx")));
    EXPECT_FALSE(fileExists(joinPath(home, "RUN1.qlxb")));
    const CommandResult note = runCommand(env + command + " 2>&1 >/dev/null");
    EXPECT_EQ(note.out, "runqlx-cli cmdline: (The engine reads these lines in code page 1252; they are not UTF-8.)\n");
}

// A DAT folder whose files open by name but cannot be listed (mode 711): the
// schedule is found by its name, in the letter case it has, as the engine
// finds it.
TEST_F(CmdlineCli, AScheduleInAFolderThatCannotBeListedIsFoundByName)
{
    const std::string asUser = asOrdinaryUser("true");
    if (asUser.empty())
        GTEST_SKIP() << "needs an ordinary user";
    ini("[Options]\r\nOption Type=Sch\r\n[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=league.sch\r\n");
    ::chmod(home_.path().c_str(), 0755);
    ::chmod(joinPath(home_.path(), "dizaze.ini").c_str(), 0644);
    ::chmod(dat_.c_str(), 0711);
    const CommandResult r =
        runCommand(asOrdinaryUser(shellQuote(RUNQLX_CLI) + " cmdline --home " + shellQuote(home_.path()) + " 2>&1"));
    ::chmod(dat_.c_str(), 0755);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "diamond /p:" + dat_ + "/ /sch:LEAGUE.SCH /s:n\n");
}

TEST_F(CmdlineCli, RefusesAMissingHomeAndUnknownArguments)
{
    EXPECT_EQ(runCommand(shellQuote(RUNQLX_CLI) + " cmdline --home /no/such/folder 2>&1").exitCode, 2);
    EXPECT_EQ(runCommand(shellQuote(RUNQLX_CLI) + " cmdline --bogus 2>&1").exitCode, 2);
    const CommandResult help = runCommand(shellQuote(RUNQLX_CLI) + " cmdline --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("cmdline [--home DIR]"), std::string::npos);
}

}  // namespace
