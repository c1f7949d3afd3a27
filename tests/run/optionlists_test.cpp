// The options lists from a scan whose folder a watch has seen stay as it
// was: the record is taken for the folder, with no look at it; without the
// watch's word, or for another folder, the folder is read.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "run/optionlists.h"
#include "teams/catalogue.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

struct Folder {
    TempDir dir;
    std::string dat = dir.makeDir("dat");
    Folder()
    {
        writeFileBytes(joinPath(dat, "HARBORS.dat"), "*A       E2001 HARBORS\r\n");
        writeFileBytes(joinPath(dat, "notes.dat"), "# notes\r\n");
        writeFileBytes(joinPath(dat, "LEAGUE.SCH"), "");
        writeFileBytes(joinPath(dat, "Playoff.ser"), "");
    }
    ScannedFolder scan() const
    {
        ScanSettings s;
        s.datDirectory = dat;
        s.recordFolder = true;
        SilentScanObserver quiet;
        return scanCatalogue(s, quiet).folder;
    }
};

}  // namespace

TEST(OptionLists, TheWatchedRecordIsTheFolder)
{
    Folder f;
    const ScannedFolder seen = f.scan();
    EXPECT_EQ(seen.scheduleFiles, std::vector<std::string>{"LEAGUE.SCH"});
    EXPECT_EQ(seen.seriesFiles, std::vector<std::string>{"Playoff.ser"});
    const OptionsLists read = gatherOptionsLists(f.dat);
    EXPECT_EQ(read.teams, std::vector<std::string>{"HARBORS"});

    // The folder changes where the record does not say so (as it never
    // does while the watch sees no change): a record the watch vouches for
    // is believed, one it does not is not.
    writeFileBytes(joinPath(f.dat, "MINERS.dat"), "*A       E2001 MINERS\r\n");
    writeFileBytes(joinPath(f.dat, "SPRING.sch"), "");
    ScannedFolder watched = seen;
    watched.watchedUnchanged = true;
    const OptionsLists trusted = gatherOptionsLists(f.dat, &watched);
    EXPECT_EQ(trusted.teams, std::vector<std::string>{"HARBORS"});
    EXPECT_EQ(trusted.scheduleFiles, std::vector<std::string>{"LEAGUE.SCH"});
    EXPECT_EQ(trusted.seriesFiles, std::vector<std::string>{"Playoff.ser"});
    EXPECT_FALSE(trusted.findUnlisted);

    const OptionsLists looked = gatherOptionsLists(f.dat, &seen);
    EXPECT_EQ(looked.teams, (std::vector<std::string>{"HARBORS", "MINERS"}));
    EXPECT_EQ(looked.scheduleFiles, (std::vector<std::string>{"LEAGUE.SCH", "SPRING.sch"}));

    // Another folder's record is never this folder.
    watched.datDirectory = f.dat + "/";
    EXPECT_EQ(gatherOptionsLists(f.dat, &watched).teams, (std::vector<std::string>{"HARBORS", "MINERS"}));

    // A record of nothing found goes the long way, which looks at the folder.
    ScannedFolder empty;
    empty.datDirectory = f.dat;
    empty.watchedUnchanged = true;
    EXPECT_EQ(gatherOptionsLists(f.dat, &empty).teams, (std::vector<std::string>{"HARBORS", "MINERS"}));
}
