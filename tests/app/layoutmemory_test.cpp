// What the main window remembers of its looks in the user's configuration
// folder: the team lists' column widths and the window's position, restored at
// the next start, kept apart from dizaze.ini.
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "schedule/ui/recapview.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Every configuration file of this run goes to a folder of its own, never the
// user's: set before the application (and any QSettings) exists.
struct ConfigHome {
    TempDir dir;
    ConfigHome() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path())); }
} configHome;

std::string memoryFile()
{
    return configHome.dir.path() + "/runqlx/runqlx.conf";
}

// A home folder whose dizaze.ini needs no rewrite at start-up.
struct Home {
    TempDir home;
    std::string ini = joinPath(home.path(), "dizaze.ini");
    Home()
    {
        writeFileBytes(ini, "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + home.path() +
                                "\r\n; the user's own note\r\n[Options]\r\nSort By=0\r\n");
    }
};

// A window started as the program starts it, with its memory.
std::unique_ptr<Runhome> start(Platform& platform, const Home& home)
{
    auto w = std::make_unique<Runhome>(platform, home.home.path());
    w->rememberLayoutIn(Runhome::openLayoutMemory());
    w->placeOnScreen();
    return w;
}

QPoint centred(const Runhome& w)
{
    return w.screen()->availableGeometry().center() - w.rect().center();
}

int width(QTableView* view, int column)
{
    return view->horizontalHeader()->sectionSize(column);
}

}  // namespace

class LayoutMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void memoryIsInTheUsersConfigFolder();
    void widthsAndPositionComeBackAtTheNextStart();
    void aPositionOffEveryScreenIsNotUsed_data();
    void aPositionOffEveryScreenIsNotUsed();
    void widthsOutOfReasonKeepTheBuiltWidths();
    void aWindowWithoutMemoryWritesNothing();
    void theRecapEncodingChosenComesBackAtTheNextStart();
};

void LayoutMemoryTest::init()
{
    auto memory = Runhome::openLayoutMemory();
    memory->clear();
    memory->sync();
}

void LayoutMemoryTest::memoryIsInTheUsersConfigFolder()
{
    QCOMPARE(Runhome::openLayoutMemory()->fileName().toStdString(), memoryFile());
}

void LayoutMemoryTest::widthsAndPositionComeBackAtTheNextStart()
{
    Home home;
    const std::string iniBefore = *readFileBytes(home.ini);
    FakePlatform platform;
    {
        auto w = start(platform, home);
        QCOMPARE(w->pos(), centred(*w));  // nothing remembered yet
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TeamListsPanel* p = w->teamLists();
        p->teamView()->horizontalHeader()->resizeSection(6, 300);  // as a drag of the divider does
        p->statsView()->horizontalHeader()->resizeSection(5, 77);
        // A changed width reaches the file while the program runs.
        QTRY_VERIFY(readFileBytes(memoryFile()).value_or("").find("77") != std::string::npos);
        w->move(40, 30);
        QVERIFY(w->close());
    }
    QCOMPARE(*readFileBytes(home.ini), iniBefore);  // dizaze.ini is not touched

    auto w = start(platform, home);
    TeamListsPanel* p = w->teamLists();
    QCOMPARE(width(p->teamView(), 6), 300);
    QCOMPARE(width(p->statsView(), 5), 77);
    QCOMPARE(width(p->teamView(), 0), 125);  // the others as built
    QCOMPARE(width(p->statsView(), 6), 40);
    QCOMPARE(w->pos(), QPoint(40, 30));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->pos(), QPoint(40, 30));
}

namespace {
// Where a remembered position lies, against the screen's free area.
enum Place {
    OnTheScreen,
    AgainstTheRightEdge,
    AThirdBelowTheBottomEdge,
    OffTheLeftTitleBarInReach,
    OffTheBottomTitleBarInReach,
    FarRightAndBelow,
    FarLeft,
    AboveTheScreen,
    TitleBarBelowTheBottomEdge,
};

QPoint positionAt(Place place, const QRect& screen, const QSize& window)
{
    switch (place) {
    case OnTheScreen:
        return screen.topLeft() + QPoint(60, 50);
    case AgainstTheRightEdge:
        return QPoint(screen.right() + 1 - window.width(), screen.top() + 20);
    case AThirdBelowTheBottomEdge:
        return QPoint(screen.left() + 10, screen.bottom() + 1 - window.height() * 2 / 3);
    case OffTheLeftTitleBarInReach:  // 90 pixels of its width on the screen
        return QPoint(screen.left() - window.width() + 90, screen.top() + 50);
    case OffTheBottomTitleBarInReach:  // its top 30 pixels on the screen
        return QPoint(screen.left() + 100, screen.bottom() + 1 - 30);
    case FarRightAndBelow:
        return screen.bottomRight() + QPoint(1000, 1000);
    case FarLeft:
        return QPoint(screen.left() - window.width() - 100, screen.top() + 100);
    case AboveTheScreen:
        return QPoint(screen.left() + 100, screen.top() - window.height());
    case TitleBarBelowTheBottomEdge:  // 5 pixels on the screen
        return QPoint(screen.left() + 100, screen.bottom() + 1 - 5);
    }
    return {};
}
}  // namespace

