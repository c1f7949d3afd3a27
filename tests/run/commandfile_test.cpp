// Command files: the three copies of a build, the load name rule and copies,
// and failures that stop before anything later happens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/commandfile.h"
#include "run/enginecommandline.h"
#include "settings/optionreset.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Reads a file's whole contents for comparison; a file that cannot be read gives the "<missing>"
// marker instead, so an absent copy fails the equality with a readable value rather than an empty
// string.
std::string bytesOf(const std::string& path)
{
    return readFileBytes(path).value_or("<missing>");
}

// The switches buildEngineSwitches gives for reset options with visiting team TEAMA, home team
// TEAMB and version code 1; the tests below reuse it as the expected text of a command file.
const char* const kLine = " /v:TEAMA /h:TEAMB /n:1 /dh:n /s:y /del:3";

// writeCommandFile returns " /cmd:" followed by the name and writes the line, ended with CR LF,
// into three files: the name with .qlxb, with .bak, and bare.
TEST(CommandFile, BuildWritesThreeCopiesWithCrLfAndReturnsTheReference)
{
    TempDir home;
    // An older, longer file of the same name is replaced completely.
    writeFileBytes(joinPath(home.path(), "RUN1.qlxb"), "an older and much longer command file\r\nline two\r\n");
    EXPECT_EQ(writeCommandFile(home.path(), "RUN1", kLine), " /cmd:RUN1");
    // Each copy must hold exactly the line plus CR LF; streaming the name shows which copy differs
    // when one fails.
    for (const char* name : {"RUN1.qlxb", "RUN1.bak", "RUN1"})
        EXPECT_EQ(bytesOf(joinPath(home.path(), name)), std::string(kLine) + "\r\n") << name;
}

// With UseCommandFile set, buildEngineCommandLine writes the switches into the bare-named file in
// the home folder and leaves only the /cmd reference in the caller's line.
TEST(CommandFile, BuildWithUseCommandFileReplacesTheLine)
{
    TempDir home;
    RunOptions o;
    resetOptions(o);
    o.Location.HomeDirectory = o.Location.DATDirectory = home.path();
    o.TeamOptions.VisitingTeam = "TEAMA";
    o.TeamOptions.HomeTeam = "TEAMB";
    o.StatFileOptions.UseCommandFile = true;
    o.StatFileOptions.CommandFileName = "SEASON1";
    // A non-empty start value shows the line is replaced rather than appended to.
    std::string line = "stale";
    buildEngineCommandLine(o, 1, {}, nullptr, line);
    EXPECT_EQ(line, " /cmd:SEASON1");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON1")), std::string(kLine) + "\r\n");
}

TEST(CommandFile, AWindowsEnginesCommandFileHoldsItsNamesInItsCodePage)
{
    // The options keep names in UTF-8 (a file name's bytes); the engine
    // reads its command file in its code page, as the platform gives it.
    TempDir home;
    RunOptions o;
    resetOptions(o);
    o.Location.HomeDirectory = o.Location.DATDirectory = home.path();
    o.Options.OptionType = kOptionTypeSchedule;
    o.ScheduleOptions.UseScheduleFile = true;
    o.ScheduleOptions.ScheduleFile = "\xC3\x89t\xC3\xA9"
                                     "2001.sch";
    o.StatFileOptions.UseStatsFile = true;
    o.StatFileOptions.StatsFile = "R\xC3\xA9SUM";
    o.StatFileOptions.UseCommandFile = true;
    o.StatFileOptions.CommandFileName = "RUN1";
    // The same options are built once per engine kind; only the file's bytes depend on it, while
    // the returned reference stays " /cmd:RUN1".
    for (const bool windows : {true, false}) {
        FakePlatform platform;
        platform.windowsEngine = windows;
        std::string line;
        // The extra argument turns the file's text into what the engine reads; here it forwards to
        // the fake platform with an engine name and the home folder.
        buildEngineCommandLine(o, 3, {}, nullptr, line, [&](const std::string& text) {
            return platform.engineFileText(text, "diamv46", home.path());
        });
        EXPECT_EQ(line, " /cmd:RUN1");
        // For a Windows engine both names' bytes differ from their UTF-8 bytes in the options,
        // while the other kind gets them unchanged; the ASCII parts and the switch order are the
        // same for both.
        const std::string expected = windows ? " /sch:\xC9t\xE9"
                                               "2001.sch /dh:h /s:y /del:3 /st:R\xE9SUM\r\n"
                                             : " /sch:\xC3\x89t\xC3\xA9"
                                               "2001.sch /dh:h /s:y /del:3 /st:R\xC3\xA9SUM\r\n";
        for (const char* name : {"RUN1.qlxb", "RUN1.bak", "RUN1"})
            EXPECT_EQ(bytesOf(joinPath(home.path(), name)), expected) << name << windows;
    }
}

TEST(CommandFile, AnEmptyNameIsRefusedBeforeAnythingIsWritten)
{
    TempDir home;
    RunOptions o;
    resetOptions(o);
    o.Location.HomeDirectory = o.Location.DATDirectory = home.path();
    o.TeamOptions.VisitingTeam = "TEAMA";
    o.TeamOptions.HomeTeam = "TEAMB";
    o.StatFileOptions.UseCommandFile = true;
    std::string line;
    try {
        buildEngineCommandLine(o, 1, {}, nullptr, line);
        FAIL() << "no name: the copies would be \".qlxb\", \".bak\" and the home folder itself";
    } catch (const CommandFileError& e) {
        EXPECT_EQ(std::string(e.what()), kNamelessCommandFile);
    }
    // The switches built before the command-file step stay; no file was written.
    EXPECT_EQ(line, kLine);
    // The home folder must stay empty, so the refusal comes before the first copy is started.
    EXPECT_EQ(folderEntries(home.path()), std::vector<std::string>{});
}

