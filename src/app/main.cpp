// runqlx: the program. It reads no arguments of its own; its working directory
// is the home directory.
#include <QApplication>
#include <QScreen>
#include <exception>

#include "app/runhome.h"
#include "common/paths.h"
#include "platform/guard.h"
#include "platform/qtplatform.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Run QLX");
    QApplication::setApplicationDisplayName("Run QLX");
    runqlx::QtPlatform platform;
    int rc = 1;
    runqlx::runGuarded(platform, [&] {
        runqlx::Runhome home(platform, runqlx::currentDirectory());
        platform.setWindow(&home);
        home.adjustSize();
        if (const QScreen* screen = home.screen())
            home.move(screen->availableGeometry().center() - home.rect().center());
        home.show();
        rc = QApplication::exec();
    });
    return rc;
}
