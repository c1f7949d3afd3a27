// The calendar group over its own table: loading a schedule, "Go" and its
// refusals, calendar clicks, the load switch and button, ESC cancel, and the
// main window's start-up with its fallback to today.
#include <QSignalSpy>
#include <QTest>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "schedule/calendarday.h"
#include "schedule/schedulerecords.h"
#include "schedule/ui/calendargroup.h"
#include "testsupport/tempdir.h"

using namespace runqlx;
using runqlx::schedtest::dayRecord;

namespace {

// Three days, the middle one with three games; identifiers with blanks inside.
std::string leagueBytes()
{
    // Six games over three days, joined by CRLF. "A B" checks that a blank inside an identifier is
    // kept, since each slot field is padded to 8 characters.
    return dayRecord("04/01/01", {{"HARBORS", "GULLS"}, {"MINERS", "LUMBER"}}) + "\r\n" +
           dayRecord("04/14/01", {{"COMETS", "FOXES"}, {"A B", "RIVERDOG"}, {"PILOTS", "HARBORS"}}) + "\r\n" +
           dayRecord("05/05/01", {{"GULLS", "MINERS"}}) + "\r\n";
}

QDate qdate(int y, int m, int d)
{
    return QDate(y, m, d);
}

// Converts today() to a QDate so the fallback tests can compare it with the calendar's selection.
QDate todayQ()
{
    const CalendarDate t = today();
    return QDate(t.year, t.month, t.day);
}

QString todayText()
{
    return toQt(formatDate(today()));
}

// Each game lists as three lines: the 8-character visitor field plus " at", the 8-character home
// field as stored, and a blank line. For example, "A B" padded to 8 plus " at" gives "A B
// at".
const QStringList kApril14 = {"COMETS   at", "FOXES   ", "", "A B      at", "RIVERDOG", "",
                              "PILOTS   at", "HARBORS ", ""};
const QStringList kApril1 = {"HARBORS  at", "GULLS   ", "", "MINERS   at", "LUMBER  ", ""};

// The dir member comes first so the schedule and statistic paths can use dir.path() in their
// initializers. The league file is written before the group is built from table and platform.
// Members are destroyed in reverse order, so group goes before both.
struct Fixture {
    TempDir dir;
    FakePlatform platform;
    ScheduleTable table;
    std::string schedule = joinPath(dir.path(), "LEAGUE.sch");
    // A statistic base with no extension; resultsFilePath derives the results file from it.
    std::string statistic = joinPath(dir.path(), "DEMO");
    std::unique_ptr<CalendarGroup> group;

    explicit Fixture(CalendarGroupOptions options = mainWindowOptions())
    {
        writeFileBytes(schedule, leagueBytes());
        group = std::make_unique<CalendarGroup>(table, platform, std::move(options));
    }
    // The initialDate is what dateText shows before any load changes the field.
    static CalendarGroupOptions mainWindowOptions()
    {
        CalendarGroupOptions o;
        o.initialDate = "11/26/2001";
        return o;
    }
};

}  // namespace

class CalendarGroupTest : public QObject {
    Q_OBJECT
private slots:
    void dateFieldIsMaskedAndKeepsBlanks();
    void loadSetsTheCalendarToTheSeason();
    void loadDoesNothingWhileTheSwitchIsOff();
    void loadButtonFollowsTheSwitch();
    void goSelectsTheDateAndListsItsGames();
    void goRefusesWithItsThreeMessages();
    void calendarClickWritesTheFieldAndListsTheDay();
    void failedLoadsKeepWhatTheyRead();
    void tooManyGamesLoadTheFirst5500AndSaySo();
    void escapeAsksAndOkStopsTheLoad();
    void escapeAnsweredCancelLetsTheLoadFinish();
    void startupLandsOnTheResultsDate();
    void startupFallsBackToToday_data();
    void startupFallsBackToToday();
    void startupWithTheSwitchOffLoadsNothing();
};

