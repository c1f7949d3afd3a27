// The recap view in the main window: what the first show puts in the browser,
// the status line and the calendar, the view switch, the sliding calendar
// panel, the hidden load switch, the load button and "Ballpark Pictures".
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <sys/stat.h>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "schedule/recapfile.h"
#include "schedule/scheduledates.h"
#include "schedule/schedulerecords.h"
#include "schedule/ui/calendargroup.h"
#include "schedule/ui/recapview.h"
#include "settings/settingsfile.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using runqlx::schedtest::dayRecord;

namespace {

const char* const kRecapText = "DEMO LEAGUE  --  GAME RECAP\r\n  HARBORS   3  GULLS   2\r\n\fSTANDINGS\r\n";

// A home folder with a DAT folder, a schedule, and optionally recap and results files.
struct Home {
    TempDir home;
    std::string dat = home.makeDir("dat");
    std::string stat = joinPath(dat, "DEMO");

    explicit Home(bool autoLoad = true, bool withStatisticFile = true)
    {
        writeFileBytes(joinPath(dat, "DEMO2001.sch"),
                       dayRecord("04/01/01", {{"HARBORS", "GULLS"}}) + "\r\n" +
                           dayRecord("04/14/01", {{"COMETS", "FOXES"}, {"MINERS", "LUMBER"}}) + "\r\n" +
                           dayRecord("05/05/01", {{"PILOTS", "RIVERDOG"}}) + "\r\n");
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nDAT Directory=" + dat + "\r\n" +
                           (withStatisticFile ? "Statistic File=" + stat + "\r\n" : std::string()) +
                           "[Options]\r\nLoading Screen=0\r\nAuto Load Schedule=" + (autoLoad ? "1" : "0") +
                           "\r\n[Schedule Options]\r\nSchedule File=DEMO2001.sch\r\n");
    }
    void writeRecap(const std::string& text) const { writeFileBytes(stat + ".prn", text); }
    void writeResults(const std::string& text) const { writeFileBytes(stat + ".res", text); }
    std::string ini() const { return joinPath(home.path(), "dizaze.ini"); }
};

QString todayText()
{
    return toQt(formatDate(today()));
}

}  // namespace

class RecapViewTest : public QObject {
    Q_OBJECT
private slots:
    void firstShowShowsTheRecapAndTheResultsDay();
    void firstShowFallsBackToTodayWithoutResults();
    void withoutStatisticFileNothingIsShown();
    void missingRecapShowsAnErrorPageOfOurs();
    void htmlRecapIsShownAsAPage();
    void recapIsReadInTheCodePageOfTheEngineThatWroteIt();
    void everyRecapIsInTheFixedPitchFontWhateverWasClickedBefore();
    void largeRecapIsShownWholeAfterTheWindow();
    void aHugeRecapAndAnOverfullScheduleKeepTheWindowAnswering();
    void theRecapFollowsItsFileAfterARun();
    void viewSwitchShowsTheRecapView();
    void calendarPanelSlidesOpenAndClosed();
    void hiddenAutoLoadBoxWritesTheSetting();
    void loadButtonReloadsAndReportsErrors();
};

void RecapViewTest::firstShowShowsTheRecapAndTheResultsDay()
{
    Home h;
    h.writeRecap(kRecapText);
    h.writeResults("DEMO LEAGUE RESULTS THROUGH 04/14/01*\r\nHARBORS 5 3\r\n");
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    RecapView* recap = w.recapView();
    QCOMPARE(recap->statusLine()->text(), QString("No File Loaded"));
    w.show();
    QCOMPARE(w.state().editorMode, EditorMode::Old);
    QCOMPARE(fromQt(recap->statusLine()->text()), h.stat + ".prn");
    QVERIFY(recap->shownText().contains("HARBORS   3  GULLS   2"));
    QVERIFY(recap->shownText().contains("STANDINGS"));
    QVERIFY(recap->textView()->isReadOnly());
    QCOMPARE(recap->schedulePath(), joinPath(h.dat, "DEMO2001.sch"));

    CalendarGroup* cal = recap->calendar();
    QCOMPARE(cal->dateText(), std::string("04/14/2001"));
    QCOMPARE(cal->calendar()->selectedDate(), QDate(2001, 4, 14));
    QCOMPARE(cal->gameLines(), (QStringList{"COMETS   at", "FOXES   ", "", "MINERS   at", "LUMBER  ", ""}));
    QCOMPARE(cal->calendar()->minimumDate(), QDate(2001, 4, 1));
    QCOMPARE(cal->calendar()->maximumDate(), QDate(2001, 5, 5));
    QVERIFY(cal->loadButton()->isEnabled());
    QVERIFY(cal->autoLoadBox()->isHidden());
    QVERIFY(platform.messages().empty());

    // "Go" in the main window's calendar.
    cal->setDateText("04/01/2001");
    QTest::mouseClick(cal->goButton(), Qt::LeftButton);
    QCOMPARE(cal->gameLines(), (QStringList{"HARBORS  at", "GULLS   ", ""}));
    cal->setDateText("05/06/2001");
    QTest::mouseClick(cal->goButton(), Qt::LeftButton);
    QCOMPARE(platform.messages(), std::vector<std::string>{"Date exceeds maximum of 05/05/2001"});
    QCOMPARE(cal->calendar()->selectedDate(), QDate(2001, 4, 1));
}

