// When the league chart reads its teams again, and from where: the rows of
// the main window's statistics list when that list is shown (they cost
// nothing to take), else a scan of the DAT folder of its own, which is done
// only when the chart has none yet, the lists were scanned again since, or
// the folder changed. A chart that is hidden waits until it is shown again.
#pragma once
#include <string>

namespace runqlx {

// Where the chart's teams come from this time.
enum class ChartSourceTake {
    Nothing,    // the chart keeps what it has
    ShownList,  // the rows of the statistics list the main window shows
    Scan,       // a scan of the DAT folder
};

// What the main window offers now.
struct ChartListsNow {
    bool statisticsShown = false;  // the statistics list is the list shown
    std::string datDirectory;      // the folder the lists show
};

class ChartLoad {
public:
    // The window is shown (View > "League Chart").
    ChartSourceTake whenShown(const ChartListsNow& now) const;
    // The main window's lists were scanned again; `windowShown` tells
    // whether the chart is on the screen. A scan the chart's own "Refresh"
    // started changes nothing here: the refresh reads the teams itself.
    ChartSourceTake whenListsRescanned(const ChartListsNow& now, bool windowShown);
    // "Refresh": the lists were refreshed; the chart reads its teams again.
    ChartSourceTake whenRefreshed(const ChartListsNow& now) const;

    // The chart's "Refresh" runs the lists' refresh, whose rescan it ignores.
    void refreshStarted() { refreshing_ = true; }
    void refreshEnded() { refreshing_ = false; }
    // The chart now shows the teams of `folder`.
    void loaded(const std::string& folder);

    bool hasTeams() const { return loaded_; }

private:
    bool loaded_ = false;
    bool stale_ = false;  // the lists were scanned again since the last load
    bool refreshing_ = false;
    std::string folder_;
};

}  // namespace runqlx
