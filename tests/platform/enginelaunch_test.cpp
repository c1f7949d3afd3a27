// Starting the engine without a shell: splitting, program lookup, wine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/enginelaunch.h"
#include "testsupport/peimage.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

using Words = std::vector<std::string>;

// Writes a script header and sets the given mode; 0644 against 0755 decides whether lookup treats
// the file as runnable.
void makeFile(const std::string& path, mode_t mode)
{
    writeFileBytes(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), mode);
}

// Only spaces and tabs split words, and runs of them, or blanks at the ends, make no empty words.
// Quotes, semicolons, $(), pipes and backticks stay inside words untouched, since no shell reads
// them.
TEST(EngineLaunch, SplitsOnBlanksOnlyAndKeepsEverythingElseLiterally)
{
    EXPECT_EQ(splitCommandText(""), Words{});
    EXPECT_EQ(splitCommandText("   "), Words{});
    EXPECT_EQ(splitCommandText("diamond"), Words{"diamond"});
    EXPECT_EQ(splitCommandText("diamond /v:A  /h:B\t/n:1 "), (Words{"diamond", "/v:A", "/h:B", "/n:1"}));
    EXPECT_EQ(splitCommandText("diamond /v:A;touch /h:$(rm) /st:\"x\" /bx:'y'&z /p:a|b`c`"),
              (Words{"diamond", "/v:A;touch", "/h:$(rm)", "/st:\"x\"", "/bx:'y'&z", "/p:a|b`c`"}));
    // A folder with a blank reaches the engine in two pieces, as it would on its own platform.
    EXPECT_EQ(splitCommandText("diamond /p:/my league/"), (Words{"diamond", "/p:/my", "league/"}));
}

// Lookup tries the home folder first, then each PATH entry from left to right. An empty fourth
// argument means no wine is available.
TEST(EngineLaunch, HomeFolderFirstThenPath)
{
    TempDir home, bin1, bin2;
    makeFile(joinPath(bin1.path(), "diamond"), 0755);
    makeFile(joinPath(bin2.path(), "diamond"), 0755);
    const std::string pathList = bin1.path() + ":" + bin2.path();

    EngineProgram p = locateEngine("diamond", home.path(), pathList, "");
    EXPECT_TRUE(p.found);
    EXPECT_FALSE(p.viaWine);
    EXPECT_EQ(p.path, joinPath(bin1.path(), "diamond"));

    makeFile(joinPath(home.path(), "diamond"), 0755);
    EXPECT_EQ(locateEngine("diamond", home.path(), pathList, "").path, joinPath(home.path(), "diamond"));

    // A file that cannot be executed is passed over.
    makeFile(joinPath(home.path(), "diamv40"), 0644);
    makeFile(joinPath(bin2.path(), "diamv40"), 0755);
    EXPECT_EQ(locateEngine("diamv40", home.path(), pathList, "").path, joinPath(bin2.path(), "diamv40"));

    EXPECT_FALSE(locateEngine("diamv45", home.path(), pathList, "").found);
    EXPECT_FALSE(locateEngine("", home.path(), pathList, "").found);
    // Empty PATH entries do not mean the working folder.
    EXPECT_FALSE(locateEngine("diamv45", home.path(), "::", "").found);
}

