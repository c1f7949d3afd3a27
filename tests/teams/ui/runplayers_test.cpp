// View ▸ "Players": every player the lists' scan read, at once when the
// window opens; sorting by a header (numbers as numbers, empty cells last),
// the minimum and the league, division and team filters with the count of
// rows shown, the find, a double-click that selects the team in the main
// window, "Export List…", the choices remembered, and a name for every
// control.
#include <QAccessible>
#include <QHeaderView>
#include <QTest>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "teams/teamlines.h"
#include "teams/ui/runplayers.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using namespace runqlx::testing;

namespace {

// Every configuration file of this run goes to a folder of its own, never the user's.
struct ConfigHome {
    // Lives for the whole run, so the folder stays until the program ends.
    TempDir dir;
    // A namespace-scope object is built before QTEST_MAIN's main runs, so the variable is set
    // before the application or any window reads its configuration.
    ConfigHome() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path())); }
} configHome;

// One batter line's input: at bats become the first figure and home runs the fifth.
struct Hitter {
    const char* name;
    int ab, hr;
};

// Builds a team file's text: a title line, then up to ten lines of batters, then two pitchers.
std::string teamText(char league, char division, const std::string& code, const std::vector<Hitter>& hitters)
{
    std::vector<std::string> lines = {titleLine(league, division, "2001", code)};
    for (const Hitter& h : hitters)
        lines.push_back(batterLine(h.name, {h.ab, h.ab / 4, 5, 1, h.hr, 10, 20, 15, 3, 1}));
    // Filler lines bring the title plus batters to ten lines whatever the hitter count, so the
    // pitchers marker always comes at the same place.
    while (lines.size() < 10)
        lines.push_back("an empty place");
    lines.push_back(markerLine("*Pitchers"));
    // The Ace has 200 in the first figure and the Closer 60, so a pitchers minimum of 100 keeps
    // only the Ace. "0345" is what the list shows as ERA 03.45.
    lines.push_back(pitcherLine(code + " Ace", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(pitcherLine(code + " Closer", {60, 50, 10, 1, 6, 30, 70, "0210", 4, 3, 20, 0}));
    // Closes the team text after the pitchers.
    lines.push_back("###");
    return joinLines(lines);
}

// Three teams of two leagues; one file whose totals cannot be read.
struct League {
    TempDir home;
    // Must stay declared after home: members initialise in declaration order, and makeDir needs
    // the folder home has already made.
    std::string dat = home.makeDir("dat");
    explicit League(int listViewStyle)
    {
        // The options file points the program at dat. Style 0 opens on the statistics list and 1
        // on the team list.
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nDAT Directory=" + dat +
                           "\r\n[Options]\r\nList View Style=" + std::to_string(listViewStyle) + "\r\n");
        writeFileBytes(joinPath(dat, "ABLE.dat"),
                       teamText('A', 'E', "ABLE", {{"Al Able", 500, 30}, {"Bo Able", 80, 12}, {"Cy Able", 0, 0}}));
        writeFileBytes(joinPath(dat, "BAKER.dat"), teamText('A', 'W', "BAKER", {{"Ed Baker", 450, 41}}));
        writeFileBytes(joinPath(dat, "DOG.dat"),
                       teamText('N', 'W', "DOG", {{"Gus Dog", 300, 20}, {"Hal Dog", 120, 25}}));
        // The broken file gets one batter, so every count in the tests (6 batters, 6 pitchers)
        // comes only from ABLE, BAKER and DOG.
        std::string bad = teamText('N', 'E', "BROKEN", {{"Ike Broken", 400, 50}});
        // Overwrites one character 44 places into the line after the title, which is the first
        // batter's line. The lists then cannot read this file's totals, report it once and give no
        // players from it.
        bad[bad.find("\r\n") + 2 + 44] = 'x';
        writeFileBytes(joinPath(dat, "BROKEN.dat"), bad);
    }
};

// A league, a shown main window and its Players window opened through the menu, ready for each
// test.
struct Opened {
    League league;
    FakePlatform platform;
    Runhome w;
    Runplayers* players = nullptr;
    // league must be declared before w, because w's constructor reads league.home.path().
    explicit Opened(int style) : league(style), w(platform, league.home.path())
    {
        w.show();
        w.menu().players->trigger();
        players = w.playersWindow();
        // A null window is left to each test's QVERIFY(p) to catch.
        if (players)
            (void)QTest::qWaitForWindowExposed(players);
    }
};

// Returns the logical column whose caption matches exactly, or -1 if no column of that kind has
// it.
int columnOf(PlayerKind kind, const char* caption)
{
    const auto columns = playerColumns(kind);
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (std::string_view(caption) == columns[c].caption)
            return static_cast<int>(c);
    return -1;
}

// Collects the display text of column c in model row order, which follows the current sort and
// filters, as the tests expect.
QStringList column(const Runplayers* p, int c)
{
    QStringList out;
    const auto* m = p->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, c), Qt::DisplayRole).toString();
    return out;
}