void RecapViewTest::firstShowFallsBackToTodayWithoutResults()
{
    Home h;
    h.writeRecap(kRecapText);
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    CalendarGroup* cal = w.recapView()->calendar();
    QCOMPARE(cal->gameLines(), QStringList{"No games to load"});
    QCOMPARE(toQt(cal->dateText()), todayText());
    QCOMPARE(cal->calendar()->minimumDate(), QDate(1800, 1, 1));
    QCOMPARE(cal->calendar()->maximumDate(), QDate(2300, 12, 31));
    QVERIFY(platform.messages().empty());
    QCOMPARE(fromQt(w.recapView()->statusLine()->text()), h.stat + ".prn");
}

void RecapViewTest::withoutStatisticFileNothingIsShown()
{
    Home h(false, false);
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    RecapView* recap = w.recapView();
    QCOMPARE(recap->statusLine()->text(), QString("No File Loaded"));
    QVERIFY(recap->shownText().isEmpty());
    CalendarGroup* cal = recap->calendar();
    QCOMPARE(cal->dateText(), std::string("11/26/2001"));
    QVERIFY(cal->gameLines().isEmpty());
    QVERIFY(!cal->loadButton()->isEnabled());
    QCOMPARE(recap->scheduleTable().count(), 0);
    QVERIFY(platform.messages().empty());
}

void RecapViewTest::missingRecapShowsAnErrorPageOfOurs()
{
    Home h;
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    RecapView* recap = w.recapView();
    QCOMPARE(fromQt(recap->statusLine()->text()), h.stat + ".prn");
    QVERIFY(recap->shownText().contains("does not exist or cannot be read"));
    QVERIFY(recap->shownText().contains(toQt(h.stat + ".prn")));
    QVERIFY(platform.messages().empty());

    // After "Continue" the recap of that run's statistic file is shown.
    const std::string other = joinPath(h.dat, "SEASON2");
    writeFileBytes(other + ".prn", "SEASON TWO RECAP\n");
    recap->showRecap(other);
    QCOMPARE(fromQt(recap->statusLine()->text()), other + ".prn");
    QCOMPARE(recap->shownText(), QString("SEASON TWO RECAP\n"));
    // An empty file name leaves everything as it is.
    recap->showRecap(h.dat + "/");
    QCOMPARE(fromQt(recap->statusLine()->text()), other + ".prn");
}

void RecapViewTest::htmlRecapIsShownAsAPage()
{
    Home h;
    h.writeRecap("\r\n<HTML><body><h1>Box Scores</h1><p>Harbors 3, Gulls 2</p></body></HTML>\r\n");
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    const QString text = w.recapView()->shownText();
    QVERIFY(text.contains("Box Scores"));
    QVERIFY(!text.contains("<h1>"));
}

void RecapViewTest::recapIsReadInTheCodePageOfTheEngineThatWroteIt()
{
    Home h;
    // A Windows engine's box drawing (code page 437).
    h.writeRecap("\xDA\xC4\xC4\xBF\r\n\xB3GULLS\xB3\r\n");
    FakePlatform platform;
    platform.windowsEngine = true;
    Runhome w(platform, h.home.path());
    w.show();
    RecapView* recap = w.recapView();
    QVERIFY2(recap->shownText().startsWith(QString::fromUtf8("\u250C\u2500\u2500\u2510\n\u2502GULLS")),
             qPrintable(recap->shownText()));

    // The user's choice in the View menu reads it again at once.
    w.menu().recapEncodings[3]->trigger();
    QVERIFY2(recap->shownText().startsWith(QString::fromUtf8("\u00DA\u00C4\u00C4\u00BF")),
             qPrintable(recap->shownText()));
    w.menu().recapEncodings[0]->trigger();

    // A native engine writes UTF-8.
    platform.windowsEngine = false;
    h.writeRecap("\xC5\x81\xC3\xB3"
                 "d\xC5\xBA  3  GULLS  2\n");
    recap->showRecap(h.stat);
    QCOMPARE(recap->shownText(), QString::fromUtf8("\u0141\u00F3d\u017A  3  GULLS  2\n"));
}

