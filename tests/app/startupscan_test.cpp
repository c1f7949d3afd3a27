// The scan started with the program, before the main window is built: the
// window shows what a scan of its own shows (rows, counts, messages,
// players), tells of team files changed since the scan read them, and scans
// on its own when its settings ask for another scan.
#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "app/runhome.h"
#include "app/startupscan.h"
#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "teams/teamlines.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/fiveteams.h"
#include "testsupport/leaguehome.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

QStringList playersOf(const PlayerStore& store)
{
    QStringList out;
    out << QString("filled %1").arg(store.filled());
    for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers})
        for (std::size_t row = 0; row < store.rows(kind); ++row) {
            QString text;
            for (int c = 0; c < playerColumnCount(kind); ++c)
                text += QString::fromStdString(store.cellText(kind, row, c)) + "|";
            out << text;
        }
    return out;
}

// What a window shows once started, its messages included.
struct Shown {
    QStringList teams, stats, players;
    QString count;
    std::vector<std::string> messages;
};
Shown shownBy(Runhome& w, const FakePlatform& platform)
{
    return {rowsOf(w.teamLists()->teamModel()), rowsOf(w.teamLists()->statsModel()), playersOf(w.players()),
            w.teamLists()->teamCountLabel()->text(), platform.messages()};
}

// Waits until the scan started for `home` has read every row.
bool startedScanHasRead(const std::string& home)
{
    const std::shared_ptr<ScanAhead> scan = startedScan(home);
    if (!scan)
        return false;
    for (int i = 0; i < 1000 && !scan->rowsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return scan->rowsDone();
}

}  // namespace

class StartupScanTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowShowsWhatItsOwnScanShows_data();
    void theWindowShowsWhatItsOwnScanShows();
    void filesChangedSinceTheScanReadThemAreTold();
    void anotherFolderOrListMeansAScanOfTheWindowsOwn();
    void noScanWithoutAFolderOrForAnotherHome();
};

void StartupScanTest::theWindowShowsWhatItsOwnScanShows_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::newRow("statistics list, loading screen, detailed messages")
        << QByteArray("List View Style=0\r\nLoading Screen=1\r\nShow Detailed Error Messages=1\r\n");
    QTest::newRow("statistics list, sorted by at bats")
        << QByteArray("List View Style=0\r\nSort By=5\r\nSort Order=0\r\nShow Detailed Error Messages=0\r\n");
    QTest::newRow("team list, detailed messages")
        << QByteArray("List View Style=1\r\nShow Detailed Error Messages=1\r\n");
}

void StartupScanTest::theWindowShowsWhatItsOwnScanShows()
{
    QFETCH(QByteArray, options);
    League league(options.toStdString());
    Shown own;
    {
        FakePlatform platform;
        Runhome w(platform, league.home.path());
        own = shownBy(w, platform);
    }
    QVERIFY(own.stats.size() + own.teams.size() >= 5);

    // Taken over while it may still be reading, and once it has read everything.
    for (bool waited : {false, true}) {
        startScanAhead(league.home.path());
        QVERIFY(startedScan(league.home.path()));
        if (waited)
            QVERIFY(startedScanHasRead(league.home.path()));
        FakePlatform platform;
        Runhome w(platform, league.home.path());
        QVERIFY(!startedScan(league.home.path()));  // taken
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Shown ahead = shownBy(w, platform);
        QCOMPARE(ahead.teams, own.teams);
        QCOMPARE(ahead.stats, own.stats);
        QCOMPARE(ahead.count, own.count);
        QCOMPARE(ahead.messages, own.messages);
        QCOMPARE(ahead.players, own.players);
        QVERIFY(!w.teamFilesChangedNotice()->isVisible());
    }
}