void clickHeader(Runplayers* p, int column)
{
    QHeaderView* header = p->view()->horizontalHeader();
    // Scrolls the section into the viewport first; otherwise a far column's viewport position
    // could lie off screen and the click would miss it.
    p->view()->scrollTo(p->model()->index(0, column));
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Fails the calling test if text is not among the box's entries.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which is a user-only signal. Emitting it makes the
    // window react as it would to a user's pick.
    emit box->activated(i);
}

}  // namespace

// Each private slot is one test case; init runs before every one of them.
class RunplayersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void theStatisticsListsScanHasThePlayersReady();
    void headersSortNumbersAsNumbersWithEmptyCellsLast();
    void filtersAndTheCount();
    void aDoubleClickSelectsTheTeamInTheMainWindow();
    void theTeamListReadsThePlayersOnceTheyAreWanted();
    void findLooksForANameAndOn();
    void exportListWritesWhatIsShown();
    void choicesAndPlaceAreRemembered();
    void everyControlHasAName();
    void escapeAndCtrlWCloseTheWindow();
};

void RunplayersTest::init()
{
    // Clears remembered choices so one test's sort, filters or place cannot carry into the next.
    Runhome::openLayoutMemory()->clear();
}

void RunplayersTest::theStatisticsListsScanHasThePlayersReady()
{
    League league(0);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    // The start-up scan read them with the statistics; opening reads no file again.
    const std::uint64_t scanned = w.players().generation();
    // Three ABLE batters, one BAKER and two DOG make 6; BROKEN gives none.
    QCOMPARE(w.players().rows(PlayerKind::Batters), size_t(6));
    w.menu().players->trigger();
    Runplayers* p = w.playersWindow();
    QVERIFY(p && p->isVisible());
    QCOMPARE(w.players().generation(), scanned);
    QCOMPARE(p->windowTitle(), QString("Players"));
    QCOMPARE(p->model()->rowCount(), 6);
    QCOMPARE(column(p, kPlayerNameColumn),
             (QStringList{"Al Able", "Bo Able", "Cy Able", "Ed Baker", "Gus Dog", "Hal Dog"}));
    QCOMPARE(p->countLabel()->text(), QString("6 batters"));
    QCOMPARE(p->noteLabel()->text(), QString("1 team file gave no players: its totals could not be read."));
    // The statistics list told the broken file once, at start-up.
    QCOMPARE(platform.messages().size(), size_t(1));
}