// dateText returns the masked text with blanks kept. A short input such as "  /  /  " is padded to
// the full mask "  /  /    ", and the display shows "_" for each blank.
void CalendarGroupTest::dateFieldIsMaskedAndKeepsBlanks()
{
    Fixture f;
    QCOMPARE(f.group->dateText(), std::string("11/26/2001"));
    f.group->setDateText(" 4/ 1/2001");
    QCOMPARE(f.group->dateText(), std::string(" 4/ 1/2001"));
    f.group->setDateText("  /  /  ");
    QCOMPARE(f.group->dateText(), std::string("  /  /    "));
    QCOMPARE(f.group->dateField()->displayText(), QString("__/__/____"));

    // Typing fills the positions in turn; the separators are the mask's.
    f.group->dateField()->setFocus();
    // Moves the cursor to the first position without selecting, so the eight typed digits fill the
    // day, month and year fields around the fixed separators.
    f.group->dateField()->home(false);
    QTest::keyClicks(f.group->dateField(), "04142001");
    QCOMPARE(f.group->dateText(), std::string("04/14/2001"));
}

// The expected numbers follow from the league data. There are 6 games (2 + 3 + 1) and 4 yields:
// one before reading, then one after each of the three days. The calendar limits become the first
// and last days, and both the selection and the list go to the first day.
void CalendarGroupTest::loadSetsTheCalendarToTheSeason()
{
    Fixture f;
    int yields = 0;
    f.platform.onProcessEvents = [&] { ++yields; };
    f.group->setAutoLoad(true);
    QVERIFY(f.group->loadSchedule(f.schedule));
    QCOMPARE(f.table.count(), 6);
    QCOMPARE(yields, 4);  // once before reading, then after each of the three days
    QCOMPARE(f.group->calendar()->minimumDate(), qdate(2001, 4, 1));
    QCOMPARE(f.group->calendar()->maximumDate(), qdate(2001, 5, 5));
    QCOMPARE(f.group->calendar()->selectedDate(), qdate(2001, 4, 1));
    QCOMPARE(f.group->dateText(), std::string("04/01/2001"));
    QCOMPARE(f.group->gameLines(), kApril1);
    QVERIFY(f.platform.messages().empty());
    QVERIFY(!f.table.Loading);
}

// With the switch off, loadSchedule returns false and does not read. The new one-day file proves
// this, because the table, the limits and the field keep what the first load set.
void CalendarGroupTest::loadDoesNothingWhileTheSwitchIsOff()
{
    Fixture f;
    f.group->setAutoLoad(true);
    QVERIFY(f.group->loadSchedule(f.schedule));
    f.group->setAutoLoad(false);
    writeFileBytes(f.schedule, dayRecord("06/01/01", {{"X", "Y"}}));
    QVERIFY(!f.group->loadSchedule(f.schedule));
    QCOMPARE(f.table.count(), 6);  // the table keeps its previous contents
    QCOMPARE(f.group->calendar()->minimumDate(), qdate(2001, 4, 1));
    QCOMPARE(f.group->dateText(), std::string("04/01/2001"));
}