void RecapViewTest::everyRecapIsInTheFixedPitchFontWhateverWasClickedBefore()
{
    Home h;  // no recap yet: the view shows its page about that
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    RecapView* recap = w.recapView();
    QVERIFY(recap->shownText().contains("The recap cannot be shown"));
    QVERIFY(recap->browser()->isVisibleTo(recap));
    // A click in the page's heading puts the cursor in its bold text.
    QTextCursor inHeading(recap->browser()->document());
    inHeading.setPosition(3);
    recap->browser()->setTextCursor(inHeading);
    QVERIFY(recap->browser()->currentCharFormat().fontWeight() > QFont::Normal);

    h.writeRecap(kRecapText);
    recap->showRecap(h.stat);
    QVERIFY(recap->textView()->isVisibleTo(recap));
    QVERIFY(!recap->browser()->isVisibleTo(recap));
    for (QTextBlock b = recap->textView()->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QVERIFY2(f.fontWeight() <= QFont::Normal, qPrintable(it.fragment().text()));
        }
    QVERIFY(QFontInfo(recap->textView()->document()->defaultFont()).fixedPitch());
}

// A large recap does not keep the window from showing: it is put in the
// browser while the event loop runs, its top first, and shows whole then,
// as it would have at once. Another recap asked for meanwhile takes its place.
void RecapViewTest::largeRecapIsShownWholeAfterTheWindow()
{
    Home h;
    std::string big;
    for (int game = 1; big.size() < 400 * 1024; ++game)
        big += "\fGAME " + std::to_string(game) + "\r\n  HARBORS " + std::to_string(game % 9) +
               "  \xC5\x81\xC3\xB3"
               "d\xC5\xBA " +
               std::to_string(game % 7) + "\r\n";
    h.writeRecap(big);
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    RecapView* recap = w.recapView();
    QCOMPARE(fromQt(recap->statusLine()->text()), h.stat + ".prn");
    QVERIFY(recap->recapFilling());
    QSignalSpy filled(recap, &RecapView::recapFilled);
    QTRY_VERIFY(!recap->recapFilling());
    QCOMPARE(filled.count(), 1);
    const QString whole = QString::fromStdString(toUtf8(recapScreenText(big), CodePage::Utf8));
    QCOMPARE(recap->shownText(), whole);
    QVERIFY(recap->textView()->isReadOnly());
    QVERIFY(platform.messages().empty());

    // The same after the encoding is chosen again, and the other way round:
    // a small recap asked for during a fill is the one shown.
    w.menu().recapEncodings[3]->trigger();
    QVERIFY(recap->recapFilling());
    QTRY_VERIFY(!recap->recapFilling());
    QCOMPARE(recap->shownText(), QString::fromStdString(toUtf8(recapScreenText(big), CodePage::Cp1252)));
    w.menu().recapEncodings[0]->trigger();
    QVERIFY(recap->recapFilling());
    const std::string other = joinPath(h.dat, "SEASON2");
    writeFileBytes(other + ".prn", "SEASON TWO RECAP\n");
    recap->showRecap(other);
    QVERIFY(!recap->recapFilling());
    // Turns enough for the large recap to have come in whole, had it gone on.
    for (int turn = 0; turn < 200; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(recap->shownText(), QString("SEASON TWO RECAP\n"));
    QCOMPARE(fromQt(recap->statusLine()->text()), other + ".prn");
}

// The case that froze the window: a 50 MB recap and a schedule of more games
// than the table holds, loaded together at start-up. The recap comes in
// while the event loop runs, in a view that lays out only the lines in sight;
// the schedule, and its message box, wait until it is in.
void RecapViewTest::aHugeRecapAndAnOverfullScheduleKeepTheWindowAnswering()
{
    Home h;
    std::string days;
    for (int d = 0; d < 368; ++d)  // 15 games a day: 5520 games
        days += schedtest::fullDay(QDate(2001, 1, 1).addDays(d).toString("MM/dd/yy").toStdString()) + "\r\n";
    writeFileBytes(joinPath(h.dat, "DEMO2001.sch"), days);
    const std::string line = "  HARBORS   1 0 0  0 2 0  0 1 x   4  9  1   GULLS  0 0 0  1 0 0  2 0 0   3  8  2\r\n";
    std::string recap;
    recap.reserve(50 * 1024 * 1024 + line.size());
    int lines = 0;
    while (recap.size() < 50 * 1024 * 1024) {
        recap += line;
        ++lines;
    }
    recap += "LAST LINE OF THE RECAP\r\n";
    h.writeRecap(recap);
    recap = std::string();

    FakePlatform platform;
    Runhome w(platform, h.home.path());
    RecapView* recap_ = w.recapView();
    bool boxMidFill = false;
    platform.onShowMessage = [&](const std::string&) { boxMidFill = boxMidFill || recap_->recapFilling(); };

    // The event loop's turns while the recap comes in: each finds a view
    // that lays out only what is in sight, and no schedule loaded yet.
    int turns = 0;
    bool wholeLayout = false;
    bool scheduleMidFill = false;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!recap_->recapFilling())
            return;
        ++turns;
        wholeLayout =
            wholeLayout || !qobject_cast<QPlainTextDocumentLayout*>(recap_->textView()->document()->documentLayout());
        scheduleMidFill = scheduleMidFill || recap_->scheduleTable().count() > 0;
    });
    tick.start();
    w.show();
    QVERIFY(recap_->recapFilling());
    QVERIFY(recap_->calendarWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(!recap_->recapFilling(), 600000);
    QTRY_COMPARE_WITH_TIMEOUT(recap_->scheduleTable().count(), 5500, 60000);
    tick.stop();

    QVERIFY2(turns > 50, qPrintable(QString::number(turns)));
    QVERIFY(!wholeLayout);
    QVERIFY(!scheduleMidFill);
    QVERIFY(!boxMidFill);
    QCOMPARE(platform.messages().size(), std::size_t(1));
    QVERIFY2(platform.messages()[0].find("holds more than 5500 games") != std::string::npos,
             platform.messages()[0].c_str());
    QTextDocument* shown = recap_->textView()->document();
    QCOMPARE(shown->blockCount(), lines + 2);  // and the empty line after the last line feed
    QCOMPARE(shown->findBlockByNumber(lines).text(), QString("LAST LINE OF THE RECAP"));
    QCOMPARE(shown->firstBlock().text(), QString::fromStdString(line.substr(0, line.size() - 2)));
}

