// Statistical files: the folder looked in, clearing, and folder creation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "schedule/statfiles.h"
#include "settings/optionsstore.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Returns the file's bytes, or the text "<missing>" when readFileBytes yields no value, so an
// emptied file compares as "" and an absent or unreadable one does not.
std::string bytesOf(const std::string& path)
{
    return readFileBytes(path).value_or("<missing>");
}

// Options whose statistical files lie in `folder` (the DAT directory).
RunOptions inHome(const std::string& folder)
{
    // Home and DAT directory are the same folder here, so each test below finds the statistical
    // files directly under the temporary home.
    RunOptions o;
    o.Location.HomeDirectory = folder;
    o.Location.DATDirectory = folder;
    return o;
}

// The expected folder is DATDirectory plus "/" unless UseStatsFilePath is set, and then
// StatsFilePath plus "/". The separator is appended even when one is already there, so "/stats/"
// gives "/stats//".
TEST(StatFiles, FolderIsTheStatsPathOrTheDatDirectoryWithASeparatorAlwaysAdded)
{
    RunOptions o;
    o.Location.HomeDirectory = "/qlx";
    o.Location.DATDirectory = "/qlx/dat";
    EXPECT_EQ(statisticsFolder(o), "/qlx/dat/");
    o.StatFileOptions.UseStatsFilePath = true;
    o.StatFileOptions.StatsFilePath = "/stats";
    EXPECT_EQ(statisticsFolder(o), "/stats/");
    o.StatFileOptions.StatsFilePath = "/stats/";
    EXPECT_EQ(statisticsFolder(o), "/stats//");
}

TEST(StatFiles, ClearingEmptiesTheFilesTheRecapAndResultsAreReadFrom)
{
    // The recap (.prn) and the results file (.res) are read beside the
    // statistic file base; "Clear Files" must empty the set there, not in
    // the home folder, which holds only the engine.
    TempDir home;
    // The DAT folder is kept apart from home so the checks can tell which folder the clearing
    // touched.
    const std::string dat = home.makeDir("dat");
    RunOptions o;
    o.Location.HomeDirectory = home.path();
    o.Location.DATDirectory = dat;
    o.StatFileOptions.UseStatsFile = true;
    o.StatFileOptions.StatsFile = "SEASON";
    o.StatFileOptions.ClearStatsFile = true;
    o.StatFileOptions.BoxScoreFile = "BOX";
    o.StatFileOptions.ClearBoxScoreFile = true;
    // The base is the folder joined with StatsFile, with no extension; the set's extensions such
    // as ".res" are appended to it.
    const std::string base = statisticFileBase(o);
    EXPECT_EQ(base, joinPath(dat, "SEASON"));
    writeFileBytes(base + ".res", "SEASON results through 04/15/01.\n");
    // A decoy in the home folder with the same name, which must survive the clearing.
    writeFileBytes(joinPath(home.path(), "SEASON.res"), "not the league's");
    clearStatisticalFiles(o);
    EXPECT_EQ(bytesOf(base + ".res"), "");
    // BOX did not exist before, yet it is expected to be present and empty in the DAT folder
    // afterwards.
    EXPECT_EQ(bytesOf(joinPath(dat, "BOX")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.res")), "not the league's");
    EXPECT_FALSE(fileExists(joinPath(home.path(), "BOX")));
}

// Of the set, only .sts and .res are written beforehand. The .prn recap must keep its bytes, and
// the other extensions must not be created by the clearing.
TEST(StatFiles, ClearingTheSetEmptiesOnlyTheFilesThatExist)
{
    TempDir home;
    RunOptions o = inHome(home.path());
    o.StatFileOptions.StatsFile = "SEASON";
    o.StatFileOptions.ClearStatsFile = true;
    writeFileBytes(joinPath(home.path(), "SEASON.sts"), "stats");
    writeFileBytes(joinPath(home.path(), "SEASON.res"), "DEMO results through 04/15/01.\n");
    writeFileBytes(joinPath(home.path(), "SEASON.prn"), "the recap is not part of the set");
    clearStatisticalFiles(o);
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.sts")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.res")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.prn")), "the recap is not part of the set");
    // The extension is streamed into the failure message so a failing case names itself.
    for (const char* ext : {".stb", ".stp", ".sth", ".rot", ".std"})
        EXPECT_FALSE(fileExists(joinPath(home.path(), std::string("SEASON") + ext))) << ext;
}

// Single files differ from the set. BOX is missing and gets created empty, CARD exists and gets
// emptied, and STAR has its clear flag off and keeps its bytes.
TEST(StatFiles, SingleFilesAreCreatedEmptyOrEmptied)
{
    TempDir home;
    RunOptions o = inHome(home.path());
    auto& f = o.StatFileOptions;
    f.BoxScoreFile = "BOX";
    f.ClearBoxScoreFile = true;
    f.ScoreCardFile = "CARD";
    f.ClearScoreCardFile = true;
    f.StarBoxFile = "STAR";
    f.ClearStarBoxFile = false;  // not marked: left alone
    writeFileBytes(joinPath(home.path(), "CARD"), "score card");
    writeFileBytes(joinPath(home.path(), "STAR"), "star box");
    clearStatisticalFiles(o);
    EXPECT_EQ(bytesOf(joinPath(home.path(), "BOX")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "CARD")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "STAR")), "star box");
}

