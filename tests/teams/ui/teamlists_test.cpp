// The classic view's team lists in the main window: the mode switch, grid
// lines, sorting by a header click with the saved sort state, selection
// labels, "Find Team", "Select None", "Refresh List" and scan messages.
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "settings/settingsfile.h"
#include "teams/teamlines.h"
#include "teams/ui/runprogress.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/leaguehome.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

std::string teamText(const std::string& code, int atBats)
{
    return simpleTeamText('A', 'E', "2001", code, atBats);
}

// A home folder with dizaze.ini and a DAT folder holding a small league:
// directory order AB, abbey, ABLE, BAKER, CHARLIE, NOTES (not a team).
struct League : LeagueHome {
    explicit League(const std::string& options) : LeagueHome(options)
    {
        writeFileBytes(joinPath(dat, "AB.dat"), teamText("AB CLUB", 300));
        writeFileBytes(joinPath(dat, "abbey.dat"), teamText("ABBEY", 500));
        writeFileBytes(joinPath(dat, "ABLE.dat"), teamText("ABLE", 100));
        writeFileBytes(joinPath(dat, "BAKER.dat"), teamText("BAKER", 400));
        writeFileBytes(joinPath(dat, "CHARLIE.dat"), teamText("CHARLIE", 200));
        writeFileBytes(joinPath(dat, "NOTES.dat"), "# notes\r\n");
    }
    // BROKEN.dat, after BAKER: a team file with a letter among the home runs
    // of line 1 (column 45).
    void addBrokenTeam() const
    {
        std::string bad = teamText("BROKEN", 300);
        bad[bad.find("\r\n") + 2 + 44] = 'x';
        writeFileBytes(joinPath(dat, "BROKEN.dat"), bad);
    }
    std::int32_t ini(const char* key) const
    {
        return SettingsFile(joinPath(home.path(), "dizaze.ini")).readInteger("Options", key, -99);
    }
};

QStringList column(const CatalogueModel* model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, c), Qt::DisplayRole).toString();
    return out;
}

int selectedRow(QTableView* view)
{
    const auto rows = view->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows[0].row() : -1;
}

void clickHeader(QTableView* view, int section)
{
    QHeaderView* h = view->horizontalHeader();
    view->scrollTo(view->model()->index(0, section));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
}

// The header's sort arrow: its column (-1 for none) and whether it points for
// an ascending order.
struct Arrow {
    int column;
    Qt::SortOrder order;
    bool operator==(const Arrow& o) const { return column == o.column && (column < 0 || order == o.order); }
};
Arrow arrowOf(QTableView* view)
{
    const QHeaderView* h = view->horizontalHeader();
    return {h->isSortIndicatorShown() ? h->sortIndicatorSection() : -1, h->sortIndicatorOrder()};
}
const Arrow kNoArrow{-1, Qt::AscendingOrder};

void clickRow(QTableView* view, int row)
{
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Runs `whileShown` while each message is up, as a user would look at the
// windows behind the message box.
struct MessageWatchingPlatform : FakePlatform {
    std::function<void()> whileShown;
    void showMessage(const std::string& text, MessageIcon icon, const std::string& caption) override
    {
        FakePlatform::showMessage(text, icon, caption);
        if (whileShown)
            whileShown();
    }
};

// The main window over a League, behind a fake platform of type P. Team
// files and platform answers a test needs at start-up go in before start().
template <class P = FakePlatform> struct ListsWindowOf {
    League league;
    P platform;
    std::optional<Runhome> window;

    explicit ListsWindowOf(const std::string& options) : league(options) {}
    Runhome& start()
    {
        window.emplace(platform, league.home.path());
        return *window;
    }
    // Started and on screen, as a user sees it.
    Runhome& show()
    {
        start();
        window->show();
        if (!QTest::qWaitForWindowExposed(&*window))
            QTest::qFail("the main window was not shown", __FILE__, __LINE__);
        return *window;
    }
};
using ListsWindow = ListsWindowOf<>;

// The scan's progress window while it is shown, else nullptr.
Runprogress* shownProgressWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<Runprogress*>(top); progress && progress->isVisible())
            return progress;
    return nullptr;
}

}  // namespace

namespace QTest {
template <> char* toString(const Arrow& a)
{
    return qstrdup(QByteArray::number(a.column).append(a.order == Qt::AscendingOrder ? " ascending" : " descending"));
}
}  // namespace QTest