// The engine writes the recap after a run; the view shows it without being
// asked, and again when the engine writes more, where the user was reading.
void RecapViewTest::theRecapFollowsItsFileAfterARun()
{
    Home h;
    writeFileBytes(joinPath(h.home.path(), "diamond"), "#!/bin/sh\n");
    ::chmod(joinPath(h.home.path(), "diamond").c_str(), 0755);
    FakePlatform platform;
    std::string games;
    for (int game = 1; game <= 3000; ++game)
        games += "GAME " + std::to_string(game) + "  HARBORS 3  GULLS 2\r\n";
    platform.onRunEngine = [&](const std::string&, const std::string&) { h.writeRecap(games); };
    Runhome w(platform, h.home.path());
    w.show();
    RecapView* recap = w.recapView();
    QVERIFY(recap->shownText().contains("does not exist or cannot be read"));

    w.menu().runQlx->trigger();
    QCOMPARE(platform.callsOf("runEngine").size(), std::size_t(1));
    QTRY_VERIFY(recap->shownText().startsWith("GAME 1  HARBORS 3  GULLS 2\n"));
    QVERIFY(recap->shownText().contains("GAME 3000  HARBORS 3"));

    // More games: the view follows, and keeps its place.
    w.menu().recapView->trigger();
    recap->textView()->verticalScrollBar()->setValue(1000);
    const int place = recap->textView()->verticalScrollBar()->value();
    QVERIFY(place > 0);
    h.writeRecap(games + "GAME 3001  PILOTS 1  MINERS 0\r\n");
    QTRY_VERIFY(recap->shownText().contains("GAME 3001  PILOTS 1"));
    QCOMPARE(recap->textView()->verticalScrollBar()->value(), place);
    QVERIFY(platform.messages().empty());
}

