// The watched DAT folder in the main window: "Team files changed: Refresh"
// shows when team files are added, removed or written, and its "Refresh"
// gives the list a fresh scan gives while reading only what changed; the
// options dialog takes its lists from the scan while the watch sees no change.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/optionform.h"
#include "run/optionlists.h"
#include "run/ui/runoptions1024.h"
#include "teams/teamlines.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/fiveteams.h"
#include "testsupport/leaguehome.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

// What a new start of the program on the same home shows.
struct Fresh {
    QStringList teams, stats;
    QString count;
};
Fresh freshStart(const League& league)
{
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    return {rowsOf(w.teamLists()->teamModel()), rowsOf(w.teamLists()->statsModel()),
            w.teamLists()->teamCountLabel()->text()};
}

}  // namespace

class TeamFilesChangedTest : public QObject {
    Q_OBJECT
private slots:
    void refreshGivesTheListOfAFreshScan_data();
    void refreshGivesTheListOfAFreshScan();
    void refreshReadsOnlyTheFilesThatChanged();
    void optionsListsComeFromTheScanWhileTheWatchSeesNoChange();
    void aChangeWhileTheListsAreReadIsToldWhenTheyAreDone();
};

void TeamFilesChangedTest::refreshGivesTheListOfAFreshScan_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::newRow("team list, by file name") << QByteArray("List View Style=1\r\nSort By=0\r\nSort Order=1\r\n");
    QTest::newRow("statistics list, most at bats first, loading screen")
        << QByteArray("List View Style=0\r\nSort By=5\r\nSort Order=0\r\nLoading Screen=1\r\n");
}

void TeamFilesChangedTest::refreshGivesTheListOfAFreshScan()
{
    QFETCH(QByteArray, options);
    League league(options.toStdString());
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TeamListsPanel* p = w.teamLists();
    QWidget* notice = w.teamFilesChangedNotice();
    QVERIFY(!notice->isVisible());
    QCOMPARE(w.refreshChangedButton()->text(), QString("Refresh"));
    QTest::keyClicks(p->findEdit(), "cha");
    QCOMPARE(p->currentLabel()->text(), QString("CHARLIE.dat"));

    // Files of other kinds change nothing the lists show.
    league.write("NOTES.txt", "*A\r\n");
    league.write("LEAGUE.sch", "");
    QTest::qWait(50);
    QVERIFY(!notice->isVisible());

    // Team files added, written and removed: told at once.
    league.write("AARDVARK.dat", teamText("AARDVARK", 700));
    QTRY_VERIFY(notice->isVisible());
    league.write("CHARLIE.dat", teamText("CHARLIE CLUB", 650));
    league.write("NOTES.dat", teamText("NOTES", 50));
    std::filesystem::remove(joinPath(league.dat, "ABLE.dat"));
    std::filesystem::rename(joinPath(league.dat, "DOG.dat"), joinPath(league.dat, "ZEBRA.dat"));

    QSignalSpy rescanned(p, &TeamListsPanel::listsRescanned);
    QTest::mouseClick(w.refreshChangedButton(), Qt::LeftButton);
    QCOMPARE(rescanned.count(), 1);
    QVERIFY(!notice->isVisible());
    const Fresh fresh = freshStart(league);
    QCOMPARE(rowsOf(p->teamModel()), fresh.teams);
    QCOMPARE(rowsOf(p->statsModel()), fresh.stats);
    QCOMPARE(p->teamCountLabel()->text(), fresh.count);
    // The team selected before stays selected, wherever it now stands.
    QCOMPARE(p->selectedFileName(), std::string("CHARLIE.dat"));

    // A change after the refresh is told again.
    league.write("BAKER.dat", teamText("BAKER", 10));
    QTRY_VERIFY(notice->isVisible());
    QTest::mouseClick(w.refreshChangedButton(), Qt::LeftButton);
    QCOMPARE(rowsOf(p->visibleView() == p->teamView() ? p->teamModel() : p->statsModel()),
             options.contains("Style=1") ? freshStart(league).teams : freshStart(league).stats);
}