// The Load button is enabled only while auto-load is on. setAutoLoad emits nothing, while a click
// on the box emits autoLoadToggled with the new state. With main-window options the box is hidden.
void CalendarGroupTest::loadButtonFollowsTheSwitch()
{
    Fixture f;
    QSignalSpy toggled(f.group.get(), &CalendarGroup::autoLoadToggled);
    QSignalSpy requested(f.group.get(), &CalendarGroup::loadRequested);
    QCOMPARE(f.group->loadButton()->text(), QString("Load"));
    QVERIFY(!f.group->loadButton()->isEnabled());
    QVERIFY(f.group->autoLoadBox()->isHidden());

    f.group->setAutoLoad(true);  // set from the settings: the owner is not told
    QVERIFY(f.group->loadButton()->isEnabled());
    QCOMPARE(toggled.count(), 0);
    f.group->autoLoadBox()->click();  // a change of the box itself is
    QVERIFY(!f.group->loadButton()->isEnabled());
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);

    f.group->setAutoLoad(true);
    QTest::mouseClick(f.group->loadButton(), Qt::LeftButton);
    QCOMPARE(requested.count(), 1);

    // With dialog options the caption becomes "Update" and the box is shown. There is no
    // initialDate, so the field starts blank.
    CalendarGroupOptions dialog;
    dialog.loadCaption = "Update";
    dialog.autoLoadVisible = true;
    Fixture d(dialog);
    QCOMPARE(d.group->loadButton()->text(), QString("Update"));
    QVERIFY(!d.group->autoLoadBox()->isHidden());
    QVERIFY(!d.group->loadButton()->isEnabled());
    QCOMPARE(d.group->dateText(), std::string("  /  /    "));
}

// Go parses the field, accepts the leading blank in " 4/14/2001", selects that day and lists its
// three games.
void CalendarGroupTest::goSelectsTheDateAndListsItsGames()
{
    Fixture f;
    f.group->setAutoLoad(true);
    f.group->loadSchedule(f.schedule);

    f.group->setDateText(" 4/14/2001");
    QTest::mouseClick(f.group->goButton(), Qt::LeftButton);
    QCOMPARE(f.group->calendar()->selectedDate(), qdate(2001, 4, 14));
    QCOMPARE(f.group->gameLines(), kApril14);

    // A day without games empties the list, with no line of its own.
    f.group->setDateText("04/02/2001");
    QTest::mouseClick(f.group->goButton(), Qt::LeftButton);
    QCOMPARE(f.group->calendar()->selectedDate(), qdate(2001, 4, 2));
    QVERIFY(f.group->gameLines().isEmpty());
    QVERIFY(f.platform.messages().empty());

    // The key ignores the century: before any load narrows the limits,
    // 04/14/1901 lists the games keyed 04/14/01.
    Fixture wide;
    wide.group->setAutoLoad(true);
    wide.group->loadSchedule(wide.schedule);
    // setLimits widens the range again after the load, so 1901 passes the minimum check. The
    // lookup then uses only the two-digit year, and the key 04/14/01 matches.
    wide.group->setLimits(kCalendarLimits);
    wide.group->setDateText("04/14/1901");
    QTest::mouseClick(wide.group->goButton(), Qt::LeftButton);
    QCOMPARE(wide.group->calendar()->selectedDate(), qdate(1901, 4, 14));
    QCOMPARE(wide.group->gameLines(), kApril14);
}

// Four inputs cover the three messages. An impossible date and a blank field both give the
// invalid-date text, and the other two cases fall below the minimum or exceed the maximum, each
// shown with a four-digit year.
void CalendarGroupTest::goRefusesWithItsThreeMessages()
{
    Fixture f;
    f.group->setAutoLoad(true);
    f.group->loadSchedule(f.schedule);
    f.group->setDateText("04/14/2001");
    QTest::mouseClick(f.group->goButton(), Qt::LeftButton);

    for (const auto& [text, message] :
         std::vector<std::pair<std::string, std::string>>{{"02/30/2001", "'02/30/2001' is not a valid date and time"},
                                                          {"  /  /    ", "'  /  /    ' is not a valid date and time"},
                                                          {"03/31/2001", "Date is less than minimum of 04/01/2001"},
                                                          {"05/06/2001", "Date exceeds maximum of 05/05/2001"}}) {
        // The calls are cleared so that messages() holds only this iteration's message box.
        f.platform.calls.clear();
        f.group->setDateText(text);
        QTest::mouseClick(f.group->goButton(), Qt::LeftButton);
        QCOMPARE(f.platform.messages(), std::vector<std::string>{message});
        QCOMPARE(f.group->calendar()->selectedDate(), qdate(2001, 4, 14));
        QCOMPARE(f.group->gameLines(), kApril14);
        // A refusal leaves the selection and the list on 04/14, as the earlier Go set them.
        QCOMPARE(f.group->dateText(), text);  // the field keeps what was typed
    }
}