void RecapViewTest::viewSwitchShowsTheRecapView()
{
    Home h;
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    QVERIFY(w.classicViewVisible());
    QVERIFY(!w.recapView()->isVisible());
    w.menu().recapView->trigger();
    QVERIFY(w.recapView()->isVisible());
    QCOMPARE(w.recapView()->size(), QSize(Runhome::kClientWidth, Runhome::kClientHeight));
    QVERIFY(w.menu().recapView->isChecked());
    QVERIFY(!w.menu().classicView->isChecked());
    // The status line and its button lie along the bottom of the view.
    RecapView* recap = w.recapView();
    const QPoint buttonAt = recap->calendarButton()->mapTo(recap, QPoint(0, 0));
    QVERIFY(buttonAt.x() + recap->calendarButton()->width() >= recap->width() - 2);
    QVERIFY(buttonAt.y() + recap->calendarButton()->height() >= recap->height() - 2);
    w.menu().recapView->trigger();  // the visible view's own entry switches back
    QVERIFY(w.classicViewVisible());
}

void RecapViewTest::calendarPanelSlidesOpenAndClosed()
{
    Home h;
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    w.menu().recapView->trigger();
    RecapView* recap = w.recapView();
    QFrame* panel = recap->calendarPanel();
    QCOMPARE(panel->height(), 0);
    const int statusTop = recap->height() - recap->statusLine()->parentWidget()->height();
    QCOMPARE(panel->y(), statusTop);

    QTest::mouseClick(recap->calendarButton(), Qt::LeftButton);
    QVERIFY(!recap->calendarButton()->isEnabled());
    QVERIFY(recap->panelCloseButton()->isEnabled());
    QTRY_COMPARE(panel->height(), RecapView::kPanelHeight);
    QCOMPARE(panel->y() + panel->height(), statusTop);
    QTRY_VERIFY(recap->calendarButton()->isEnabled());
    QVERIFY(recap->calendar()->isVisible());

    QTest::mouseClick(recap->panelCloseButton(), Qt::LeftButton);
    QVERIFY(!recap->panelCloseButton()->isEnabled());
    QVERIFY(recap->calendarButton()->isEnabled());
    QTRY_COMPARE(panel->height(), 0);
    QCOMPARE(panel->y(), statusTop);
    QTRY_VERIFY(recap->panelCloseButton()->isEnabled());
}

void RecapViewTest::hiddenAutoLoadBoxWritesTheSetting()
{
    Home h;
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    CalendarGroup* cal = w.recapView()->calendar();
    QVERIFY(cal->autoLoadBox()->isChecked());
    const std::string before = *readFileBytes(h.ini());
    QCOMPARE(SettingsFile(h.ini()).readString("Options", "Auto Load Schedule", ""), std::string("1"));

    cal->autoLoadBox()->click();
    QCOMPARE(SettingsFile(h.ini()).readString("Options", "Auto Load Schedule", ""), std::string("0"));
    QVERIFY(!w.state().options.Options.AutoLoadSchedule);
    QVERIFY(!cal->loadButton()->isEnabled());
    cal->autoLoadBox()->click();
    QCOMPARE(SettingsFile(h.ini()).readString("Options", "Auto Load Schedule", ""), std::string("1"));
    QVERIFY(cal->loadButton()->isEnabled());
    QCOMPARE(*readFileBytes(h.ini()), before);  // one key rewritten in place, nothing else
}

void RecapViewTest::loadButtonReloadsAndReportsErrors()
{
    Home h;
    h.writeResults("THROUGH 04/14/01*\r\n");
    FakePlatform platform;
    Runhome w(platform, h.home.path());
    w.show();
    CalendarGroup* cal = w.recapView()->calendar();
    QCOMPARE(cal->dateText(), std::string("04/14/2001"));

    // The path is the one fixed at start-up, whatever the settings say later.
    writeFileBytes(joinPath(h.dat, "DEMO2001.sch"), dayRecord("06/01/01", {{"GULLS", "PILOTS"}}));
    SettingsFile(h.ini()).writeString("Schedule Options", "Schedule File", "OTHER.sch");
    QTest::mouseClick(cal->loadButton(), Qt::LeftButton);
    QCOMPARE(cal->dateText(), std::string("06/01/2001"));
    QCOMPARE(cal->gameLines(), (QStringList{"GULLS    at", "PILOTS  ", ""}));
    QVERIFY(platform.messages().empty());

    // A file that cannot be read: the date error, and on the next line why.
    ::remove(joinPath(h.dat, "DEMO2001.sch").c_str());
    QTest::mouseClick(cal->loadButton(), Qt::LeftButton);
    QCOMPARE(platform.messages(),
             std::vector<std::string>{"'' is not a valid date and time\nThe schedule file " +
                                      joinPath(h.dat, "DEMO2001.sch") + " cannot be read: No such file or directory"});
    QCOMPARE(w.recapView()->scheduleTable().count(), 0);
}

QTEST_MAIN(RecapViewTest)
#include "recapview_test.moc"