class TeamListsTest : public QObject {
    Q_OBJECT
private slots:
    void startupShowsTheStoredStyleSortedAsStored();
    void modeSwitchFlipsBothEntriesWritesTheStyleAndRescans();
    void gridLinesSwitchBothListsAndAreWritten();
    void headerClicksSortAndSaveTheSortState();
    void sortArrowAtStartupFollowsTheStoredSort_data();
    void sortArrowAtStartupFollowsTheStoredSort();
    void sortArrowFollowsEveryHeaderClick();
    void clickingARowFillsLabelsAndRunsTheFind();
    void typingInFindSelectsTheFirstMatchInAnyCase();
    void selectNoneClearsOnlyWhenALabelIsFilled();
    void refreshRebuildsTheStatisticsListAndSortsIt();
    void scanMessagesGoThroughThePlatform();
    void progressWindowNamesTheFileOfAMessage();
    void doubleClickAsksForTheSelectedTeamFile();
    void panelFitsTheClientArea();
    void keyboardMovesTheLabelsAsAClickDoes();
    void homeAndEndGoToTheFirstAndLastTeamInBothLists();
    void theLabelsNameTheSelectedRowOrNothing();
    void columnsFitTheirContentsUntilTheUserSetsAWidth();
    void namesOutsideAsciiShowAndFindAsNamed();
    void scanMessagesLeaveTheProgressWindowReadable();
    void listsShowTheRowsScannedBeforeEachMessage();
    void columnsFitWhatTheViewDrawsInThem();
    void progressWindowShowsOnlyOnceTheScanLasts();
};

void TeamListsTest::startupShowsTheStoredStyleSortedAsStored()
{
    ListsWindow t("Sort By=0\r\nSort Order=1\r\n");
    Runhome& w = t.start();
    TeamListsPanel* p = w.teamLists();
    QVERIFY(w.menu().fileInformation->isChecked());
    QVERIFY(!w.menu().viewDatStats->isChecked());
    QVERIFY(w.menu().fileInformation->isEnabled() && w.menu().viewDatStats->isEnabled());
    QVERIFY(w.menu().gridLines->isEnabled());
    QCOMPARE(p->visibleView(), p->teamView());
    QCOMPARE(column(p->teamModel(), 0),
             QStringList({"NOTES.dat", "CHARLIE.dat", "BAKER.dat", "ABLE.dat", "abbey.dat", "AB.dat"}));
    QCOMPARE(p->teamModel()->data(p->teamModel()->index(2, 2), Qt::DisplayRole).toString(), QString("BAKER       "));
    QCOMPARE(p->teamCountLabel()->text(), QString("5"));
    QCOMPARE(p->statsModel()->rowCount(), 0);
}

void TeamListsTest::modeSwitchFlipsBothEntriesWritesTheStyleAndRescans()
{
    ListsWindow t("Sort By=5\r\n");
    Runhome& w = t.start();
    TeamListsPanel* p = w.teamLists();
    MainMenu& m = w.menu();

    m.viewDatStats->trigger();
    QVERIFY(m.viewDatStats->isChecked());
    QVERIFY(!m.fileInformation->isChecked());
    QCOMPARE(p->visibleView(), p->statsView());
    QCOMPARE(t.league.ini("List View Style"), 0);
    QCOMPARE(p->teamModel()->rowCount(), 0);
    // Rebuilt without a sort afterwards: directory order, team files only.
    QCOMPARE(column(p->statsModel(), 0), QStringList({"AB.dat", "abbey.dat", "ABLE.dat", "BAKER.dat", "CHARLIE.dat"}));
    QCOMPARE(p->statsModel()->data(p->statsModel()->index(1, 5), Qt::DisplayRole).toString(), QString("4500"));

    // Choosing the checked entry flips the pair as well.
    m.viewDatStats->trigger();
    QVERIFY(m.fileInformation->isChecked());
    QVERIFY(!m.viewDatStats->isChecked());
    QCOMPARE(p->visibleView(), p->teamView());
    QCOMPARE(t.league.ini("List View Style"), 1);
    QCOMPARE(p->teamModel()->rowCount(), 6);
    QCOMPARE(p->statsModel()->rowCount(), 0);

    m.fileInformation->trigger();
    QCOMPARE(p->visibleView(), p->statsView());
    QCOMPARE(t.league.ini("List View Style"), 0);
}

void TeamListsTest::gridLinesSwitchBothListsAndAreWritten()
{
    ListsWindow t("List View Grid=1\r\n");
    Runhome& w = t.start();
    TeamListsPanel* p = w.teamLists();
    QVERIFY(w.menu().gridLines->isChecked());
    QVERIFY(p->teamView()->showGrid() && p->statsView()->showGrid());

    w.menu().gridLines->trigger();
    QVERIFY(!w.menu().gridLines->isChecked());
    QVERIFY(!p->teamView()->showGrid() && !p->statsView()->showGrid());
    QCOMPARE(t.league.ini("List View Grid"), 0);

    w.menu().gridLines->trigger();
    QVERIFY(w.menu().gridLines->isChecked());
    QVERIFY(p->teamView()->showGrid() && p->statsView()->showGrid());
    QCOMPARE(t.league.ini("List View Grid"), 1);
}

