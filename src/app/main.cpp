// runqlx: the program. It reads no arguments of its own; its working directory
// is the home directory.
#include <QApplication>
#include <exception>

#include "app/runhome.h"
#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qtplatform.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Only the name: a display name would be added to every window's title bar
    // ("About Run QLX... - Run QLX"), and each window has a caption of its own.
    QApplication::setApplicationName("Run QLX");
    // The desktop entry is runqlx.desktop: by this name a Wayland desktop
    // finds it for the window (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName("runqlx");
    QApplication::setWindowIcon(runqlx::Runhome::programIcon());
    runqlx::QtPlatform platform;
    int rc = 1;
    runqlx::runGuarded(platform, [&] {
        runqlx::Runhome home(platform, runqlx::currentDirectory());
        platform.setWindow(&home);
        home.rememberLayoutIn(runqlx::Runhome::openLayoutMemory());
        home.placeOnScreen();
        home.show();
        rc = QApplication::exec();
    });
    return rc;
}