void RunplayersTest::headersSortNumbersAsNumbersWithEmptyCellsLast()
{
    Opened o(0);
    Runplayers* p = o.players;
    QVERIFY(p);
    const int hr = columnOf(PlayerKind::Batters, "HR");
    clickHeader(p, hr);
    // The first click on a numeric header sorts from the highest down.
    QCOMPARE(column(p, hr), (QStringList{"41", "30", "25", "20", "12", "0"}));
    QCOMPARE(p->view()->horizontalHeader()->sortIndicatorSection(), hr);
    QCOMPARE(p->view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(p->view()->horizontalHeader()->isSortIndicatorShown());
    clickHeader(p, hr);
    QCOMPARE(column(p, hr), (QStringList{"0", "12", "20", "25", "30", "41"}));
    // No at bats, no average: last whichever way.
    const int ba = columnOf(PlayerKind::Batters, "HRP");
    clickHeader(p, ba);
    // HR over at bats: Hal 25/120 shows .208, Bo 12/80 .150, Ed 41/450 .091, Gus 20/300 .066 and
    // Al 30/500 .060. Cy has 0 at bats, so an empty cell that stays last after the reverse click
    // too.
    QCOMPARE(column(p, ba), (QStringList{".208", ".150", ".091", ".066", ".060", ""}));
    clickHeader(p, ba);
    QCOMPARE(column(p, ba), (QStringList{".060", ".066", ".091", ".150", ".208", ""}));
    clickHeader(p, kPlayerNameColumn);
    QCOMPARE(column(p, kPlayerNameColumn).first(), QString("Al Able"));
    // The selected player stays selected as the rows move.
    p->view()->selectRow(0);
    clickHeader(p, hr);
    // Row 0 was Al Able in name order. Sorting by HR from the highest puts his 30 after Ed's 41,
    // so the selection must follow him to row 1.
    QCOMPARE(p->view()->selectionModel()->selectedRows().value(0).row(), 1);
}

void RunplayersTest::filtersAndTheCount()
{
    Opened o(0);
    Runplayers* p = o.players;
    QVERIFY(p);
    p->minimumBox()->setValue(100);
    // A minimum of 100 at bats drops Bo Able (80) and Cy Able (0).
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"Al Able", "Ed Baker", "Gus Dog", "Hal Dog"}));
    QCOMPARE(p->countLabel()->text(), QString("4 of 6 batters"));
    choose(p->leagueBox(), "A");
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"Al Able", "Ed Baker"}));
    choose(p->divisionBox(), "W");
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"Ed Baker"}));
    choose(p->leagueBox(), "All leagues");
    choose(p->divisionBox(), "All divisions");
    choose(p->teamBox(), "DOG (DOG.dat)");
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"Gus Dog", "Hal Dog"}));
    // BROKEN gave no players, so it is not offered.
    QCOMPARE(p->teamBox()->count(), 4);  // every team, then the three that gave players

    // The pitchers have their own columns and minimum; the team filter stays.
    QTest::mouseClick(p->pitchersButton(), Qt::LeftButton);
    QCOMPARE(p->list().kind(), PlayerKind::Pitchers);
    QCOMPARE(p->minimumLabel()->text().remove('&'), QString("Minimum IP:"));
    // The pitchers' minimum is separate and starts at 0; the batters' 100 comes back when
    // switching back.
    QCOMPARE(p->minimumBox()->value(), 0);
    QCOMPARE(p->model()->headerData(columnOf(PlayerKind::Pitchers, "ERA"), Qt::Horizontal, Qt::DisplayRole),
             QVariant("ERA"));
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"DOG Ace", "DOG Closer"}));
    p->minimumBox()->setValue(100);
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"DOG Ace"}));
    QCOMPARE(column(p, columnOf(PlayerKind::Pitchers, "ERA")), (QStringList{"03.45"}));
    QCOMPARE(p->countLabel()->text(), QString("1 of 6 pitchers"));
    QTest::mouseClick(p->battersButton(), Qt::LeftButton);
    QCOMPARE(p->minimumBox()->value(), 100);
    // The DOG team filter and the 100 minimum are both still in force; Gus (300) and Hal (120)
    // pass.
    QCOMPARE(p->countLabel()->text(), QString("2 of 6 batters"));
}