void TeamListsTest::headerClicksSortAndSaveTheSortState()
{
    ListsWindow t("List View Style=0\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();

    // "AB" once: the most at bats first.
    clickHeader(p->statsView(), 5);
    QCOMPARE(column(p->statsModel(), 0), QStringList({"abbey.dat", "BAKER.dat", "AB.dat", "CHARLIE.dat", "ABLE.dat"}));
    QCOMPARE(t.league.ini("Sort By"), 5);
    QCOMPARE(t.league.ini("Sort Order"), 0);

    // Again: the fewest first.
    clickHeader(p->statsView(), 5);
    QCOMPARE(column(p->statsModel(), 0), QStringList({"ABLE.dat", "CHARLIE.dat", "AB.dat", "BAKER.dat", "abbey.dat"}));
    QCOMPARE(t.league.ini("Sort Order"), 1);

    // "Filename": A to Z, without regard to case.
    clickHeader(p->statsView(), 0);
    QCOMPARE(column(p->statsModel(), 0), QStringList({"AB.dat", "abbey.dat", "ABLE.dat", "BAKER.dat", "CHARLIE.dat"}));
    QCOMPARE(t.league.ini("Sort By"), 0);
    QCOMPARE(t.league.ini("Sort Order"), 0);
    QCOMPARE(w.state().options.Options.SortBy, 0);
}

void TeamListsTest::sortArrowAtStartupFollowsTheStoredSort_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<bool>("statistics");  // the statistics list is the one shown
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("defaults: file names A to Z") << QByteArray() << false << 0 << true;
    QTest::newRow("file names Z to A") << QByteArray("Sort By=0\r\nSort Order=1\r\n") << false << 0 << false;
    QTest::newRow("team code") << QByteArray("Sort By=2\r\nSort Order=0\r\n") << false << 2 << true;
    QTest::newRow("a column the team list lacks: file names")
        << QByteArray("Sort By=9\r\nSort Order=0\r\n") << false << 0 << true;
    QTest::newRow("statistics list, text column")
        << QByteArray("List View Style=0\r\nSort By=4\r\nSort Order=0\r\n") << true << 4 << true;
    QTest::newRow("AB, largest first") << QByteArray("List View Style=0\r\nSort By=5\r\nSort Order=0\r\n") << true << 5
                                       << false;
    QTest::newRow("AB, smallest first") << QByteArray("List View Style=0\r\nSort By=5\r\nSort Order=1\r\n") << true << 5
                                        << true;
}

void TeamListsTest::sortArrowAtStartupFollowsTheStoredSort()
{
    QFETCH(QByteArray, options);
    QFETCH(bool, statistics);
    QFETCH(int, column);
    QFETCH(bool, ascending);
    ListsWindow t(options.toStdString());
    Runhome& w = t.start();
    TeamListsPanel* p = w.teamLists();
    QTableView* shown = statistics ? p->statsView() : p->teamView();
    QTableView* hidden = statistics ? p->teamView() : p->statsView();
    QCOMPARE(arrowOf(shown), (Arrow{column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder}));
    QCOMPARE(arrowOf(hidden), kNoArrow);
    // The lists sort by their own rules, never by the view's.
    QVERIFY(!shown->isSortingEnabled() && !hidden->isSortingEnabled());
}

