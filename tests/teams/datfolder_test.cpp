// The move to another DAT directory.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "teams/datfolder.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

TEST(DatFolder, ChangeDatDirectoryWritesAtOnceOrFallsBackToTheStoredOne)
{
    TempDir home;
    RunOptions o;
    o.Location.HomeDirectory = home.path();
    writeFileBytes(joinPath(home.path(), "dizaze.ini"), "[Location]\nDAT Directory=/stored\n");
    o.Location.DATDirectory = "/from/a/season";
    FakePlatform p;
    // With no folder answer queued, the choice fails: the call returns false and puts back the
    // directory stored in dizaze.ini, dropping the one set from a season.
    EXPECT_FALSE(changeDatDirectory(p, o));
    EXPECT_EQ(o.Location.DATDirectory, "/stored");
    EXPECT_EQ(p.callsOf("chooseFolder").at(0).args.at(0), "Select Your New QLX .DAT File Folder:");

    p.folderAnswers.push_back(std::string("/leagues/new one"));
    // A queued answer is taken, space and all, and dizaze.ini is rewritten with it before the call
    // returns.
    EXPECT_TRUE(changeDatDirectory(p, o));
    EXPECT_EQ(o.Location.DATDirectory, "/leagues/new one");
    EXPECT_EQ(readFileBytes(joinPath(home.path(), "dizaze.ini")).value_or(""),
              "[Location]\nDAT Directory=/leagues/new one\n");
}

}  // namespace
