// runqlx: the program. Its working directory is the home directory. Of its
// arguments it answers only --version and --help, both without a window;
// any other is left to Qt's own options (-platform, -style, ...) or ignored.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/runhome.h"
#include "app/startupscan.h"
#include "common/atomicfile.h"
#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qtplatform.h"

namespace {

const char* const kUsage = "Usage: runqlx [--version | --help]\n"
                           "Run QLX, the desktop front end for the QLX baseball engine. Start it in the folder\n"
                           "that holds the engine programs: that folder is its home directory, where it keeps\n"
                           "dizaze.ini. It takes no other arguments of its own.\n"
                           "  --version  print the version and exit\n"
                           "  --help     print this text and exit\n"
                           "runqlx-cli does the same work without a window, for scripts.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered before Qt starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("runqlx " RUNQLX_VERSION "\n", stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    // The team folder's scan starts now, on a thread of its own, and goes on
    // while Qt starts and the window is built.
    const std::string home = runqlx::currentDirectory();
    runqlx::startScanAhead(home);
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
        runqlx::Runhome window(platform, home);
        platform.setWindow(&window);
        window.rememberLayoutIn(runqlx::Runhome::openLayoutMemory());
        window.placeOnScreen();
        window.show();
        rc = QApplication::exec();
    });
    return rc;
}