void CalendarGroupTest::calendarClickWritesTheFieldAndListsTheDay()
{
    Fixture f;
    f.group->setAutoLoad(true);
    f.group->loadSchedule(f.schedule);
    // The group reacts to the calendar's selection change by writing the field in zero-padded
    // MM/dd/yyyy and listing that day.
    f.group->calendar()->setSelectedDate(qdate(2001, 4, 14));  // as a click on the 14th does
    QCOMPARE(f.group->dateText(), std::string("04/14/2001"));
    QCOMPARE(f.group->gameLines(), kApril14);
    f.group->calendar()->setSelectedDate(qdate(2001, 5, 5));
    QCOMPARE(f.group->dateText(), std::string("05/05/2001"));
    QCOMPARE(f.group->gameLines(), (QStringList{"GULLS    at", "MINERS  ", ""}));
}

void CalendarGroupTest::failedLoadsKeepWhatTheyRead()
{
    Fixture f;
    f.group->setAutoLoad(true);
    // The field is set before the load so the test can see that the load blanks it.
    f.group->setDateText("11/26/2001");

    // Missing file: nothing stored, the conversion of the empty first date
    // fails; the next line says why.
    try {
        f.group->loadSchedule(joinPath(f.dir.path(), "gone.sch"));
        QFAIL("no error");
    } catch (const DateError& e) {
        // The text is the date error from converting an empty first date, then a newline and the
        // read failure with its system message.
        QCOMPARE(std::string(e.what()), "'' is not a valid date and time\nThe schedule file " +
                                            joinPath(f.dir.path(), "gone.sch") +
                                            " cannot be read: No such file or directory");
    }
    QCOMPARE(f.table.count(), 0);
    QCOMPARE(f.group->dateText(), std::string("  /  /    "));  // the field was blanked when the load began
    QVERIFY(f.group->gameLines().isEmpty());

    // A cut record: the games read before the cut stay (the first day, and the
    // cut day's slots that end before it), the table stays loading, the
    // calendar is not set up.
    writeFileBytes(f.schedule, dayRecord("04/01/01", {{"HARBORS", "GULLS"}}) + "\r\n" +
                                   dayRecord("04/02/01", {{"COMETS", "FOXES"}}).substr(0, 415));
    QVERIFY_THROWS_EXCEPTION(ScheduleError, f.group->loadSchedule(f.schedule));
    QCOMPARE(f.table.count(), 2);
    QVERIFY(f.table.Loading);
    QVERIFY(!f.group->loadRunning());
    QCOMPARE(f.group->calendar()->minimumDate(), qdate(1800, 1, 1));

    // The next load starts afresh.
    writeFileBytes(f.schedule, leagueBytes());
    // A complete file loads fully after the failed one and clears the Loading flag.
    QVERIFY(f.group->loadSchedule(f.schedule));
    QCOMPARE(f.table.count(), 6);
    QVERIFY(!f.table.Loading);
}

void CalendarGroupTest::tooManyGamesLoadTheFirst5500AndSaySo()
{
    Fixture f;
    std::string bytes;
    // 367 days of 15 games gives 5505 games, with records ended by "\n" only.
    for (int d = 0; d < 367; ++d) {
        const QDate day = QDate(2001, 1, 1).addDays(d);
        bytes += schedtest::fullDay(fromQt(day.toString("MM/dd/yy"))) + "\n";
    }
    writeFileBytes(f.schedule, bytes);
    f.group->setAutoLoad(true);
    QVERIFY(f.group->loadSchedule(f.schedule));
    // The table stops at 5500, loadSchedule still returns true, and a single message says so.
    QCOMPARE(f.table.count(), 5500);
    QCOMPARE(f.platform.messages(),
             std::vector<std::string>{"The schedule file " + f.schedule +
                                      " holds more than 5500 games; only the first 5500 were loaded."});
    // Days 0 to 365 hold 5490 games, so game 5500 is the tenth game of day 366 counted from
    // 2001-01-01. That day is 2002-01-02.
    QCOMPARE(f.group->calendar()->maximumDate(), qdate(2002, 1, 2));  // the last stored game's day
}