void StartupScanTest::filesChangedSinceTheScanReadThemAreTold()
{
    League league("List View Style=0\r\nShow Detailed Error Messages=0\r\n");
    startScanAhead(league.home.path());
    QVERIFY(startedScanHasRead(league.home.path()));
    // Changed after the scan read the folder, before the window exists.
    std::filesystem::remove(joinPath(league.dat, "BAKER.dat"));
    league.write("ECHO.dat", teamText("ECHO", 600));

    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TeamListsPanel* p = w.teamLists();
    // The rows are those the scan read, and the change is told at once.
    QVERIFY(rowsOf(p->statsModel()).join('\n').contains("BAKER.dat"));
    QVERIFY(!rowsOf(p->statsModel()).join('\n').contains("ECHO.dat"));
    QTRY_VERIFY(w.teamFilesChangedNotice()->isVisible());

    // Refresh gives what a fresh start gives.
    QTest::mouseClick(w.refreshChangedButton(), Qt::LeftButton);
    QTRY_VERIFY(!w.teamFilesChangedNotice()->isVisible());
    FakePlatform freshPlatform;
    Runhome fresh(freshPlatform, league.home.path());
    QCOMPARE(rowsOf(p->statsModel()), rowsOf(fresh.teamLists()->statsModel()));
    QCOMPARE(playersOf(w.players()), playersOf(fresh.players()));
}

void StartupScanTest::anotherFolderOrListMeansAScanOfTheWindowsOwn()
{
    League league("List View Style=0\r\n");
    const std::string ini = joinPath(league.home.path(), "dizaze.ini");
    const std::string other = league.home.makeDir("other");
    writeFileBytes(joinPath(other, "ZULU.dat"), teamText("ZULU", 100));

    struct Change {
        const char* name;
        std::string settings;
    };
    const Change changes[] = {
        {"another list", "[Location]\r\nDAT Directory=" + league.dat + "\r\n[Options]\r\nList View Style=1\r\n"},
        {"another folder", "[Location]\r\nDAT Directory=" + other + "\r\n[Options]\r\nList View Style=0\r\n"},
        {"the loading screen",
         "[Location]\r\nDAT Directory=" + league.dat + "\r\n[Options]\r\nList View Style=0\r\nLoading Screen=1\r\n"},
    };
    const std::string first = "[Location]\r\nDAT Directory=" + league.dat + "\r\n[Options]\r\nList View Style=0\r\n";
    for (const Change& c : changes) {
        writeFileBytes(ini, c.settings);
        Shown own;
        {
            FakePlatform platform;
            Runhome w(platform, league.home.path());
            own = shownBy(w, platform);
        }
        // The settings change between the program's start and its window's read of them.
        writeFileBytes(ini, first);
        startScanAhead(league.home.path());
        QVERIFY2(startedScanHasRead(league.home.path()), c.name);
        writeFileBytes(ini, c.settings);
        FakePlatform platform;
        Runhome w(platform, league.home.path());
        const Shown shown = shownBy(w, platform);
        QVERIFY2(shown.teams == own.teams && shown.stats == own.stats && shown.players == own.players, c.name);
        QCOMPARE(shown.count, own.count);
    }
}

void StartupScanTest::noScanWithoutAFolderOrForAnotherHome()
{
    TempDir home;
    // No settings file, and one that names no folder.
    startScanAhead(home.path());
    QVERIFY(!startedScan(home.path()));
    writeFileBytes(joinPath(home.path(), "dizaze.ini"), "[Options]\r\nList View Style=0\r\n");
    startScanAhead(home.path());
    QVERIFY(!startedScan(home.path()));

    // A named pipe in its place is refused without waiting for a writer.
    std::filesystem::remove(joinPath(home.path(), "dizaze.ini"));
    QCOMPARE(::mkfifo(joinPath(home.path(), "dizaze.ini").c_str(), 0600), 0);
    startScanAhead(home.path());
    QVERIFY(!startedScan(home.path()));

    // A scan started for one home is not another's.
    League league("List View Style=1\r\n");
    startScanAhead(league.home.path());
    QVERIFY(startedScan(league.home.path()));
    QVERIFY(!takeStartedScan(home.path()));
    QVERIFY(!startedScan(league.home.path()));

    // A settings file whose write in place was cut short is left to the
    // window, whose read completes it and tells so.
    const std::string ini = joinPath(league.home.path(), "dizaze.ini");
    struct stat st {};
    QCOMPARE(::stat(ini.c_str(), &st), 0);
    writeFileBytes(inPlaceCopyPath(ini, st.st_ino), *readFileBytes(ini));
    startScanAhead(league.home.path());
    QVERIFY(!startedScan(league.home.path()));
}

QTEST_MAIN(StartupScanTest)
#include "startupscan_test.moc"
