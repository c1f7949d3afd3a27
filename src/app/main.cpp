// runqlx: the program. It reads no arguments of its own; its working directory
// is the home directory.
#include <QApplication>
#include <QTimer>
#include <exception>

#include "app/runhome.h"
#include "common/atomicfile.h"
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
    // A settings file whose last write was cut short and has been completed
    // is told once the event loop has control, not in the middle of a read.
    runqlx::setCompletedWriteNotice([&platform](const std::string& text) {
        QTimer::singleShot(0, qApp,
                           [&platform, text] { platform.showMessage(text, runqlx::MessageIcon::Warning, "Run QLX"); });
    });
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
