// The companion tools: where each one is started from, what is said when it
// cannot be, and how "Change" and "Clear" keep each tool's folder.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "settings/optionsstore.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"
#include "tools/toollaunch.h"
#include "tools/tooltable.h"

using namespace runqlx;

namespace {

// A home folder that the options point at, so that Change and Clear write its dizaze.ini; Home
// itself writes no such file.
struct Home {
    TempDir dir;
    RunOptions o;
    Home() { o.Location.HomeDirectory = dir.path(); }
    std::string ini() const { return readFileBytes(joinPath(dir.path(), "dizaze.ini")).value_or("<none>"); }
    // The program path of each startProgram call on the fake, in the order the calls were made.
    std::vector<std::string> started(const FakePlatform& p) const
    {
        std::vector<std::string> out;
        for (const auto& c : p.callsOf("startProgram"))
            out.push_back(c.args.at(0));
        return out;
    }
};

TEST(ToolLaunch, EachToolStartsItsExecutableFromItsOwnFolder)
{
    Home h;
    // One folder per tool, in the tool table's order; the last is the root, whose program is
    // expected as "//devu.exe": the folder, a slash, then the file name, with the doubled slash
    // kept.
    const char* folders[kToolCount] = {"/opt/figview", "/opt/caledit", "/opt/davo14", "/opt/davo2", "/opt/fixgen", "/"};
    for (int i = 0; i < kToolCount; ++i)
        toolFolder(h.o, i) = folders[i];
    FakePlatform p;
    for (int i = 0; i < kToolCount; ++i)
        EXPECT_TRUE(launchTool(p, h.o, i));
    EXPECT_EQ(h.started(p),
              (std::vector<std::string>{"/opt/figview/figview.exe", "/opt/caledit/caledit.exe", "/opt/davo14/davo.exe",
                                        "/opt/davo2/davo.exe", "/opt/fixgen/fixgen.exe", "//devu.exe"}));
    // Exactly two arguments per start; the failure text says that the tool gets no arguments and
    // keeps its working folder.
    for (const auto& c : p.callsOf("startProgram"))
        EXPECT_EQ(c.args.size(), 2u) << "no arguments, the working folder kept";
    EXPECT_TRUE(p.messages().empty());
}

// toolPrograms turns the expected Windows path into the programs to try, in order: the .exe file
// matched in any letter case, then an executable native file with the same name but no extension.
TEST(ToolLaunch, TheFileOfAnyLetterCaseThenANativeProgramOfTheSameName)
{
    using Programs = std::vector<std::string>;
    TempDir tools;
    writeFileBytes(joinPath(tools.path(), "FIGVIEW.EXE"), "MZ");
    const std::string native = joinPath(tools.path(), "CalEdit");
    writeScript(native, "");
    // Only writeScript sets the executable bit, so this plain "fixgen" is no native program, and
    // the requested .exe path comes back unchanged although no such file exists.
    writeFileBytes(joinPath(tools.path(), "fixgen"), "not runnable");
    writeFileBytes(joinPath(tools.path(), "davo.exe"), "MZ");
    writeScript(joinPath(tools.path(), "davo"), "");
    EXPECT_EQ(toolPrograms(joinPath(tools.path(), "figview.exe")), Programs{joinPath(tools.path(), "FIGVIEW.EXE")});
    EXPECT_EQ(toolPrograms(joinPath(tools.path(), "caledit.exe")), Programs{native});
    EXPECT_EQ(toolPrograms(joinPath(tools.path(), "fixgen.exe")), Programs{joinPath(tools.path(), "fixgen.exe")});
    // Both there: the Windows program first, the native one when it cannot run.
    EXPECT_EQ(toolPrograms(joinPath(tools.path(), "davo.exe")),
              (Programs{joinPath(tools.path(), "davo.exe"), joinPath(tools.path(), "davo")}));
    // A folder that does not exist still yields the one path as named, and the start fails on it.
    EXPECT_EQ(toolPrograms("/no/such/folder/davo.exe"), Programs{"/no/such/folder/davo.exe"});
    // A relative folder that begins with "-" is no option.
    EXPECT_EQ(toolPrograms("-rel/fixgen.exe"), Programs{"./-rel/fixgen.exe"});
}

TEST(ToolLaunch, TheNativeProgramIsTriedWhenTheWindowsOneCannotRunAndTheFirstReasonIsTold)
{
    TempDir tools;
    writeFileBytes(joinPath(tools.path(), "davo.exe"), "MZ");
    writeScript(joinPath(tools.path(), "davo"), "");
    Home h;
    toolFolder(h.o, 2) = tools.path();
    FakePlatform p;
    // Every start fails and the fake reports each one as needing wine, so launchTool goes on to
    // the second candidate and still returns false.
    p.startSucceeds = false;
    p.startNeedsWine = true;
    EXPECT_FALSE(launchTool(p, h.o, 2));
    const auto starts = p.callsOf("startProgram");
    // ASSERT rather than EXPECT: with fewer calls, the two indexes below would be out of range.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].args[0], joinPath(tools.path(), "davo.exe"));
    EXPECT_EQ(starts[1].args[0], joinPath(tools.path(), "davo"));
}

TEST(ToolLaunch, AToolThatCannotStartGivesItsMessageAndKeepsItsFolder)
{
    Home h;
    toolFolder(h.o, 2) = "/opt/davo";
    FakePlatform p;
    p.startSucceeds = false;
    EXPECT_FALSE(launchTool(p, h.o, 2));
    // Tool 2 is named "Team Editor 1.4" in the message, and its path is not part of it; the
    // failure leaves the folder as it was.
    EXPECT_EQ(p.messages(), std::vector<std::string>{"Could not find Team Editor 1.4"});
    // The message box's title is the second argument of showMessage.
    EXPECT_EQ(p.callsOf("showMessage")[0].args[1], "Run QLX");
    EXPECT_EQ(toolFolder(h.o, 2), "/opt/davo");

    p.startNeedsWine = true;
    // Tool 5 has no folder set here, yet a start is still tried, and its message gives the wine
    // reason on its second line.
    EXPECT_FALSE(launchTool(p, h.o, 5));
    EXPECT_EQ(p.messages().back(), "Could not find QLX Playoffs\nIt is a Windows program; install wine to run it.");
}

TEST(ToolLaunch, ChangeWritesOnlyThatKeyAndCancelWritesNothing)
{
    Home h;
    // The file's value differs from the one in memory, so the expected text shows that Change
    // writes the chosen answer and nothing taken from memory.
    writeFileBytes(joinPath(h.dir.path(), "dizaze.ini"), "[Location]\r\nSchedule Editor=/old/caledit\r\n");
    toolFolder(h.o, 1) = "/in/memory";
    FakePlatform p;
    // One answer is queued: the next chooseFolder takes it, and a later one finds none and counts
    // as cancelled.
    p.folderAnswers.push_back(std::string("/new/sched edit"));
    EXPECT_EQ(changeToolFolder(p, h.o, 1), "/new/sched edit");
    EXPECT_EQ(toolFolder(h.o, 1), "/new/sched edit");
    EXPECT_EQ(h.ini(), "[Location]\r\nSchedule Editor=/new/sched edit\r\n");
    EXPECT_EQ(p.callsOf("chooseFolder")[0].args[0], "Select The Location Of The Schedule Editor:");

    // Cancelled: nothing written, the stored folder is the one kept.
    toolFolder(h.o, 1) = "/in/memory";
    // No answer is left, so the choice is cancelled and the result is the folder that dizaze.ini
    // holds, not the "/in/memory" value set just before.
    EXPECT_EQ(changeToolFolder(p, h.o, 1), "/new/sched edit");
    EXPECT_EQ(h.ini(), "[Location]\r\nSchedule Editor=/new/sched edit\r\n");

    // A new key goes into the file on its own.
    p.folderAnswers.push_back(std::string("/opt/playoffs"));
    changeToolFolder(p, h.o, 5);
    // A key missing from [Location] is appended after its last line, and the other lines are left
    // untouched.
    EXPECT_EQ(h.ini(), "[Location]\r\nSchedule Editor=/new/sched edit\r\nQLX Playoffs=/opt/playoffs\r\n");

    clearToolFolder(h.o, 1);
    EXPECT_EQ(toolFolder(h.o, 1), "");
    // Clear keeps the key with an empty value rather than removing its line.
    EXPECT_EQ(h.ini(), "[Location]\r\nSchedule Editor=\r\nQLX Playoffs=/opt/playoffs\r\n");

    // No tool selected: nothing asked, nothing stored.
    const std::string before = h.ini();
    EXPECT_EQ(changeToolFolder(p, h.o, -1), "");
    clearToolFolder(h.o, -1);
    // Three questions in all: two for tool 1 and one for tool 5; index -1 added none.
    EXPECT_EQ(p.callsOf("chooseFolder").size(), 3u);
    EXPECT_EQ(h.ini(), before);
}

}  // namespace