// Without a wine path, a lone .exe is not found. With one, a name.exe file in any letter case is
// found and flagged viaWine, both in the home and on PATH. A native executable of the same name in
// the same folder wins over it.
TEST(EngineLaunch, WindowsEngineOfAnyCaseRunsThroughWineWhenItIsThere)
{
    TempDir home, bin;
    makeFile(joinPath(home.path(), "DIAMV46.EXE"), 0644);
    EXPECT_FALSE(locateEngine("diamv46", home.path(), bin.path(), "").found);

    EngineProgram p = locateEngine("diamv46", home.path(), bin.path(), "/usr/bin/wine");
    EXPECT_TRUE(p.found);
    EXPECT_TRUE(p.viaWine);
    EXPECT_EQ(p.path, joinPath(home.path(), "DIAMV46.EXE"));

    // A native program of the same name in the same folder comes first.
    makeFile(joinPath(home.path(), "diamv46"), 0755);
    p = locateEngine("diamv46", home.path(), bin.path(), "/usr/bin/wine");
    EXPECT_FALSE(p.viaWine);

    // On PATH as well.
    makeFile(joinPath(bin.path(), "Diamond.exe"), 0644);
    p = locateEngine("diamond", home.path(), bin.path(), "/usr/bin/wine");
    EXPECT_TRUE(p.viaWine);
    EXPECT_EQ(p.path, joinPath(bin.path(), "Diamond.exe"));
}

// A name holding a separator is taken as a path relative to the home, and PATH is not searched, so
// nothere/diamond fails even though bin holds a diamond. An absolute name is used as it stands.
TEST(EngineLaunch, NameWithASeparatorIsAFileRelativeToTheHome)
{
    TempDir home, bin;
    home.makeDir("engines");
    makeFile(joinPath(home.path(), "engines/diamond"), 0755);
    makeFile(joinPath(bin.path(), "diamond"), 0755);
    EXPECT_EQ(locateEngine("engines/diamond", home.path(), bin.path(), "").path,
              joinPath(home.path(), "engines/diamond"));
    EXPECT_EQ(locateEngine(joinPath(bin.path(), "diamond"), home.path(), "", "").path, joinPath(bin.path(), "diamond"));
    EXPECT_FALSE(locateEngine("nothere/diamond", home.path(), bin.path(), "").found);
}

// Only the folder values of /p: and /pw: go to the converter. Empty values and values already in
// drive-letter form are not passed to it, and other switches pass through. When the converter
// returns empty, the switch stays in its original form, as /p:/fail/ does.
TEST(EngineLaunch, WineGetsTheFolderSwitchesInWindowsForm)
{
    std::vector<std::string> asked;
    auto toWindows = [&](const std::string& folder) -> std::string {
        asked.push_back(folder);
        if (folder == "/fail/")
            return "";
        std::string out = "Z:" + folder;
        for (auto& c : out)
            if (c == '/')
                c = '\\';
        return out;
    };
    // A line built for this Windows engine already holds Windows forms: they are kept.
    const Words in{"/p:/qlx/dat/", "/v:A", "/pw:/stats", "/st:S", "/p:/fail/", "/pw:", "/pg", "/pw:C:\\QLX\\STATS"};
    EXPECT_EQ(wineArguments(in, toWindows), (Words{"/p:Z:\\qlx\\dat\\", "/v:A", "/pw:Z:\\stats", "/st:S", "/p:/fail/",
                                                   "/pw:", "/pg", "/pw:C:\\QLX\\STATS"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"/qlx/dat/", "/stats", "/fail/"}));
}