// With offersCancel set, releasing ESC during a load asks "Stop Loading?" under a warning icon.
// With no answer queued, the test expects the load to stop, loadSchedule to return false, and
// loadFinished to run anyway.
void CalendarGroupTest::escapeAsksAndOkStopsTheLoad()
{
    CalendarGroupOptions o;
    o.loadCaption = "Update";
    o.autoLoadVisible = true;
    o.offersCancel = true;
    QStringList captions;
    o.loadStarted = [&](const std::string& name) { captions << toQt("Loading " + name + "...Press ESC to Cancel"); };
    o.loadFinished = [&] { captions << "Options"; };
    Fixture f(o);
    f.group->show();
    f.group->setAutoLoad(true);
    int yields = 0;
    // Yield 1 comes before reading and yield 2 after the first day, so ESC arrives once the first
    // day's 2 games are stored.
    f.platform.onProcessEvents = [&] {
        if (++yields == 2)  // after the first day: the user releases ESC in the window
            QTest::keyRelease(f.group->dateField(), Qt::Key_Escape);
    };
    QVERIFY(!f.group->loadSchedule(f.schedule));
    const auto asked = f.platform.callsOf("askOkCancel");
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(asked[0].args, (std::vector<std::string>{"Stop Loading?", "Run QLX Warning",
                                                      std::to_string(static_cast<int>(MessageIcon::Warning))}));
    QCOMPARE(captions, (QStringList{"Loading LEAGUE.sch...Press ESC to Cancel", "Options"}));
    QCOMPARE(f.table.count(), 2);  // the first day was read
    QVERIFY(f.table.Loading);
    QCOMPARE(f.group->calendar()->minimumDate(), qdate(1800, 1, 1));  // the calendar is not set up

    // ESC outside a load asks nothing.
    QTest::keyRelease(f.group->dateField(), Qt::Key_Escape);
    QCOMPARE(f.platform.callsOf("askOkCancel").size(), size_t(1));
}

// The queued false answer is Cancel. The load goes on to all 6 games, returns true and lists the
// first day.
void CalendarGroupTest::escapeAnsweredCancelLetsTheLoadFinish()
{
    CalendarGroupOptions o;
    o.offersCancel = true;
    Fixture f(o);
    f.group->show();
    f.group->setAutoLoad(true);
    f.platform.questionAnswers = {false};
    int yields = 0;
    f.platform.onProcessEvents = [&] {
        if (++yields == 2)
            QTest::keyRelease(f.group->dateField(), Qt::Key_Escape);
    };
    QVERIFY(f.group->loadSchedule(f.schedule));
    QCOMPARE(f.platform.callsOf("askOkCancel").size(), size_t(1));
    QCOMPARE(f.table.count(), 6);
    QCOMPARE(f.group->gameLines(), kApril1);
}

// Startup takes the date from the results file's first line, just before its final "*". resumeDate
// keeps the two-digit form, and the selection goes to that day instead of the first day.
void CalendarGroupTest::startupLandsOnTheResultsDate()
{
    Fixture f;
    writeFileBytes(resultsFilePath(f.statistic), "DEMO through 04/14/01*\r\nHARBORS 5 3\r\n");
    f.group->setAutoLoad(true);
    f.group->startup(f.schedule, f.statistic);
    QCOMPARE(f.group->resumeDate(), std::string("04/14/01"));
    QCOMPARE(f.group->calendar()->selectedDate(), qdate(2001, 4, 14));
    QCOMPARE(f.group->dateText(), std::string("04/14/2001"));
    QCOMPARE(f.group->gameLines(), kApril14);
    QCOMPARE(f.group->calendar()->minimumDate(), qdate(2001, 4, 1));
    QCOMPARE(f.group->calendar()->maximumDate(), qdate(2001, 5, 5));
    QVERIFY(f.platform.messages().empty());
}