void TeamListsTest::sortArrowFollowsEveryHeaderClick()
{
    ListsWindow t("List View Style=0\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QTableView* v = p->statsView();

    const struct {
        int column;
        Arrow arrow;
        const char* first;  // the first row after the click
    } clicks[] = {
        {5, {5, Qt::DescendingOrder}, "abbey.dat"},  // "AB": the most at bats first
        {5, {5, Qt::AscendingOrder}, "ABLE.dat"},    // again: the fewest first
        {0, {0, Qt::AscendingOrder}, "AB.dat"},      // "Filename": A to Z
        {0, {0, Qt::DescendingOrder}, "CHARLIE.dat"}, {5, {5, Qt::DescendingOrder}, "abbey.dat"},
    };
    for (const auto& c : clicks) {
        clickHeader(v, c.column);
        QCOMPARE(arrowOf(v), c.arrow);
        QCOMPARE(column(p->statsModel(), 0).first(), QString(c.first));
    }

    // A write that dizaze.ini refuses stops the click before the sort: the
    // arrow stays where the rows are sorted.
    const std::string ini = joinPath(t.league.home.path(), "dizaze.ini");
    ::chmod(ini.c_str(), 0444);
    clickHeader(v, 7);
    QCOMPARE(t.platform.messages(), std::vector<std::string>{"Unable to write to " + ini + "\nPermission denied"});
    QCOMPARE(arrowOf(v), (Arrow{5, Qt::DescendingOrder}));
    QCOMPARE(column(p->statsModel(), 0).first(), QString("abbey.dat"));
    ::chmod(ini.c_str(), 0644);

    // The other list, rebuilt by the mode switch without a sort, shows no
    // arrow until it is sorted.
    w.menu().fileInformation->trigger();
    QCOMPARE(arrowOf(p->teamView()), kNoArrow);
    QCOMPARE(arrowOf(v), kNoArrow);
    QTest::mouseClick(p->refreshButton(), Qt::LeftButton);
    QCOMPARE(arrowOf(p->teamView()), (Arrow{0, Qt::AscendingOrder}));  // "Sort By" 7 is no team list column
    clickHeader(p->teamView(), 1);
    QCOMPARE(arrowOf(p->teamView()), (Arrow{1, Qt::AscendingOrder}));
}

void TeamListsTest::clickingARowFillsLabelsAndRunsTheFind()
{
    ListsWindow t("Sort By=0\r\nSort Order=1\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QTableView* v = p->teamView();

    // Row 2 is BAKER.dat.
    clickRow(v, 2);
    QCOMPARE(p->currentLabel()->text(), QString("BAKER.dat"));
    QCOMPARE(p->previousLabel()->text(), QString("CHARLIE.dat"));
    QCOMPARE(p->nextLabel()->text(), QString("ABLE.dat"));
    QCOMPARE(p->findEdit()->text(), QString("BAKER"));
    QCOMPARE(selectedRow(v), 2);

    // AB.dat (the last row) puts "AB" into the box; the find then selects the
    // first row beginning with those letters, ABLE.dat.
    clickRow(v, 5);
    QCOMPARE(p->findEdit()->text(), QString("AB"));
    QCOMPARE(selectedRow(v), 3);
    QCOMPARE(p->currentLabel()->text(), QString("ABLE.dat"));
    QCOMPARE(p->previousLabel()->text(), QString("BAKER.dat"));
    QCOMPARE(p->nextLabel()->text(), QString("abbey.dat"));

    // The first row has no previous team.
    clickRow(v, 0);
    QCOMPARE(p->currentLabel()->text(), QString("NOTES.dat"));
    QCOMPARE(p->previousLabel()->text(), QString());
}

void TeamListsTest::typingInFindSelectsTheFirstMatchInAnyCase()
{
    ListsWindow t("");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QTableView* v = p->teamView();

    QTest::keyClicks(p->findEdit(), "aBl");
    QCOMPARE(selectedRow(v), 2);
    QCOMPARE(p->currentLabel()->text(), QString("ABLE.dat"));

    // No match: nothing changes.
    p->findEdit()->clear();
    QTest::keyClicks(p->findEdit(), "zz");
    QCOMPARE(selectedRow(v), 2);
    QCOMPARE(p->currentLabel()->text(), QString("ABLE.dat"));

    p->findEdit()->clear();
    QTest::keyClicks(p->findEdit(), "Ch");
    QCOMPARE(selectedRow(v), 4);
    QCOMPARE(p->nextLabel()->text(), QString("NOTES.dat"));
}

void TeamListsTest::selectNoneClearsOnlyWhenALabelIsFilled()
{
    ListsWindow t("");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();

    // With every label empty nothing happens, not even to the find box.
    QTest::keyClicks(p->findEdit(), "zz");
    QTest::mouseClick(p->selectNoneButton(), Qt::LeftButton);
    QCOMPARE(p->findEdit()->text(), QString("zz"));

    p->findEdit()->clear();
    QTest::keyClicks(p->findEdit(), "bak");
    QCOMPARE(selectedRow(p->teamView()), 3);
    QTest::mouseClick(p->selectNoneButton(), Qt::LeftButton);
    QCOMPARE(selectedRow(p->teamView()), -1);
    QCOMPARE(p->currentLabel()->text(), QString());
    QCOMPARE(p->previousLabel()->text(), QString());
    QCOMPARE(p->nextLabel()->text(), QString());
    QCOMPARE(p->findEdit()->text(), QString());
}

void TeamListsTest::refreshRebuildsTheStatisticsListAndSortsIt()
{
    ListsWindow t("List View Style=0\r\nSort By=5\r\nSort Order=0\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QCOMPARE(column(p->statsModel(), 0).first(), QString("abbey.dat"));
    QTest::keyClicks(p->findEdit(), "bak");

    writeFileBytes(joinPath(t.league.dat, "DOG.dat"), teamText("DOG", 600));
    QTest::mouseClick(p->refreshButton(), Qt::LeftButton);
    QCOMPARE(p->statsModel()->rowCount(), 6);
    QCOMPARE(column(p->statsModel(), 0).first(), QString("DOG.dat"));
    QCOMPARE(p->teamModel()->rowCount(), 0);
    QCOMPARE(p->teamCountLabel()->text(), QString("6"));
    // A scan leaves the selection labels as they were.
    QCOMPARE(p->currentLabel()->text(), QString("BAKER.dat"));
    // The progress window of the scan is gone.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != "Runprogress");
}

void TeamListsTest::scanMessagesGoThroughThePlatform()
{
    ListsWindow t("List View Style=0\r\nShow Detailed Error Messages=0\r\n");
    t.league.addBrokenTeam();
    Runhome& w = t.start();
    FakePlatform& platform = t.platform;
    // The statistics list reports a bad file whatever the detail setting.
    const std::vector<std::string> expected = {
        "Error decoding team:\nFile name:  BROKEN.dat\nin line 1, error code 4446 -- BROKEN      --\n\nThis error "
        "could be caused by an improper title\n line in the .dat file."};
    QCOMPARE(platform.messages(), expected);
    QCOMPARE(platform.callsOf("showMessage")[0].args[1], std::string("Run QLX"));

    // The team list reports title errors only with detailed messages on.
    platform.calls.clear();
    w.menu().fileInformation->trigger();
    QVERIFY(platform.messages().empty());
    w.state().showDetailedErrorMessages = true;
    QTest::mouseClick(w.teamLists()->refreshButton(), Qt::LeftButton);
    const std::vector<std::string> detailed = {
        "Error decoding team:\nFile name:  NOTES.dat\nin line 6, position 10 ----\n\nErrors of this type are resolved "
        "by renaming the file extension\n or removing it from the directory"};
    QCOMPARE(platform.messages(), detailed);
}

void TeamListsTest::progressWindowNamesTheFileOfAMessage()
{
    ListsWindowOf<MessageWatchingPlatform> t("List View Style=0\r\nLoading Screen=1\r\n");
    t.league.addBrokenTeam();
    // What the progress window shows while each message is up.
    MessageWatchingPlatform& platform = t.platform;
    QStringList shown;
    platform.whileShown = [&] {
        if (Runprogress* progress = shownProgressWindow())
            shown << progress->statusFront()->text() << progress->percentLine()->text();
    };
    t.start();
    QCOMPARE(platform.messages().size(), size_t{1});
    // The status lines stop at the bad line; four of the six team files are done before it.
    QCOMPARE(shown, QStringList({"Processing:  broken.dat -- Line 1 of 14", "Loading process is 66% complete"}));
}

void TeamListsTest::doubleClickAsksForTheSelectedTeamFile()
{
    ListsWindow t("List View Style=0\r\nSort By=0\r\nSort Order=0\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QSignalSpy requests(p, &TeamListsPanel::teamFileRequested);
    QCOMPARE(p->selectedFileName(), std::string());

    // Row 3 of the statistics list is BAKER.dat.
    QTableView* v = p->statsView();
    const QPoint at = v->visualRect(v->model()->index(3, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(p->selectedFileName(), std::string("BAKER.dat"));

    // A double-click below the last row asks for nothing.
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, QPoint(5, v->viewport()->height() - 2));
    QCOMPARE(requests.count(), 1);

    QTest::mouseClick(p->selectNoneButton(), Qt::LeftButton);
    QCOMPARE(p->selectedFileName(), std::string());
}

void TeamListsTest::panelFitsTheClientArea()
{
    ListsWindow t("");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    const QRect inWindow(p->mapTo(&w, QPoint(0, 0)), p->size());
    QVERIFY(w.centralWidget()->geometry().contains(inWindow));
    QVERIFY(p->teamView()->height() > 150);
    for (QWidget* child : {static_cast<QWidget*>(p->refreshButton()), static_cast<QWidget*>(p->selectNoneButton()),
                           static_cast<QWidget*>(p->nextLabel())})
        QVERIFY(p->rect().contains(QRect(child->mapTo(p, QPoint(0, 0)), child->size())));
    // The team list's columns fit beside each other without scrolling.
    QVERIFY(p->teamView()->horizontalHeader()->length() <= p->teamView()->viewport()->width());
}

void TeamListsTest::keyboardMovesTheLabelsAsAClickDoes()
{
    ListsWindow t("Sort By=0\r\nSort Order=0\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QTableView* v = p->teamView();
    // Rows: AB, abbey, ABLE, BAKER, CHARLIE, NOTES.
    clickRow(v, 3);
    QCOMPARE(p->currentLabel()->text(), QString("BAKER.dat"));
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(p->currentLabel()->text(), QString("CHARLIE.dat"));
    QCOMPARE(p->previousLabel()->text(), QString("BAKER.dat"));
    QCOMPARE(p->nextLabel()->text(), QString("NOTES.dat"));
    QCOMPARE(p->findEdit()->text(), QString("CHARLIE"));
    QCOMPARE(p->selectedFileName(), std::string("CHARLIE.dat"));
    QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(p->currentLabel()->text(), QString("NOTES.dat"));
    QCOMPARE(p->nextLabel()->text(), QString());
    QCOMPARE(p->selectedFileName(), std::string("NOTES.dat"));
    QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(p->currentLabel()->text(), QString("AB.dat"));
    QCOMPARE(p->selectedFileName(), std::string("AB.dat"));

    // A list that gets the focus has a current row but nothing selected; Space selects it.
    p->selectNone();
    QCOMPARE(p->currentLabel()->text(), QString());
    QTest::keyClick(v, Qt::Key_Space);
    QCOMPARE(p->selectedFileName(), std::string("AB.dat"));
    QCOMPARE(p->currentLabel()->text(), QString("AB.dat"));
}

void TeamListsTest::homeAndEndGoToTheFirstAndLastTeamInBothLists()
{
    for (const char* style : {"List View Style=1\r\n", "List View Style=0\r\n"}) {
        ListsWindow t(std::string(style) + "Sort By=0\r\nSort Order=0\r\n");
        Runhome& w = t.show();
        TeamListsPanel* p = w.teamLists();
        QTableView* v = p->visibleView();
        clickRow(v, 2);
        v->setFocus();
        const int scrolled = v->horizontalScrollBar()->value();
        QTest::keyClick(v, Qt::Key_End);
        QCOMPARE(selectedRow(v), v->model()->rowCount() - 1);
        QCOMPARE(p->nextLabel()->text(), QString());
        QTest::keyClick(v, Qt::Key_Home);
        QCOMPARE(selectedRow(v), 0);
        QCOMPARE(p->previousLabel()->text(), QString());
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(selectedRow(v), v->model()->rowCount() - 1);
        // A list of teams moves up and down; it does not scroll sideways.
        QCOMPARE(v->horizontalScrollBar()->value(), scrolled);
    }
}

void TeamListsTest::theLabelsNameTheSelectedRowOrNothing()
{
    ListsWindow t("List View Style=1\r\nSort By=0\r\nSort Order=0\r\n");
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QTableView* v = p->teamView();
    clickRow(v, 3);
    QCOMPARE(p->currentLabel()->text(), QString("BAKER.dat"));
    // Ctrl+Space takes the selection away: the labels name nothing.
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(selectedRow(v), -1);
    QCOMPARE(p->currentLabel()->text(), QString());
    QCOMPARE(p->previousLabel()->text(), QString());
    QCOMPARE(p->findEdit()->text(), QString());

    // "Refresh List" keeps the team selected; another folder's rows name none of the old ones.
    clickRow(v, 3);
    QTest::mouseClick(p->refreshButton(), Qt::LeftButton);
    QCOMPARE(p->selectedFileName(), std::string("BAKER.dat"));
    QCOMPARE(p->currentLabel()->text(), QString("BAKER.dat"));
    const std::string other = t.league.home.makeDir("other");
    writeFileBytes(joinPath(other, "BAKER.dat"), teamText("ANOTHER BAKER", 100));
    writeFileBytes(joinPath(other, "ZED.dat"), teamText("ZED", 100));
    t.platform.folderAnswers.push_back(other);
    w.menu().teamFileDirectory->trigger();
    QCOMPARE(p->teamModel()->rowCount(), 2);
    QCOMPARE(selectedRow(v), -1);
    QCOMPARE(p->currentLabel()->text(), QString());
    QCOMPARE(p->nextLabel()->text(), QString());
    QCOMPARE(p->findEdit()->text(), QString());
}

void TeamListsTest::columnsFitTheirContentsUntilTheUserSetsAWidth()
{
    ListsWindow t("List View Style=1\r\n");
    writeFileBytes(joinPath(t.league.dat, "LONG.dat"), teamText("THE VERY LONG NAMED CLUB OF A CITY", 100));
    Runhome& w = t.show();
    TeamListsPanel* p = w.teamLists();
    QTableView* v = p->teamView();
    const int codeColumn = 2;
    // The title line keeps the first characters of the name; all of them are shown.
    const QStringList files = column(p->teamModel(), 0);
    const QString longest = column(p->teamModel(), codeColumn).at(static_cast<int>(files.indexOf("LONG.dat")));
    QVERIFY2(longest.startsWith("THE VERY"), qPrintable(longest));
    QVERIFY2(v->columnWidth(codeColumn) >= v->fontMetrics().horizontalAdvance(longest),
             qPrintable(QString::number(v->columnWidth(codeColumn))));
    // Set by the user, a width stays through the next scan.
    v->horizontalHeader()->resizeSection(codeColumn, 60);
    QTest::mouseClick(p->refreshButton(), Qt::LeftButton);
    QCOMPARE(v->columnWidth(codeColumn), 60);
}

void TeamListsTest::namesOutsideAsciiShowAndFindAsNamed()
{
    // A league in a folder named with an accent, a blank and another script,
    // with a team file named likewise (all UTF-8, as the file system has them).
    TempDir base;
    const std::string home = base.makeDir("ligu\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC");
    const std::string dat = home + "/\xC3\xA9quipes";
    std::filesystem::create_directories(dat);
    writeFileBytes(joinPath(home, "dizaze.ini"), "[Location]\r\nDAT Directory=" + dat + "\r\n");
    writeFileBytes(joinPath(dat, "\xC3\xA9toiles.dat"), teamText("ETOILES", 300));
    writeFileBytes(joinPath(dat, "ZEBRAS.dat"), teamText("ZEBRAS", 200));
    FakePlatform platform;
    Runhome w(platform, home);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TeamListsPanel* p = w.teamLists();
    QCOMPARE(p->teamCountLabel()->text(), QString("2"));
    QCOMPARE(w.teamDirectoryLabel()->text(), QString::fromUtf8(dat.c_str()));
    QCOMPARE(w.homeDirectoryLabel()->toolTip(), QString::fromUtf8(home.c_str()));
    // Sorted by file name: letters before the bytes of other characters.
    QCOMPARE(column(p->teamModel(), 0), QStringList({"ZEBRAS.dat", QString::fromUtf8("\xC3\xA9toiles.dat")}));
    QCOMPARE(column(p->teamModel(), 6).first(), QString::fromUtf8(dat.c_str()));

    clickRow(p->teamView(), 1);
    QCOMPARE(p->currentLabel()->text(), QString::fromUtf8("\xC3\xA9toiles.dat"));
    QCOMPARE(p->findEdit()->text(), QString::fromUtf8("\xC3\xA9toiles"));
    QCOMPARE(p->selectedFileName(), std::string("\xC3\xA9toiles.dat"));

    p->selectNone();
    p->findEdit()->insert(QString::fromUtf8("\xC3\xA9t"));  // as an input method types it
    QCOMPARE(p->selectedFileName(), std::string("\xC3\xA9toiles.dat"));
    QCOMPARE(readFileBytes(joinPath(home, "dizaze.ini")).value_or("").find("Home Directory=" + home + "\r\n") !=
                 std::string::npos,
             true);
}

void TeamListsTest::scanMessagesLeaveTheProgressWindowReadable()
{
    ListsWindowOf<MessageWatchingPlatform> t("List View Style=0\r\nLoading Screen=1\r\n");
    t.league.addBrokenTeam();
    // Where the progress window stands while each message is up.
    MessageWatchingPlatform& platform = t.platform;
    std::vector<QRect> places;
    platform.whileShown = [&] {
        if (Runprogress* progress = shownProgressWindow())
            places.push_back(progress->frameGeometry());
    };
    {
        // At start-up the main window is not shown yet: message boxes open in
        // the middle of the screen.
        Runhome& w = t.start();
        QCOMPARE(places.size(), size_t{1});
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect messageArea(screen.center() - QPoint(200, 120), QSize(400, 240));
        QVERIFY(!places[0].intersects(messageArea));
        QVERIFY(screen.contains(places[0]));

        // Later, over the main window.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        places.clear();
        QTest::mouseClick(w.teamLists()->refreshButton(), Qt::LeftButton);
        QCOMPARE(places.size(), size_t{1});
        const QRect frame = w.frameGeometry();
        QVERIFY(!places[0].intersects(QRect(frame.center() - QPoint(200, 120), QSize(400, 240))));
    }
}

// Both lists are emptied when a scan starts; while a message of the scan is
// up the shown list holds the rows made so far and "# of Teams" the count as
// of the file before.
void TeamListsTest::listsShowTheRowsScannedBeforeEachMessage()
{
    ListsWindowOf<MessageWatchingPlatform> t(
        "List View Style=0\r\nLoading Screen=1\r\nShow Detailed Error Messages=1\r\n");
    t.league.addBrokenTeam();
    Runhome& w = t.start();
    MessageWatchingPlatform& platform = t.platform;
    TeamListsPanel* p = w.teamLists();
    QCOMPARE(p->statsModel()->rowCount(), 6);
    QCOMPARE(p->teamCountLabel()->text(), QString("6"));
    // What the shown list holds while each message is up.
    QStringList shown;
    platform.whileShown = [&] {
        shown
            << QString("%1 rows, %2 teams").arg(p->visibleView()->model()->rowCount()).arg(p->teamCountLabel()->text());
    };

    // The statistics list: AB, abbey, ABLE, BAKER and BROKEN, whose message it is.
    QTest::mouseClick(p->refreshButton(), Qt::LeftButton);
    QCOMPARE(shown, QStringList({"5 rows, 4 teams"}));
    QCOMPARE(p->statsModel()->rowCount(), 6);
    QCOMPARE(p->teamCountLabel()->text(), QString("6"));

    // The team list: NOTES.dat, the last file, has a title error.
    shown.clear();
    w.menu().fileInformation->trigger();
    QCOMPARE(shown, QStringList({"7 rows, 6 teams"}));
    QCOMPARE(p->teamModel()->rowCount(), 7);
    QCOMPARE(p->statsModel()->rowCount(), 0);
}

// The fitted widths hold every cell as the view's own item delegate lays it
// out, with at most a pixel or two to spare, in both lists: names ending in
// a letter that reaches past its advance, letters of the team files' own
// code page, a control character, a file name outside ASCII, grid lines on
// and off.
void TeamListsTest::columnsFitWhatTheViewDrawsInThem()
{
    for (const char* grid : {"List View Grid=0\r\n", "List View Grid=1\r\n"}) {
        for (const char* style : {"List View Style=1\r\n", "List View Style=0\r\n"}) {
            ListsWindow t(std::string(style) + grid);
            const std::pair<const char*, const char*> teams[] = {
                {"WIDE.dat", "WWWWWWWWWWWA"}, {"VAVA.dat", "AVAVAVAVAVAV"},
                {"MMMA.dat", "MMMMMMMMMMMA"}, {"\xC3\xA9quipe-\xE6\x9D\xB1.dat", "\xC9LAN \xD8ST\xDF\xFF"},
                {"TAB.dat", "TAB\tWITHIN"},   {"mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm.dat", "iiii"},
            };
            for (const auto& [file, code] : teams)
                writeFileBytes(joinPath(t.league.dat, file), teamText(code, 999));
            Runhome& w = t.start();
            QTableView* v = w.teamLists()->visibleView();
            auto* generic = static_cast<QAbstractItemView*>(v);  // the view's own measure of a column
            const int columns = v->model()->columnCount();
            for (int c = 0; c + 1 < columns; ++c) {
                const int own = style[16] == '1' ? teamListColumns()[static_cast<size_t>(c)].width
                                                 : statsListColumns()[static_cast<size_t>(c)].width;
                const int wanted = std::min(generic->sizeHintForColumn(c), 400);
                const QString what =
                    QString("%1%2column %3: %4 for %5").arg(style, grid).arg(c).arg(v->columnWidth(c)).arg(wanted);
                QVERIFY2(v->columnWidth(c) >= wanted, qPrintable(what));
                QVERIFY2(v->columnWidth(c) <= std::max(own, wanted + 2), qPrintable(what));
            }
        }
    }
}

// With the loading screen on, a scan shows its progress window once it has
// lasted long enough for a person to read it: a quick one shows none; one
// that lasts shows the window with its first texts, then the file's.
void TeamListsTest::progressWindowShowsOnlyOnceTheScanLasts()
{
    struct Shown : QObject {
        QStringList texts;  // what each progress window showed when it appeared
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (auto* p = qobject_cast<Runprogress*>(object); p && event->type() == QEvent::Show)
                texts << p->heading()->text() + " | " + p->statusFront()->text() + " | " + p->percentLine()->text();
            return false;
        }
    } shown;
    qApp->installEventFilter(&shown);
    ListsWindow t("List View Style=0\r\nLoading Screen=1\r\n");
    Runhome& w = t.start();
    TeamListsPanel* p = w.teamLists();
    QCOMPARE(p->statsModel()->rowCount(), 5);
    QCOMPARE(shown.texts, QStringList());

    // A scan that lasts: the window shows as the Part's first texts stand
    // while the files are counted, and is gone at the end.
    p->setProgressWindowDelay(std::chrono::milliseconds(0));
    QTest::mouseClick(p->refreshButton(), Qt::LeftButton);
    QCOMPARE(shown.texts, QStringList({"Loading... | Processing:  xxxxxxxx.xxx -- Line xx of xx | Loading process is "
                                       "xxx% complete."}));
    QCOMPARE(p->statsModel()->rowCount(), 5);
    QCOMPARE(shownProgressWindow(), nullptr);

    // The team list has no progress window, however long its scan.
    shown.texts.clear();
    w.menu().fileInformation->trigger();
    QCOMPARE(shown.texts, QStringList());
    qApp->removeEventFilter(&shown);
}

QTEST_MAIN(TeamListsTest)
#include "teamlists_test.moc"
