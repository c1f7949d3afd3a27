// The classic view's team lists: the file-information list, the statistics
// list, "# of Teams", "Find Team", the selection labels, "Refresh List" and
// "Select None".
#pragma once
#include <QWidget>

#include "app/appstate.h"
#include "app/mainmenu.h"
#include "platform/platform.h"

namespace runqlx {

class TeamListsPanel : public QWidget {
    Q_OBJECT
public:
    TeamListsPanel(AppState& state, Platform& platform, QWidget* parent = nullptr);

    // Connects and enables the View ▸ "Team List Options" entries.
    void attachMenu(MainMenu& menu);
    // Applies the list style and grid read at start-up.
    void applyViewState();
    // Scans the DAT directory into the visible list; sorts it afterwards when asked.
    void rescan(bool sortAfter);

signals:
    // A detailed scan error asks the window to show its folder labels again.
    void folderLabelsNeedRefresh();

private:
    AppState& state_;
    Platform& platform_;
};

}  // namespace runqlx
