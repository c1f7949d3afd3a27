// The commands that lead to an engine run: "Team Options", "Schedule Options",
// "Run QLX", "Continue" and "Load QLXB".
#pragma once
#include <QObject>
#include <QWidget>
#include <string>

#include "app/appstate.h"
#include "app/mainmenu.h"
#include "platform/platform.h"

namespace runqlx {

class RunCommands : public QObject {
    Q_OBJECT
public:
    RunCommands(AppState& state, Platform& platform, QWidget* window);

    // Connects and enables the entries this object serves.
    void attachMenu(MainMenu& menu);

signals:
    // After "Continue": the recap of that run's statistic file is to be shown.
    void recapRequested(const std::string& statisticFile);

private:
    AppState& state_;
    Platform& platform_;
    QWidget* window_;
};

}  // namespace runqlx