// Each row must make startup fall back to today. The rows cover a first line of 8 characters, no
// "*" after the date, a date outside the season, a non-date, and a missing or cut schedule.
void CalendarGroupTest::startupFallsBackToToday_data()
{
    QTest::addColumn<QString>("schedule");  // "" for the fixture's league
    QTest::addColumn<QString>("results");   // "-" for no results file
    QTest::newRow("no results file") << ""
                                     << "-";
    QTest::newRow("empty results file") << ""
                                        << "";
    QTest::newRow("first line shorter than 9") << ""
                                               << "04/14/01\r\n";
    QTest::newRow("line ends with the date") << ""
                                             << "DEMO through 04/14/01\r\n";
    QTest::newRow("date before the season") << ""
                                            << "DEMO through 03/14/01*\r\n";
    QTest::newRow("not a date") << ""
                                << "DEMO through xx/14/01*\r\n";
    QTest::newRow("missing schedule file") << "gone.sch"
                                           << "DEMO through 04/14/01*\r\n";
    QTest::newRow("cut schedule record") << "cut.sch"
                                         << "DEMO through 04/14/01*\r\n";
}

void CalendarGroupTest::startupFallsBackToToday()
{
    QFETCH(QString, schedule);
    QFETCH(QString, results);
    Fixture f;
    // The first 420 bytes end inside the first 430-character record, so no day is complete.
    writeFileBytes(joinPath(f.dir.path(), "cut.sch"), leagueBytes().substr(0, 420));
    if (results != "-")
        writeFileBytes(resultsFilePath(f.statistic), fromQt(results));
    // An empty schedule column selects the fixture's league file.
    const std::string path = schedule.isEmpty() ? f.schedule : joinPath(f.dir.path(), fromQt(schedule));
    f.group->setAutoLoad(true);
    f.group->startup(path, f.statistic);
    // The fallback shows one line "No games to load", selects today, and widens the limits to
    // 1800-01-01 through 2300-12-31. No message box appears even for a missing or cut schedule.
    QCOMPARE(f.group->gameLines(), QStringList{"No games to load"});
    QCOMPARE(f.group->calendar()->selectedDate(), todayQ());
    QCOMPARE(toQt(f.group->dateText()), todayText());
    QCOMPARE(f.group->calendar()->minimumDate(), qdate(1800, 1, 1));
    QCOMPARE(f.group->calendar()->maximumDate(), qdate(2300, 12, 31));
    QVERIFY(f.platform.messages().empty());
}

// With the switch off, startup reads nothing. The field keeps initialDate and the list stays
// empty, with no fallback line.
void CalendarGroupTest::startupWithTheSwitchOffLoadsNothing()
{
    Fixture f;
    writeFileBytes(resultsFilePath(f.statistic), "DEMO through 04/14/01*\r\n");
    f.group->startup(f.schedule, f.statistic);
    QCOMPARE(f.table.count(), 0);
    QVERIFY(f.group->gameLines().isEmpty());
    QVERIFY(!f.group->loadButton()->isEnabled());
    QCOMPARE(f.group->dateText(), std::string("11/26/2001"));

    // An empty file name with the switch on: nothing loaded, no error, no fallback line.
    Fixture g;
    g.group->setAutoLoad(true);
    // The folder path plus "/" has an empty file name.
    g.group->startup(g.dir.path() + "/", g.statistic);
    QCOMPARE(g.table.count(), 0);
    QVERIFY(g.group->gameLines().isEmpty());
    QCOMPARE(g.group->dateText(), std::string("11/26/2001"));
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(CalendarGroupTest)
#include "calendargroup_test.moc"