TEST(CommandFile, FailedFirstWriteStopsBeforeTheOthers)
{
    TempDir home;
    // A folder where the .qlxb copy should go: its write fails, no later copy is made.
    ::mkdir(joinPath(home.path(), "RUN2.qlxb").c_str(), 0700);
    // writeCommandFile reports the failed write as CommandFileError rather than returning a
    // reference.
    EXPECT_THROW(writeCommandFile(home.path(), "RUN2", kLine), CommandFileError);
    EXPECT_FALSE(fileExists(joinPath(home.path(), "RUN2.bak")));
    EXPECT_FALSE(fileExists(joinPath(home.path(), "RUN2")));
}

// The cases fit this rule: drop the last five characters of the file name and keep at most eight
// of the rest; "LONGSEASON.qlxb" has 15, leaving "LONGSEASON", cut to "LONGSEAS", while "ab.c" has
// only 4 and gives "".
TEST(CommandFile, LoadNameRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/old/SEASON1.qlxb", "SEASON1"},
        {"LONGSEASON.qlxb", "LONGSEAS"},
        {"/x/EXACTLY8.qlxb", "EXACTLY8"},
        {"/x/a.qlxb", "a"},
        {"/x/.qlxb", ""},
        {"/x/ab.c", ""},
        {"/x/SEASON1.txt!", "SEASON1"},
        {"/x/ABCDEF", "A"},
        {"/x/", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(commandNameForLoad(path), name) << path;
}

// Loading copies the chosen file into the home folder as .bak and .qlxb and returns its command
// name.
TEST(CommandFile, LoadCopiesLineForLineToBakThenQlxb)
{
    TempDir home;
    TempDir elsewhere;
    const std::string chosen = joinPath(elsewhere.path(), "SEASON1.qlxb");
    // Edited by hand: mixed line ends, a second line, a last line without one.
    writeFileBytes(chosen, " /sch:LEAGUE.sch /s:y\nsecond line\r\n\r\nlast");
    EXPECT_EQ(copyCommandFileToHome(home.path(), chosen), "SEASON1");
    // A lone LF becomes CR LF, existing CR LF and the empty line are kept, and the last line gains
    // a CR LF.
    const std::string expected = " /sch:LEAGUE.sch /s:y\r\nsecond line\r\n\r\nlast\r\n";
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON1.bak")), expected);
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON1.qlxb")), expected);
    EXPECT_FALSE(fileExists(joinPath(home.path(), "SEASON1")));  // no bare copy on loading
}

TEST(CommandFile, LoadingAFileOfTheHomeOverItselfKeepsItsLines)
{
    // The chosen file is the home's own .qlxb, so source and destination are the same file; its
    // content must survive the copy.
    TempDir home;
    const std::string chosen = joinPath(home.path(), "RUN.qlxb");
    writeFileBytes(chosen, std::string(kLine) + "\r\n");
    EXPECT_EQ(copyCommandFileToHome(home.path(), chosen), "RUN");
    EXPECT_EQ(bytesOf(chosen), std::string(kLine) + "\r\n");
}

TEST(CommandFile, ANameThatGivesNoCommandNameIsRefusedBeforeAnythingIsWritten)
{
    TempDir home;
    TempDir elsewhere;
    // Under the load name rule each of these names gives an empty command name: "a.qlx" and
    // ".qlxb" have five characters, "RUN1" fewer.
    for (const char* name : {"a.qlx", "RUN1", ".qlxb"}) {
        const std::string chosen = joinPath(elsewhere.path(), name);
        writeFileBytes(chosen, "x\r\n");
        try {
            copyCommandFileToHome(home.path(), chosen);
            FAIL() << name << ": the engine would get \" /cmd:\" with nothing after it";
        } catch (const CommandFileError& e) {
            // rfind from position 0 checks that the message starts with this text; more may follow
            // it.
            EXPECT_EQ(std::string(e.what()).rfind("The command file " + chosen + " gives no command name.\n", 0), 0u)
                << e.what();
        }
    }
    // None of the refused loads may leave a file in the home folder.
    EXPECT_EQ(folderEntries(home.path()), std::vector<std::string>{});
}

TEST(CommandFile, UnreadableOrUnwritableStopsWithTheSystemsMessage)
{
    TempDir home;
    const std::string missing = joinPath(home.path(), "GONE.qlxb");
    try {
        copyCommandFileToHome(home.path(), missing);
        FAIL();
    } catch (const CommandFileError& e) {
        // A missing source gives its path, ": " and the system's text for ENOENT.
        EXPECT_EQ(std::string(e.what()), missing + ": " + systemErrorText(ENOENT));
    }
    EXPECT_FALSE(fileExists(joinPath(home.path(), "GONE.bak")));

    TempDir elsewhere;
    const std::string chosen = joinPath(elsewhere.path(), "RUN3.qlxb");
    writeFileBytes(chosen, "x\r\n");
    ::mkdir(joinPath(home.path(), "RUN3.bak").c_str(), 0700);
    EXPECT_THROW(copyCommandFileToHome(home.path(), chosen), CommandFileError);
    EXPECT_FALSE(fileExists(joinPath(home.path(), "RUN3.qlxb")));
}

}  // namespace