void RunplayersTest::aDoubleClickSelectsTheTeamInTheMainWindow()
{
    for (int style : {0, 1}) {
        Opened o(style);
        Runplayers* p = o.players;
        QVERIFY(p);
        QCOMPARE(p->model()->rowCount(), 6);
        // Row 4 in scan order, before any sort.
        const QRect r = p->view()->visualRect(p->model()->index(4, kPlayerNameColumn));  // Gus Dog
        // A plain click comes before the double-click, as from a user.
        QTest::mouseClick(p->view()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(p->view()->viewport(), Qt::LeftButton, {}, r.center());
        // Checked for both list styles, so whichever list is showing gets the team selected.
        QCOMPARE(o.w.teamLists()->selectedFileName(), std::string("DOG.dat"));
        QCOMPARE(o.w.teamLists()->currentLabel()->text(), QString("DOG.dat"));
        // Enter on a row does the same.
        p->view()->setFocus();
        p->view()->setCurrentIndex(p->model()->index(3, 0));  // Ed Baker
        QTest::keyClick(p->view(), Qt::Key_Return);
        QCOMPARE(o.w.teamLists()->selectedFileName(), std::string("BAKER.dat"));
    }
}

void RunplayersTest::theTeamListReadsThePlayersOnceTheyAreWanted()
{
    Opened o(1);
    Runplayers* p = o.players;
    QVERIFY(p);
    // The team list had read only the files' heads: opening the window had
    // its scan read them whole.
    QVERIFY(o.w.players().filled());
    QCOMPARE(p->model()->rowCount(), 6);
    // From now on the lists' own scans read them: "Refresh List" in the main window.
    QTest::mouseClick(o.w.teamLists()->refreshButton(), Qt::LeftButton);
    QCOMPARE(p->model()->rowCount(), 6);
    QCOMPARE(p->noteLabel()->text(), QString("1 team file gave no players: its totals could not be read."));
    // The team list tells nothing of the totals.
    QVERIFY(o.platform.messages().empty());
    // A team that goes away takes its players with it.
    QVERIFY(std::filesystem::remove(joinPath(o.league.dat, "DOG.dat")));
    o.w.teamLists()->rescan(true);
    // DOG's two batters leave with its file: 6 becomes 4.
    QCOMPARE(p->model()->rowCount(), 4);
}

void RunplayersTest::findLooksForANameAndOn()
{
    Opened o(0);
    Runplayers* p = o.players;
    QVERIFY(p);
    QTest::keyClicks(p->findEdit(), "dog");
    // Typing selects the first match in row order: Gus Dog in row 4.
    QCOMPARE(p->view()->selectionModel()->selectedRows().value(0).row(), 4);
    QTest::keyClick(p->findEdit(), Qt::Key_Return);
    // Return moves on to the next match, Hal Dog.
    QCOMPARE(p->view()->selectionModel()->selectedRows().value(0).row(), 5);
    QTest::keyClick(p->findEdit(), Qt::Key_Return);  // from the top again
    QCOMPARE(p->view()->selectionModel()->selectedRows().value(0).row(), 4);
    p->findEdit()->clear();
    QTest::keyClicks(p->findEdit(), "nobody");
    // A find with no match leaves the earlier selection as it was.
    QCOMPARE(p->view()->selectionModel()->selectedRows().value(0).row(), 4);  // nothing changes
}

void RunplayersTest::exportListWritesWhatIsShown()
{
    Opened o(0);
    Runplayers* p = o.players;
    QVERIFY(p);
    p->minimumBox()->setValue(100);
    clickHeader(p, columnOf(PlayerKind::Batters, "HR"));
    QHeaderView* header = p->view()->horizontalHeader();
    // Puts the name first on screen. The file follows the visual order, not the logical one.
    header->moveSection(kPlayerNameColumn, 0);
    // The loop starts at 1, so logical section 0 stays shown with name, HR and BA; the expected
    // file has four columns.
    for (int c = 1; c < header->count(); ++c)
        if (c != kPlayerNameColumn && c != columnOf(PlayerKind::Batters, "HR") &&
            c != columnOf(PlayerKind::Batters, "BA"))
            header->hideSection(c);
    const std::string out = joinPath(o.league.home.path(), "leaders.csv");
    // One queued answer for the save dialog. The second export finds none left, which the test
    // treats as a cancel.
    o.platform.saveAnswers = {out};
    QTest::mouseClick(p->findChild<QPushButton*>("exportList"), Qt::LeftButton);
    const auto dialogs = o.platform.callsOf("saveFileName");
    QCOMPARE(dialogs.size(), size_t(1));
    QCOMPARE(dialogs[0].args[0], std::string("Export List"));
    // Rows keep the shown HR sort from the highest, and the 100 minimum leaves out Bo and Cy Able.
    QCOMPARE(readFileBytes(out).value_or(""), std::string("Name,File,HR,BA\n"
                                                          "Ed Baker,BAKER.dat,41,.248\n"
                                                          "Al Able,ABLE.dat,30,.250\n"
                                                          "Hal Dog,DOG.dat,25,.250\n"
                                                          "Gus Dog,DOG.dat,20,.250\n"));
    // A cancel writes nothing.
    QVERIFY(std::filesystem::remove(out));
    QTest::mouseClick(p->findChild<QPushButton*>("exportList"), Qt::LeftButton);
    QVERIFY(!fileExists(out));
}

void RunplayersTest::choicesAndPlaceAreRemembered()
{
    League league(0);
    {
        FakePlatform platform;
        Runhome w(platform, league.home.path());
        // Both windows share the same layout memory, so the second one reads what the first one
        // stored.
        w.rememberLayoutIn(Runhome::openLayoutMemory());
        w.show();
        w.menu().players->trigger();
        Runplayers* p = w.playersWindow();
        QTest::mouseClick(p->pitchersButton(), Qt::LeftButton);
        p->minimumBox()->setValue(100);
        choose(p->leagueBox(), "N");
        clickHeader(p, columnOf(PlayerKind::Pitchers, "ERA"));
        // The second click reverses the first, from the highest to the lowest.
        clickHeader(p, columnOf(PlayerKind::Pitchers, "ERA"));  // the lowest first
        p->move(p->pos() + QPoint(40, 30));
        // Lets the move be handled before the window closes, so its new place is the one kept.
        QTest::qWait(50);
        w.close();
    }
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.rememberLayoutIn(Runhome::openLayoutMemory());
    w.show();
    w.menu().players->trigger();
    Runplayers* p = w.playersWindow();
    QCOMPARE(p->list().kind(), PlayerKind::Pitchers);
    QVERIFY(p->pitchersButton()->isChecked());
    QCOMPARE(p->minimumBox()->value(), 100);
    QCOMPARE(p->leagueBox()->currentText(), QString("N"));
    QCOMPARE(p->list().sort(PlayerKind::Pitchers), (PlayerSort{columnOf(PlayerKind::Pitchers, "ERA"), 1}));
    // League N and at least 100 in the pitchers' minimum leave only DOG's Ace; DOG's Closer has
    // 60.
    QCOMPARE(column(p, kPlayerNameColumn), (QStringList{"DOG Ace"}));
}

void RunplayersTest::everyControlHasAName()
{
    Opened o(0);
    Runplayers* p = o.players;
    QVERIFY(p);
    // What a screen reader says of each control that takes the focus.
    for (QWidget* w : p->findChildren<QWidget*>()) {
        // A part that hands its focus on (a spin box's text) is spoken as its whole.
        if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || w->focusProxy())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(),
                 qPrintable(QString(w->metaObject()->className()) + " " + w->objectName() + " in " +
                            (w->parentWidget() ? w->parentWidget()->metaObject()->className() : "")));
    }
    // The menu entry has its shortcut.
    QCOMPARE(o.w.menu().players->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void RunplayersTest::escapeAndCtrlWCloseTheWindow()
{
    Opened o(0);
    Runplayers* p = o.players;
    QVERIFY(p);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // The window must be active for the key sequence to reach its shortcuts.
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        p->view()->setFocus();
        QTest::keySequence(p->view(), keys);
        // Polls, so a close that lands after a later event pass still counts.
        QTRY_VERIFY(!p->isVisible());
        // Reopens through the menu so the next key sequence is tried on a visible window.
        o.w.menu().players->trigger();
        QVERIFY(p->isVisible());
    }
}

QTEST_MAIN(RunplayersTest)
#include "runplayers_test.moc"
