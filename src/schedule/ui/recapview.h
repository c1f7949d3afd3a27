// The recap view: the engine's recap file, its status line, and the calendar
// panel that slides up from it.
#pragma once
#include <QWidget>

#include "app/appstate.h"
#include "app/mainmenu.h"
#include "platform/platform.h"

namespace runqlx {

class RecapView : public QWidget {
    Q_OBJECT
public:
    RecapView(AppState& state, Platform& platform, QWidget* parent = nullptr);

    // Connects and enables "Ballpark Pictures".
    void attachMenu(MainMenu& menu);
    // First show of the main window: the recap, then the calendar's start-up.
    void firstShow();
    // Shows statisticFile + ".prn" when the file-name part is not empty.
    void showRecap(const std::string& statisticFile);

private:
    AppState& state_;
    Platform& platform_;
};

}  // namespace runqlx
