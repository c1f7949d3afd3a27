// When the league chart reads its teams again: the statistics list's rows
// whenever that list is shown, its own scan only when it has no teams yet,
// the lists were scanned since or the folder changed, and nothing while it
// is hidden or its own "Refresh" runs the lists' refresh.
#include <gtest/gtest.h>

#include "charts/chartload.h"

namespace runqlx {
namespace {

using T = ChartSourceTake;
const ChartListsNow kStats{true, "/league"};
const ChartListsNow kTeams{false, "/league"};
const ChartListsNow kOtherFolder{false, "/other"};

TEST(ChartLoad, ShowingTakesTheShownListOrScansWhatIsMissing)
{
    ChartLoad load;
    EXPECT_EQ(load.whenShown(kStats), T::ShownList);
    EXPECT_EQ(load.whenShown(kTeams), T::Scan);
    load.loaded("/league");
    EXPECT_TRUE(load.hasTeams());
    EXPECT_EQ(load.whenShown(kTeams), T::Nothing);
    EXPECT_EQ(load.whenShown(kStats), T::ShownList);
    EXPECT_EQ(load.whenShown(kOtherFolder), T::Scan);
}

TEST(ChartLoad, ARescanOfTheListsIsFollowedAsCheaplyAsPossible)
{
    const struct {
        const char* what;
        ChartListsNow now;
        bool shown;
        T take;      // at the rescan
        T nextShow;  // when shown again with the team list of the same folder
    } cases[] = {
        {"hidden: it waits, then scans", kStats, false, T::Nothing, T::Scan},
        {"shown, statistics list", kStats, true, T::ShownList, T::Nothing},
        {"shown, team list of its folder: read at the next showing", kTeams, true, T::Nothing, T::Scan},
        {"shown, team list of another folder", kOtherFolder, true, T::Scan, T::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartLoad load;
        EXPECT_EQ(load.whenListsRescanned(c.now, c.shown), T::Nothing);  // no teams yet: nothing to follow
        load.loaded("/league");
        EXPECT_EQ(load.whenListsRescanned(c.now, c.shown), c.take);
        if (c.take != T::Nothing)
            load.loaded(c.now.datDirectory);
        EXPECT_EQ(load.whenShown({false, c.now.datDirectory}), c.nextShow);
    }
}

TEST(ChartLoad, ItsOwnRefreshIgnoresTheRescanItCauses)
{
    ChartLoad load;
    load.loaded("/league");
    load.refreshStarted();
    EXPECT_EQ(load.whenListsRescanned(kTeams, true), T::Nothing);
    EXPECT_EQ(load.whenListsRescanned(kStats, true), T::Nothing);
    load.refreshEnded();
    EXPECT_EQ(load.whenRefreshed(kTeams), T::Scan);
    EXPECT_EQ(load.whenRefreshed(kStats), T::ShownList);
    load.loaded("/league");
    EXPECT_EQ(load.whenShown(kTeams), T::Nothing);
}

}  // namespace
}  // namespace runqlx