// For a native engine, the program is the found file and the arguments are the remaining words.
// Through wine, the program is the wine path, the engine file comes first among the arguments, and
// folder switches are converted. Wine32Support::Missing does not stop this 64-bit image.
TEST(EngineLaunch, PlanForNativeAndWineEngines)
{
    TempDir home;
    makeFile(joinPath(home.path(), "diamond"), 0755);
    writeFileBytes(joinPath(home.path(), "diamv40.exe"), peImage(0x8664, 3));
    auto toWindows = [](const std::string& f) { return "W" + f; };

    EngineLaunch l = planEngineLaunch("diamond /p:/d/ /v:A;B", home.path(), "", "/opt/wine", toWindows);
    EXPECT_TRUE(l.found);
    EXPECT_FALSE(l.viaWine);
    EXPECT_EQ(l.program, joinPath(home.path(), "diamond"));
    EXPECT_EQ(l.arguments, (Words{"/p:/d/", "/v:A;B"}));

    l = planEngineLaunch("diamv40 /p:/d/ /v:A;B", home.path(), "", "/opt/wine", toWindows, Wine32Support::Missing);
    EXPECT_TRUE(l.found);
    EXPECT_TRUE(l.viaWine);
    EXPECT_EQ(l.program, "/opt/wine");
    EXPECT_EQ(l.engineFile, joinPath(home.path(), "diamv40.exe"));
    EXPECT_EQ(l.arguments, (Words{joinPath(home.path(), "diamv40.exe"), "/p:W/d/", "/v:A;B"}));
    // What the engine reads: the Windows command line wine builds.
    std::string exe = "Z:" + joinPath(home.path(), "diamv40.exe");
    for (auto& c : exe)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(receivedCommandLine(l, {{'z', "/"}}), "Through wine: \"" + exe + "\" /p:W/d/ /v:A;B");

    // When nothing is found, the first word is kept as engineName for messages.
    l = planEngineLaunch("diamv45 /v:A", home.path(), "", "/opt/wine", toWindows);
    EXPECT_FALSE(l.found);
    EXPECT_EQ(l.engineName, "diamv45");

    EXPECT_FALSE(planEngineLaunch("", home.path(), "", "", toWindows).found);
}

// A 32-bit image is refused with NeedsWine32 only when support is Missing; Available and Unknown
// both let it run. The message names the file and the package to install.
TEST(EngineLaunch, A32BitEngineIsRefusedOnlyWhereWineRunsNoneAndTheUserIsToldWhatToInstall)
{
    TempDir home;
    writeFileBytes(joinPath(home.path(), "DIAMOND.EXE"), peImage(0x014C, 3));
    auto toWindows = [](const std::string& f) { return f; };
    const EngineLaunch refused =
        planEngineLaunch("diamond /v:A", home.path(), "", "/usr/bin/wine", toWindows, Wine32Support::Missing);
    EXPECT_FALSE(refused.found);
    EXPECT_EQ(refused.problem, EngineProblem::NeedsWine32);
    const std::string message = engineProblemMessage(refused, home.path());
    EXPECT_NE(message.find("DIAMOND.EXE is a 32-bit Windows program"), std::string::npos) << message;
    EXPECT_NE(message.find("wine32:i386"), std::string::npos) << message;

    for (Wine32Support support : {Wine32Support::Available, Wine32Support::Unknown})
        EXPECT_TRUE(planEngineLaunch("diamond /v:A", home.path(), "", "/usr/bin/wine", toWindows, support).found);
    // A 64-bit engine runs whatever the 32-bit part.
    writeFileBytes(joinPath(home.path(), "DIAMOND.EXE"), peImage(0x8664, 3));
    EXPECT_TRUE(
        planEngineLaunch("diamond /v:A", home.path(), "", "/usr/bin/wine", toWindows, Wine32Support::Missing).found);
}

