// The season buttons: the file dialogs, where a season is saved and loaded,
// and the working folder afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/seasoncommands.h"
#include "settings/settingsfile.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

class SeasonCommands : public ::testing::Test {
protected:
    TempDir dir;
    RunOptions o;
    void SetUp() override { o.Location.HomeDirectory = dir.path(); }
};

TEST_F(SeasonCommands, CommandsUseTheDialogsAndTheDatDirectory)
{
    FakePlatform platform;
    o.Location.DATDirectory = dir.makeDir("dat");
    // Saved where the user chose it; a bare name goes into the DAT directory.
    const std::string elsewhere = dir.makeDir("seasons kept elsewhere");
    platform.saveAnswers.push_back(joinPath(elsewhere, "OTHER.ssn"));
    ASSERT_TRUE(saveSeasonCommand(platform, o));
    EXPECT_EQ(o.Options.SeasonCode, "OTHER.ssn");
    EXPECT_TRUE(fileExists(joinPath(elsewhere, "OTHER.ssn")));
    EXPECT_FALSE(fileExists(joinPath(o.Location.DATDirectory, "OTHER.ssn")));
    platform.saveAnswers.push_back(std::string("MYSEASON.ssn"));
    ASSERT_TRUE(saveSeasonCommand(platform, o));
    EXPECT_EQ(o.Options.SeasonCode, "MYSEASON.ssn");
    EXPECT_TRUE(fileExists(joinPath(o.Location.DATDirectory, "MYSEASON.ssn")));
    const auto save = platform.callsOf("saveFileName").at(0).args;
    EXPECT_EQ(save, (std::vector<std::string>{"SaveSseason Configuration", "QLX Season Files|*.ssn", "ssn",
                                              o.Location.DATDirectory, "Untitled"}));
    EXPECT_EQ(currentDirectory(), dir.path()) << "the working folder goes back to the home folder";

    // A name for which no file exists is refused and changes nothing.
    const RunOptions before = o;
    platform.openAnswers.push_back(std::string(joinPath(o.Location.DATDirectory, "NOSUCH.ssn")));
    std::string engine = "diamond";
    EXPECT_FALSE(loadSeasonCommand(platform, o, {}, &engine));
    EXPECT_EQ(describeOptions(o), describeOptions(before));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_NE(platform.messages()[0].find("NOSUCH.ssn"), std::string::npos);

    platform.openAnswers.push_back(std::string(joinPath(o.Location.DATDirectory, "MYSEASON.ssn")));
    EXPECT_TRUE(loadSeasonCommand(platform, o, {}, &engine, "Load a season"));
    EXPECT_EQ(platform.callsOf("openFileName").back().args.at(0), "Load a season");

    EXPECT_FALSE(loadSeasonCommand(platform, o, {}, &engine)) << "cancel";
}

TEST_F(SeasonCommands, ARefusedSaveStillSetsTheWorkingFolderBack)
{
    FakePlatform platform;
    o.Location.DATDirectory = dir.makeDir("dat");
    const std::string file = joinPath(o.Location.DATDirectory, "LOCKED.ssn");
    writeFileBytes(file, "[Options]\nSeason Code=LOCKED.ssn\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    ASSERT_TRUE(setCurrentDirectory(o.Location.DATDirectory));  // where the dialog may have left it
    platform.saveAnswers.push_back(file);
    EXPECT_THROW(saveSeasonCommand(platform, o), SettingsWriteError);
    EXPECT_EQ(currentDirectory(), dir.path());
}

// A season naming another DAT directory finds its schedule and series among
// that folder's files, not among the lists of the folder in use.
TEST_F(SeasonCommands, ASeasonOfAnotherFolderFindsItsFilesThere)
{
    FakePlatform platform;
    o.Location.DATDirectory = dir.makeDir("dat");
    const std::string other = dir.makeDir("other league");
    writeFileBytes(joinPath(other, "Season02.SCH"), "");
    writeFileBytes(joinPath(other, "Playoff.ser"), "");
    const std::string season = joinPath(other, "S2002.ssn");
    writeFileBytes(season, "[Options]\r\nDAT Directory=" + other +
                               "\r\nSeason Code=S2002.ssn\r\nQLX Version=2\r\n[Schedule Options]\r\n"
                               "Use Schedule File=1\r\nSchedule File=season02.sch\r\nSeries File=PLAYOFF.SER\r\n");
    OptionsLists lists;  // the folder in use holds neither file
    lists.scheduleFiles = {"LEAGUE.SCH"};
    platform.openAnswers.push_back(season);
    std::string engine = "diamond";
    ASSERT_TRUE(loadSeasonCommand(platform, o, lists, &engine));
    EXPECT_EQ(o.Location.DATDirectory, other);
    EXPECT_EQ(o.ScheduleOptions.ScheduleFile, "Season02.SCH");
    EXPECT_EQ(o.ScheduleOptions.SeriesFile, "Playoff.ser");
    EXPECT_EQ(o.Options.SeasonCode, "S2002.ssn");
    EXPECT_EQ(engine, "diamv45");
}

}  // namespace