void LayoutMemoryTest::aPositionOffEveryScreenIsNotUsed_data()
{
    QTest::addColumn<int>("place");  // a Place, or -1 for a value that is not a position
    QTest::addColumn<bool>("used");
    QTest::newRow("on the screen") << int(OnTheScreen) << true;
    QTest::newRow("against the right edge") << int(AgainstTheRightEdge) << true;
    QTest::newRow("a third below the bottom edge") << int(AThirdBelowTheBottomEdge) << true;
    // A title bar partly off the screen, or most of the window off it (the
    // screen shrank, or its scale grew): centred instead.
    QTest::newRow("off the left, some title bar in reach") << int(OffTheLeftTitleBarInReach) << false;
    QTest::newRow("off the bottom, title bar in reach") << int(OffTheBottomTitleBarInReach) << false;
    QTest::newRow("far right and below") << int(FarRightAndBelow) << false;
    QTest::newRow("far left") << int(FarLeft) << false;
    QTest::newRow("above the screen") << int(AboveTheScreen) << false;
    QTest::newRow("title bar below the bottom edge") << int(TitleBarBelowTheBottomEdge) << false;
    QTest::newRow("not a position") << -1 << false;
}

void LayoutMemoryTest::aPositionOffEveryScreenIsNotUsed()
{
    QFETCH(int, place);
    QFETCH(bool, used);
    QCOMPARE(QGuiApplication::screens().size(), 1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Home home;
    FakePlatform platform;
    QSize size;
    {
        auto probe = start(platform, home);  // the window's size
        size = probe->frameGeometry().size();
    }
    const QPoint stored = place < 0 ? QPoint() : positionAt(Place(place), screen, size);
    Runhome::openLayoutMemory()->setValue("MainWindow/position",
                                          place < 0 ? QVariant(QString("60 50")) : QVariant(stored));
    auto w = start(platform, home);
    QCOMPARE(w->pos(), used ? stored : centred(*w));
}

void LayoutMemoryTest::widthsOutOfReasonKeepTheBuiltWidths()
{
    Runhome::openLayoutMemory()->setValue("TeamList/columnWidths",
                                          QStringList{"0", "abc", "99999", " 90", "-5", "60", "240", "70", "80"});
    Runhome::openLayoutMemory()->setValue("StatsList/columnWidths", QStringList{"99"});
    Home home;
    FakePlatform platform;
    auto w = start(platform, home);
    QTableView* teams = w->teamLists()->teamView();
    const int expected[7] = {125, 50, 75, 90, 50, 60, 240};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(width(teams, c), expected[c]);
    QCOMPARE(width(w->teamLists()->statsView(), 0), 99);
    QCOMPARE(width(w->teamLists()->statsView(), 1), 40);
}

void LayoutMemoryTest::aWindowWithoutMemoryWritesNothing()
{
    std::filesystem::remove_all(configHome.dir.path() + "/runqlx");
    Home home;
    FakePlatform platform;
    {
        Runhome w(platform, home.home.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.teamLists()->teamView()->horizontalHeader()->resizeSection(0, 200);
        QVERIFY(w.close());
    }
    QCoreApplication::processEvents();
    QVERIFY(!std::filesystem::exists(configHome.dir.path() + "/runqlx"));
}

void LayoutMemoryTest::theRecapEncodingChosenComesBackAtTheNextStart()
{
    Home home;
    FakePlatform platform;
    {
        auto w = start(platform, home);
        QVERIFY(w->menu().recapEncodings[0]->isChecked());
        QCOMPARE(w->recapView()->recapEncoding(), RecapEncoding::Automatic);
        w->menu().recapEncodings[2]->trigger();
        w->close();
    }
    auto w = start(platform, home);
    QVERIFY(w->menu().recapEncodings[2]->isChecked());
    QVERIFY(!w->menu().recapEncodings[0]->isChecked());
    QCOMPARE(w->recapView()->recapEncoding(), RecapEncoding::Cp437);
    // Kept with the window's looks, never in the league's dizaze.ini.
    QVERIFY(readFileBytes(memoryFile()).value_or("").find("encoding=cp437") != std::string::npos);
    QVERIFY(readFileBytes(home.ini).value_or("").find("cp437") == std::string::npos);
}

QTEST_MAIN(LayoutMemoryTest)
#include "layoutmemory_test.moc"