// The doubled separator from statisticsFolder still resolves to the stats folder, and the copy in
// home is left as it was.
TEST(StatFiles, StatsPathWithFinalSeparatorIsUsedWithTheDoubledOne)
{
    TempDir home;
    TempDir stats;
    RunOptions o = inHome(home.path());
    auto& f = o.StatFileOptions;
    f.UseStatsFilePath = true;
    f.StatsFilePath = stats.path() + "/";
    f.StatsFile = "SEASON";
    f.ClearStatsFile = true;
    f.StarBoxFile = "STAR";
    f.ClearStarBoxFile = true;
    writeFileBytes(joinPath(stats.path(), "SEASON.sts"), "x");
    writeFileBytes(joinPath(home.path(), "SEASON.sts"), "home copy");
    clearStatisticalFiles(o);
    EXPECT_EQ(bytesOf(joinPath(stats.path(), "SEASON.sts")), "");
    EXPECT_EQ(bytesOf(joinPath(stats.path(), "STAR")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.sts")), "home copy");
}

// Four failures are set up: a name inside a missing subfolder, an empty name that resolves to the
// folder itself, a directory where a set file goes, and a link that cannot be opened. The call
// must return, and the files that can be handled (.std, STAR) must still be emptied or created.
TEST(StatFiles, EachFailureIsSilentAndTheOthersGoOn)
{
    TempDir home;
    RunOptions o = inHome(home.path());
    auto& f = o.StatFileOptions;
    f.StatsFile = "SEASON";
    f.ClearStatsFile = true;
    f.BoxScoreFile = "missing-folder/BOX";  // cannot be created
    f.ClearBoxScoreFile = true;
    f.ScoreCardFile = "";  // names the folder itself
    f.ClearScoreCardFile = true;
    f.StarBoxFile = "STAR";
    f.ClearStarBoxFile = true;
    ::mkdir(joinPath(home.path(), "SEASON.stb").c_str(), 0700);  // a folder in the set
    // A file of the set that no user can open, root included: a link through
    // a plain file, which fails with "Not a directory".
    writeFileBytes(joinPath(home.path(), "notes"), "kept");
    // The relative target goes through the plain file "notes", so the open fails whatever the
    // permissions are.
    ASSERT_EQ(::symlink("notes/SEASON.sts", joinPath(home.path(), "SEASON.sts").c_str()), 0);
    writeFileBytes(joinPath(home.path(), "SEASON.std"), "readable");
    clearStatisticalFiles(o);
    // Reading through the link fails as well, and the link is expected to remain a link rather
    // than be replaced by a regular file.
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.sts")), "<missing>");
    EXPECT_TRUE(std::filesystem::is_symlink(joinPath(home.path(), "SEASON.sts")));
    EXPECT_EQ(bytesOf(joinPath(home.path(), "notes")), "kept");
    EXPECT_TRUE(directoryExists(joinPath(home.path(), "SEASON.stb")));
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.std")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "STAR")), "");
}

// Opening a FIFO for writing with no reader blocks. The test expects both pipes to be skipped and
// the files after them (.res, STAR) to still be cleared.
TEST(StatFiles, NamedPipesAreSkippedWithoutWaitingForAReader)
{
    TempDir home;
    RunOptions o = inHome(home.path());
    auto& f = o.StatFileOptions;
    f.StatsFile = "SEASON";
    f.ClearStatsFile = true;
    f.BoxScoreFile = "BOX";
    f.ClearBoxScoreFile = true;
    f.StarBoxFile = "STAR";
    f.ClearStarBoxFile = true;
    ASSERT_EQ(::mkfifo(joinPath(home.path(), "SEASON.sts").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(joinPath(home.path(), "BOX").c_str(), 0600), 0);
    writeFileBytes(joinPath(home.path(), "SEASON.res"), "results");
    ::alarm(20);  // opening a pipe would wait for ever: end the test instead
    // If the call blocked, SIGALRM's default action would end the process after 20 seconds instead
    // of hanging the run.
    clearStatisticalFiles(o);
    ::alarm(0);
    EXPECT_EQ(bytesOf(joinPath(home.path(), "SEASON.res")), "");
    EXPECT_EQ(bytesOf(joinPath(home.path(), "STAR")), "");
}

// The success message is "Created Directory:" followed by two spaces and the path, with "/"
// appended only when the path lacks one (see the second case).
TEST(StatFiles, CreateNewDirectoryMessages)
{
    TempDir base;
    const std::string fresh = joinPath(base.path(), "season2001");
    FolderCreation made = createStatisticsFolder(fresh);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.message, "Created Directory:  " + fresh + "/");
    EXPECT_TRUE(directoryExists(fresh));

    const std::string withSeparator = joinPath(base.path(), "season2002/");
    made = createStatisticsFolder(withSeparator);
    EXPECT_EQ(made.message, "Created Directory:  " + withSeparator);

    // Two paths are refused with the same error: a folder that already exists, and one whose
    // parent is missing. The parent must not be created along the way.
    for (const std::string& refused : {fresh, joinPath(base.path(), "no/parent")}) {
        made = createStatisticsFolder(refused);
        EXPECT_FALSE(made.created) << refused;
        EXPECT_EQ(made.message, "Error!  Directory NOT Created") << refused;
    }
    EXPECT_FALSE(directoryExists(joinPath(base.path(), "no")));

    // An empty name gets its own message, kNoStatisticsFolderMessage, rather than the error text.
    made = createStatisticsFolder("");
    EXPECT_FALSE(made.created);
    EXPECT_EQ(made.message, kNoStatisticsFolderMessage);
}

// The folder answers are taken in order. The first call returns "/stats", and the nullopt (a
// cancel) makes the second call return "".
TEST(StatFiles, ChooseFolderUsesThePromptAndEmptiesOnCancel)
{
    FakePlatform platform;
    platform.folderAnswers = {std::string("/stats"), std::nullopt};
    EXPECT_EQ(chooseStatisticsFolder(platform, "/qlx"), "/stats");
    EXPECT_EQ(chooseStatisticsFolder(platform, "/qlx"), "");
    ASSERT_EQ(platform.callsOf("chooseFolder").size(), 2u);
    EXPECT_EQ(platform.callsOf("chooseFolder")[0].args[0], "Select Your QLX Stat File Backup Folder:");
}

}  // namespace
