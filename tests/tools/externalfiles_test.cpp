// The engine's files in the user's editor.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "testsupport/tempdir.h"
#include "tools/externalfiles.h"

using namespace runqlx;

namespace {

std::vector<std::string> editorCalls(const FakePlatform& p)
{
    std::vector<std::string> out;
    for (const auto& c : p.callsOf("openInTextEditor"))
        out.push_back(c.args.at(0));
    return out;
}

TEST(ExternalFiles, ConfigurationAndSettingsFiles)
{
    TempDir home;
    RunOptions o;
    o.Location.HomeDirectory = home.path();
    FakePlatform p;
    editDiamondCfg(p, o);
    editSettingsFile(p, o);
    EXPECT_EQ(editorCalls(p), std::vector<std::string>{joinPath(home.path(), "diamond.cfg")});
    EXPECT_EQ(p.callsOf("openWithAssociatedProgram").at(0).args.at(0), joinPath(home.path(), "dizaze.ini"));
    EXPECT_TRUE(p.messages().empty());

    // Every Edit command names its failure's reason on the next line.
    p.editorSucceeds = false;
    p.editorProblem = "No such file or directory";
    editDiamondCfg(p, o);
    editSettingsFile(p, o);
    EXPECT_EQ(p.messages(), (std::vector<std::string>{"Could not open Diamond.cfg\nNo such file or directory",
                                                      "Could not open dizaze.ini\nNo such file or directory"}));
}

TEST(ExternalFiles, WithoutAnEditorTheUserIsToldHowToNameOne)
{
    TempDir dat;
    writeFileBytes(joinPath(dat.path(), "GULLS.dat"), "*A\r\n");
    FakePlatform p;
    p.editorSucceeds = false;
    p.editorProblem = "No text editor was found. Name one in RUNQLX_EDITOR.";
    editTeamFile(p, dat.path(), "GULLS.dat");
    editTeamFile(p, dat.path(), "");
    // The file is there: the message keeps its first line and says on the next what is missing.
    EXPECT_EQ(p.messages(),
              (std::vector<std::string>{"Could not find " + joinPath(dat.path(), "GULLS.dat") + "\n" + p.editorProblem,
                                        p.editorProblem}));
    // A chosen editor that is not installed is named, although another one opened the file.
    FakePlatform q;
    q.editorNote = "RUNQLX_EDITOR names \"kate\", which is not installed.";
    editTeamFile(q, dat.path(), "GULLS.dat");
    EXPECT_EQ(q.messages(), std::vector<std::string>{q.editorNote});
}

TEST(ExternalFiles, TeamFilesReachTheEditorAsOneLiteralArgument)
{
    TempDir base;
    const std::string dat = base.makeDir("My League $(x)");
    const std::string name = "a b;c `d`.dat";
    writeFileBytes(joinPath(dat, name), "*A team\r\n");
    writeFileBytes(joinPath(dat, "HOME TEAM.dat"), "*A team\r\n");
    FakePlatform p;
    editTeamFile(p, dat, name);
    editTeam(p, dat, "HOME TEAM");
    EXPECT_EQ(editorCalls(p), (std::vector<std::string>{joinPath(dat, name), joinPath(dat, "HOME TEAM.dat")}));

    // A team listed from "MINERS.DAT" opens that file, as its roster is read.
    writeFileBytes(joinPath(dat, "MINERS.DAT"), "*A team\r\n");
    p.calls.clear();
    editTeam(p, dat, "MINERS");
    EXPECT_EQ(editorCalls(p), std::vector<std::string>{joinPath(dat, "MINERS.DAT")});

    // No row, or no team: the editor alone, or nothing; never a message.
    p.calls.clear();
    p.editorSucceeds = false;
    editTeamFile(p, dat, "");
    editTeam(p, dat, "");
    EXPECT_EQ(editorCalls(p), std::vector<std::string>{""});
    EXPECT_TRUE(p.messages().empty());

    // A file that is not there opens the editor alone; a failure names the path.
    p.editorSucceeds = true;
    editTeam(p, dat, "GONE");
    EXPECT_EQ(editorCalls(p).back(), "");
    p.editorSucceeds = false;
    editTeamFile(p, dat, name);
    editTeam(p, dat, "GONE");
    EXPECT_EQ(p.messages(), (std::vector<std::string>{"Could not find " + joinPath(dat, name),
                                                      "Could not find " + joinPath(dat, "GONE.dat")}));
}

}  // namespace