// The refresh reads the files that changed and no other: a bad team file it
// keeps is not told of again, as "Refresh List", which reads every file, tells
// of it; once written, it is read and told of again.
void TeamFilesChangedTest::refreshReadsOnlyTheFilesThatChanged()
{
    League league("List View Style=0\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    QCOMPARE(platform.messages().size(), size_t{1});
    QVERIFY(platform.messages()[0].find("BROKEN.dat") != std::string::npos);
    platform.calls.clear();

    league.write("EASY.dat", teamText("EASY", 120));
    QTRY_VERIFY(w.teamFilesChangedNotice()->isVisibleTo(&w));
    w.refreshChangedButton()->click();
    QCOMPARE(platform.messages().size(), size_t{0});
    QCOMPARE(w.teamLists()->statsModel()->rowCount(), 6);

    std::string broken = teamText("BROKEN", 310);
    broken[broken.find("\r\n") + 2 + 44] = 'y';
    league.write("BROKEN.dat", broken);
    QTRY_VERIFY(w.teamFilesChangedNotice()->isVisibleTo(&w));
    w.refreshChangedButton()->click();
    QCOMPARE(platform.messages().size(), size_t{1});

    platform.calls.clear();
    QTest::mouseClick(w.teamLists()->refreshButton(), Qt::LeftButton);
    QCOMPARE(platform.messages().size(), size_t{1});
    QVERIFY(!w.teamFilesChangedNotice()->isVisibleTo(&w));
}

// While the watch has seen no team, schedule or series file change since the
// scan, the scan's record is the folder for the options dialog; a file
// written just now, before the event loop has run, is seen at the next opening.
void TeamFilesChangedTest::optionsListsComeFromTheScanWhileTheWatchSeesNoChange()
{
    League league("List View Style=1\r\n");
    league.write("PLAYOFF.ser", "");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    TeamListsPanel* p = w.teamLists();
    QVERIFY(p->folderWatcher()->watching());
    QVERIFY(p->scannedFolder().watchedUnchanged);
    Runoptions1024* dialog = w.optionsDialog();
    dialog->prepare(w.state().options.Options.QLXVersion);
    QCOMPARE(dialog->form().teams(), teamChoices(league.dat));
    QCOMPARE(dialog->form().seriesFiles(), std::vector<std::string>{"PLAYOFF.ser"});

    // Written with no event handled since: the next opening lists it.
    league.write("EASY.dat", teamText("EASY", 120));
    league.write("SPRING.sch", "");
    dialog->prepare(w.state().options.Options.QLXVersion);
    QVERIFY(!p->scannedFolder().watchedUnchanged);
    QCOMPARE(dialog->form().teams(), teamChoices(league.dat));
    QCOMPARE(dialog->form().scheduleFiles(), std::vector<std::string>{"SPRING.sch"});
    QVERIFY(std::find(dialog->form().teams().begin(), dialog->form().teams().end(), "EASY") !=
            dialog->form().teams().end());

    // A refresh makes the record the folder again.
    w.refreshChangedButton()->click();
    QVERIFY(p->scannedFolder().watchedUnchanged);
    QCOMPARE(p->scannedFolder().scheduleFiles, std::vector<std::string>{"SPRING.sch"});
    dialog->prepare(w.state().options.Options.QLXVersion);
    QCOMPARE(dialog->form().teams(), teamChoices(league.dat));
}

// A team file written while a scan runs (here while its message about a bad
// file is up) may or may not be in the rows: it is told once the scan is done.
void TeamFilesChangedTest::aChangeWhileTheListsAreReadIsToldWhenTheyAreDone()
{
    struct WritingPlatform : FakePlatform {
        std::function<void()> whileShown;
        void showMessage(const std::string& text, MessageIcon icon, const std::string& caption) override
        {
            FakePlatform::showMessage(text, icon, caption);
            if (whileShown)
                whileShown();
        }
    };
    for (const char* style : {"List View Style=0\r\n", "List View Style=1\r\nShow Detailed Error Messages=1\r\n"}) {
        League league(style);
        WritingPlatform platform;
        platform.whileShown = [&] { league.write("LATE.dat", teamText("LATE", 100)); };
        Runhome w(platform, league.home.path());
        QVERIFY(!platform.messages().empty());
        QVERIFY(w.teamFilesChangedNotice()->isVisibleTo(&w));
        platform.whileShown = nullptr;
        w.refreshChangedButton()->click();
        QVERIFY(!w.teamFilesChangedNotice()->isVisibleTo(&w));
    }
}

QTEST_MAIN(TeamFilesChangedTest)
#include "teamfileschanged_test.moc"
