#include "charts/chartload.h"

namespace runqlx {

ChartSourceTake ChartLoad::whenShown(const ChartListsNow& now) const
{
    if (now.statisticsShown)
        return ChartSourceTake::ShownList;
    if (!loaded_ || stale_ || folder_ != now.datDirectory)
        return ChartSourceTake::Scan;
    return ChartSourceTake::Nothing;
}

ChartSourceTake ChartLoad::whenListsRescanned(const ChartListsNow& now, bool windowShown)
{
    if (!loaded_ || refreshing_)
        return ChartSourceTake::Nothing;
    if (!windowShown) {
        stale_ = true;
        return ChartSourceTake::Nothing;
    }
    if (now.statisticsShown)
        return ChartSourceTake::ShownList;
    // A scan of its own only when the team list shows another folder than
    // the chart; otherwise the next showing scans (the chart may be closed
    // before it would be seen).
    if (folder_ != now.datDirectory)
        return ChartSourceTake::Scan;
    stale_ = true;
    return ChartSourceTake::Nothing;
}

ChartSourceTake ChartLoad::whenRefreshed(const ChartListsNow& now) const
{
    return now.statisticsShown ? ChartSourceTake::ShownList : ChartSourceTake::Scan;
}

void ChartLoad::loaded(const std::string& folder)
{
    loaded_ = true;
    stale_ = false;
    folder_ = folder;
}

}  // namespace runqlx