// When nothing runs, the problem is the first obstacle met in lookup order. Here that is the
// home's non-executable file, not the .exe on PATH. A working engine found later clears it to
// None. Other outcomes are NeedsWine for a lone Windows program without wine, MissingInterpreter
// with the script's interpreter path, and NotFound when no file matches.
TEST(EngineLaunch, TheFirstObstacleInLookupOrderIsKeptWhenNothingRuns)
{
    TempDir home, bin;
    const std::string pathList = bin.path();
    // A file without the execute bit in the home folder, a Windows one on PATH (no wine).
    makeFile(joinPath(home.path(), "diamond"), 0644);
    makeFile(joinPath(bin.path(), "diamond.exe"), 0644);
    EngineProgram p = locateEngine("diamond", home.path(), pathList, "");
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.problem, EngineProblem::NotExecutable);
    EXPECT_EQ(p.problemFile, joinPath(home.path(), "diamond"));

    // A working engine further on wins over the obstacle.
    makeFile(joinPath(bin.path(), "diamond"), 0755);
    p = locateEngine("diamond", home.path(), pathList, "");
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.path, joinPath(bin.path(), "diamond"));
    EXPECT_EQ(p.problem, EngineProblem::None);

    // Only a Windows program: wine is what is missing.
    makeFile(joinPath(home.path(), "DIAMV46.EXE"), 0644);
    p = locateEngine("diamv46", home.path(), pathList, "");
    EXPECT_EQ(p.problem, EngineProblem::NeedsWine);
    EXPECT_EQ(p.problemFile, joinPath(home.path(), "DIAMV46.EXE"));

    // A script whose interpreter is not installed is passed over and named.
    writeFileBytes(joinPath(home.path(), "diamv45"), "#! /opt/none/qlxbasic -q\nRUN\n");
    ::chmod(joinPath(home.path(), "diamv45").c_str(), 0755);
    p = locateEngine("diamv45", home.path(), pathList, "");
    EXPECT_EQ(p.problem, EngineProblem::MissingInterpreter);
    EXPECT_EQ(p.interpreter, "/opt/none/qlxbasic");

    EXPECT_EQ(locateEngine("diamv40", home.path(), pathList, "").problem, EngineProblem::NotFound);

    // An empty converter is enough, since planning stops before any argument needs converting.
    const EngineLaunch l = planEngineLaunch("diamv46 /v:A", home.path(), pathList, "", {});
    EXPECT_EQ(engineProblemMessage(l, home.path()),
              "DIAMV46.EXE is a Windows program; install wine to run it.\n\nThe QLX engine was found as " +
                  joinPath(home.path(), "DIAMV46.EXE") + ".");
}

// Gives the first word after "#!", skipping leading blanks and dropping its arguments and the line
// end (CR included). Text without "#!", or empty text, gives an empty string.
TEST(EngineLaunch, ScriptInterpreter)
{
    EXPECT_EQ(scriptInterpreter("#!/bin/sh\n"), "/bin/sh");
    EXPECT_EQ(scriptInterpreter("#!  /usr/bin/perl -w\r\n"), "/usr/bin/perl");
    EXPECT_EQ(scriptInterpreter("#!/usr/bin/env python3\n"), "/usr/bin/env");
    EXPECT_EQ(scriptInterpreter("MZ\x90"), "");
    EXPECT_EQ(scriptInterpreter(""), "");
}

// A word holding a blank, a shell character or nothing at all is put in single quotes. An embedded
// quote is written as '\'' to close, escape and reopen the quote. Plain words appear bare, so a
// folder split at its blank shows as two unquoted words.
TEST(EngineLaunch, DescribeLaunchShowsEachWordAsReceived)
{
    EXPECT_EQ(describeLaunch("/qlx/diamond", {"/v:A", "/n:1"}), "/qlx/diamond /v:A /n:1");
    EXPECT_EQ(describeLaunch("/my qlx/diamond", {"/v:A;B", "", "it's", "/h:$(x)"}),
              "'/my qlx/diamond' '/v:A;B' '' 'it'\\''s' '/h:$(x)'");
    // A folder split at its blank shows as the two words the engine gets.
    EXPECT_EQ(describeLaunch("diamond", splitCommandText("/p:/My League/")), "diamond /p:/My League/");
}

// A match without the execute bit is skipped and the search goes on to the next entry. An empty
// name finds nothing.
TEST(EngineLaunch, FindExecutableOnPath)
{
    TempDir bin1, bin2;
    makeFile(joinPath(bin1.path(), "wine"), 0644);
    makeFile(joinPath(bin2.path(), "wine"), 0755);
    EXPECT_EQ(findExecutableOnPath("wine", bin1.path() + ":" + bin2.path()), joinPath(bin2.path(), "wine"));
    EXPECT_EQ(findExecutableOnPath("wine", bin1.path()), "");
    EXPECT_EQ(findExecutableOnPath("", bin2.path()), "");
}

}  // namespace
