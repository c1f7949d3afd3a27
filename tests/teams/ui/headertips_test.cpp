// The team lists' abbreviated headings say what they stand for when the
// mouse rests on them, in both lists; a heading that says it in full has no
// tip.
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "app/runhome.h"
#include "platform/fakeplatform.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/leaguehome.h"

using namespace runqlx;

namespace {

// The tip the header shows for its section `column`, as a resting mouse asks for it.
QString tipOver(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    QToolTip::hideText();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QHelpEvent event(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class HeaderTipsTest : public QObject {
    Q_OBJECT
private slots:
    void abbreviatedHeadingsExplainThemselves_data();
    void abbreviatedHeadingsExplainThemselves();
};

void HeaderTipsTest::abbreviatedHeadingsExplainThemselves_data()
{
    QTest::addColumn<int>("listViewStyle");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Div") << 1 << 5 << "Div"
                         << "Division";
    QTest::newRow("Size") << 1 << 1 << "Size"
                          << "Size of the team file in bytes";
    QTest::newRow("Team Code") << 1 << 2 << "Team Code"
                               << "";
    QTest::newRow("Lg") << 0 << 2 << "Lg"
                        << "League";
    QTest::newRow("HRP") << 0 << 11 << "HRP"
                         << "Home runs per at bat";
    QTest::newRow("SBP") << 0 << 20 << "SBP"
                         << "Stolen-base success: SB / (SB + CS)";
    QTest::newRow("INN") << 0 << 21 << "INN"
                         << "Innings pitched";
    QTest::newRow("pitching H") << 0 << 22 << "H"
                                << "Pitching: hits allowed";
    QTest::newRow("S") << 0 << 32 << "S"
                       << "Saves";
    QTest::newRow("Filename") << 0 << 0 << "Filename"
                              << "";
}

void HeaderTipsTest::abbreviatedHeadingsExplainThemselves()
{
    QFETCH(int, listViewStyle);
    QFETCH(int, column);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    LeagueHome league("List View Style=" + std::to_string(listViewStyle) + "\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TeamListsPanel* p = w.teamLists();
    QTableView* view = listViewStyle ? p->teamView() : p->statsView();
    QVERIFY(view->isVisible());
    // The heading brought into sight, as a user scrolls to it.
    view->horizontalScrollBar()->setValue(view->horizontalHeader()->sectionPosition(column));
    QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), caption);
    QCOMPARE(tipOver(view, column), tip);
}

QTEST_MAIN(HeaderTipsTest)
#include "headertips_test.moc"
