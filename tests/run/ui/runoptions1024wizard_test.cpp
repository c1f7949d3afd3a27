// The options wizard as a window: opened from the menu on page 1, its pages
// and buttons for each run kind, "Done" with the engine version and the
// wizard's option set for the next run, "Cancel", the calendar after
// closing, the keyboard, and a layout that fits its pages.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/ui/runoptions1024.h"
#include "run/ui/runoptions1024wizard.h"
#include "schedule/ui/calendargroup.h"
#include "settings/settingsfile.h"
#include "testsupport/optionswindows.h"
#include "testsupport/tempdir.h"
#include "testsupport/windows.h"

using namespace runqlx;

namespace {

// League builds a throwaway league for one test: a temporary home, a "league" DAT directory
// holding copies of the two team files from the test data, an empty LEAGUE.SCH, and an ini that
// has the [Location] section followed by the caller's extra text, so each test starts from known
// file bytes.
struct League {
    TempDir home;
    // The initializer uses home, so home must stay declared first; members are built in
    // declaration order.
    std::string dat = home.makeDir("league");
    explicit League(const std::string& rest = "")
    {
        for (const char* team : {"HARBORS.dat", "MINERS.dat"})
            std::filesystem::copy_file(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team, joinPath(dat, team));
        // The schedule file only has to exist so that the schedule tests can name LEAGUE.SCH; its
        // content is never read here.
        writeFileBytes(joinPath(dat, "LEAGUE.SCH"), "");
        // The extra sections come straight after [Location], in the order given.
        // doneWithoutSavingStillWritesTheVersion compares the whole file and relies on that
        // layout.
        writeFileBytes(ini(),
                       "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + dat + "\r\n" + rest);
    }
    std::string ini() const { return joinPath(home.path(), "dizaze.ini"); }
    // "<absent>" is passed as the fallback, so a key that is missing does not compare equal to an
    // expected empty string.
    std::string value(const char* section, const char* key) const
    {
        return SettingsFile(ini()).readString(section, key, "<absent>");
    }
};

// A saved team run: HARBORS visit MINERS for one game, with Save All Options on. That setting is
// what makes "Done" write the wizard's keys to the ini. The run has no QLX Version key.
const char* const kTeamRun =
    "[Options]\r\nOption Type=Team\r\nSave All Options=1\r\n[Team Options]\r\nUse Visiting Team=1\r\n"
    "Visiting Team=HARBORS\r\nUse Games=1\r\nNumber Of Games=1\r\nUse Home Team=1\r\n"
    "Home Team=MINERS\r\n[Misc Options]\r\nUse Sound Effects=1\r\n";

}  // namespace

// QTEST_MAIN runs each private slot as its own test. Across the tests, the version list's index
// matches the stored QLX Version value and the menu's versions[] index: 0 is 3.6, 1 is 4.0, 2 is
// 4.5 and 3 is 4.6.
class WizardTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnPage1WithTheStoredTypeAndSkipsTheOtherKind();
    void teamRunSkipsTheSchedulePageBothWays();
    void withoutAnOptionTypeOnlyAChoiceLeadsOn();
    void missingVersionShowsVersion40();
    void doneWritesTheVersionAndTheNextRunUsesTheWizardsSet();
    void doneWithoutSavingStillWritesTheVersion();
    void cancelKeepsModeVersionAndValues();
    void everyCloseLeavesTheCalendarEndingIn2299();
    void enterGoesToTheNextPageAndEscapeCancels();
    void nothingIsCutOff();
    void clearShowsTheResetRunOnEveryPageIncludingTheFirst();
    void theChosenVersionLimitsTheCellsAndTheBattingOrderRow();
    void aLoadedSeasonShowsItsVersionOnPageOneAndDoneUsesIt();
    void enterOnTheLastPageIsDoneAndAltNKeepsTheFocusOnThePage();
};

// With a stored Sch type, Next from page 1 skips the team page and lands on page 3, and Back
// returns to page 1. QLX Version=2 is shown as "Version 4.5".
void WizardTest::opensOnPage1WithTheStoredTypeAndSkipsTheOtherKind()
{
    League league("[Options]\r\nOption Type=Sch\r\nQLX Version=2\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    QVERIFY(w.menu().optionsWizard->isEnabled());
    QCOMPARE(w.menu().optionsWizard->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F10));
    QList<int> pages;
    QString type, version, header;
    bool backOnFirst = true;
    // The lambda runs while the wizard is open and must close it before trigger() can return.
    // Values are collected into locals and compared only after trigger() returns.
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        pages << d->currentPage();
        type = d->optionTypeList()->currentText();
        version = d->versionList()->currentText();
        header = d->pageHeader()->text();
        backOnFirst = d->backButton()->isEnabled();
        QTest::mouseClick(d->nextButton(), Qt::LeftButton);
        pages << d->currentPage();
        QTest::mouseClick(d->backButton(), Qt::LeftButton);
        pages << d->currentPage();
        // Cancel ends the wizard, so trigger() below returns.
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    QCOMPARE(type, QString("Schedule Options"));
    QCOMPARE(version, QString("Version 4.5"));
    QCOMPARE(header, QString("Option Types"));
    QVERIFY(!backOnFirst);
    QCOMPARE(pages, QList<int>({1, 3, 1}));
}

// A team run has pages 1, 2, 4, 5 and 6, skipping the schedule page. Pages are recorded before
// each Next and after each Back: six Nexts give 1,2,4,5,6,6 and six Backs give 5,4,2,1,1,1. Extra
// calls at either end keep the current page.
void WizardTest::teamRunSkipsTheSchedulePageBothWays()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    QList<int> pages;
    bool nextOnLast = true, backOnFirst = true;
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        for (int i = 0; i < 6; ++i) {
            pages << d->currentPage();
            // The check runs on both of the last two passes, and both times the wizard sits on
            // page 6.
            if (d->currentPage() == 6)
                nextOnLast = d->nextButton()->isEnabled();
            // nextCommand() is called directly, not through the button, so it also runs when Next
            // is disabled. The page staying at 6 shows the command itself stops there.
            d->nextCommand();
        }
        for (int i = 0; i < 6; ++i) {
            d->backCommand();
            pages << d->currentPage();
        }
        backOnFirst = d->backButton()->isEnabled();
        d->reject();
    });
    w.menu().optionsWizard->trigger();
    QCOMPARE(pages, QList<int>({1, 2, 4, 5, 6, 6, 5, 4, 2, 1, 1, 1}));
    QVERIFY(!nextOnLast);
    QVERIFY(!backOnFirst);
}

// An unknown Option Type selects no entry (index -1) and disables Next, Done, Clear and Back.
// Picking the first entry sets the type to "Team" in the wizard's options and enables Next, Done
// and Clear. Back stays untested because page 1 has no previous page.
void WizardTest::withoutAnOptionTypeOnlyAChoiceLeadsOn()
{
    League league("[Options]\r\nOption Type=Other\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    Runoptions1024wizard* d = w.optionsWizard();
    // reset() and prepare(1) set up page 1 without showing the window, so the checks run without
    // whenShown.
    d->reset();
    d->prepare(1);
    QCOMPARE(d->optionTypeList()->currentIndex(), -1);
    for (QPushButton* b : {d->nextButton(), d->doneButton(), d->clearButton(), d->backButton()})
        QVERIFY(!b->isEnabled());
    d->optionTypeList()->setCurrentIndex(0);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it to follow the user's path.
    emit d->optionTypeList()->activated(0);
    QCOMPARE(d->options().Options.OptionType, std::string("Team"));
    QVERIFY(d->nextButton()->isEnabled() && d->doneButton()->isEnabled() && d->clearButton()->isEnabled());
    // kept in memory only

    QCOMPARE(league.value("Options", "Option Type"), std::string("Other"));
}

// With no QLX Version key, the wizard shows 4.0 and its load switches the engine to diamv40. The
// main window's menu keeps versions[0] (3.6) checked.
void WizardTest::missingVersionShowsVersion40()
{
    League league("[Options]\r\nOption Type=Team\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    Runoptions1024wizard* d = w.optionsWizard();
    d->reset();
    d->prepare(1);
    QCOMPARE(d->versionList()->currentText(), QString("Version 4.0"));
    // the wizard's load takes the engine

    QCOMPARE(w.state().engineBaseName, std::string("diamv40"));
    // the menu stays as it was

    QVERIFY(w.menu().versions[0]->isChecked());
    // The N/Y/C cells follow the chooser's version, the engine "Done" makes
    // the one that runs, not the main window's (3.6).
    QCOMPARE(d->teamPanel()->group()->cell(OptionId::UseAutoLineupHome)->maximum(), 2);
}

// The options dialog is confirmed first, so both sets exist. After "Done", editorMode New makes
// "Run QLX" use the wizard's set (visitor MINERS) while the dialog still holds HARBORS. Reopening
// the dialog switches the mode back to Old.
void WizardTest::doneWritesTheVersionAndTheNextRunUsesTheWizardsSet()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    // The dialog first: its set has HARBORS as the visitor.
    whenShown<Runoptions1024>([](Runoptions1024* d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
    w.menu().teamOptions->trigger();
    QCOMPARE(w.optionsDialog()->options().TeamOptions.VisitingTeam, std::string("HARBORS"));
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        d->versionList()->setCurrentIndex(3);  // 4.6, chosen as a user does
        emit d->versionList()->activated(3);
        d->nextCommand();  // page 2: the teams
        QComboBox* visiting = d->teamPanel()->group()->teamList(Side::Visiting);
        // MINERS is one of the two copied team files, so findText finds it. Only the visitor
        // changes, which is why the command line below has MINERS on both sides.
        visiting->setCurrentIndex(visiting->findText("MINERS"));
        emit visiting->activated(visiting->currentIndex());
        QTest::mouseClick(d->doneButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    // "Save Options For Continuous Use" was set: the wizard's keys and the version are written.
    QCOMPARE(league.value("Options", "QLX Version"), std::string("3"));
    QCOMPARE(league.value("Team Options", "Visiting Team"), std::string("MINERS"));
    // Screen Area is compared to an empty string, which the "<absent>" fallback keeps apart from a
    // missing key.
    QCOMPARE(league.value("Options", "Screen Area"), std::string());
    QVERIFY(w.menu().versions[3]->isChecked());
    QVERIFY(!w.menu().versions[0]->isChecked());
    QCOMPARE(w.state().editorMode, EditorMode::New);
    // "Run QLX" builds from the wizard's set, not from the dialog's.
    QCOMPARE(w.optionsDialog()->options().TeamOptions.VisitingTeam, std::string("HARBORS"));
    w.menu().runQlx->trigger();
    QCOMPARE(lastRun(platform),
             QString::fromStdString("diamv46 /p:" + league.dat + "/ /v:MINERS /h:MINERS /n:1 /dh:n /hp:1 /s:y"));

    // Opening the options dialog makes its set the one that runs again.
    whenShown<Runoptions1024>([](Runoptions1024* d) { QTest::mouseClick(d->cancelButton(), Qt::LeftButton); });
    w.menu().teamOptions->trigger();
    QCOMPARE(w.state().editorMode, EditorMode::Old);
}

// Without Save All Options, "Done" writes only QLX Version. It goes into [Options] after Option
// Type and leaves every other byte as it was.
void WizardTest::doneWithoutSavingStillWritesTheVersion()
{
    League league("[Options]\r\nOption Type=Team\r\n[Team Options]\r\nVisiting Team=HARBORS\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    whenShown<Runoptions1024wizard>([](Runoptions1024wizard* d) {
        QVERIFY(!d->options().Options.SaveAllOptions);
        // No activated is emitted here, yet 2 is written and diamv45 is chosen, so "Done" reads
        // the list's current index itself.
        d->versionList()->setCurrentIndex(2);  // 4.5
        QTest::mouseClick(d->doneButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    QCOMPARE(*readFileBytes(league.ini()), "[Location]\r\nHome Directory=" + league.home.path() +
                                               "\r\nDAT Directory=" + league.dat +
                                               "\r\n[Options]\r\nOption Type=Team\r\nQLX Version=2\r\n"
                                               "[Team Options]\r\nVisiting Team=HARBORS\r\n");
    QVERIFY(w.menu().versions[2]->isChecked());
    QCOMPARE(w.state().engineBaseName, std::string("diamv45"));
}

// Cancel after a version change and Clear leaves the ini bytes, the menu's version and editorMode
// Old untouched. The wizard's own in-memory options keep the cleared values.
void WizardTest::cancelKeepsModeVersionAndValues()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const std::string before = *readFileBytes(league.ini());
    whenShown<Runoptions1024wizard>([](Runoptions1024wizard* d) {
        d->versionList()->setCurrentIndex(2);
        d->nextCommand();
        // Clear empties the wizard's visiting team in memory. The unchanged ini bytes compared
        // below show it writes nothing to the file.
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);  // the wizard's values only
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    QCOMPARE(w.state().editorMode, EditorMode::Old);
    QVERIFY(w.menu().versions[0]->isChecked());
    QCOMPARE(*readFileBytes(league.ini()), before);
    // values stay as edited

    QCOMPARE(w.optionsWizard()->options().TeamOptions.VisitingTeam, std::string());
}

// Each round closes the wizard a different way: 0 with Done, 1 with Cancel, 2 by closing the
// window. After every close, the calendar's maximum date must be 2299-12-31.
void WizardTest::everyCloseLeavesTheCalendarEndingIn2299()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    for (int how = 0; how < 3; ++how) {
        // how is captured by value, so each registered lambda keeps its own round's number.
        whenShown<Runoptions1024wizard>([how](Runoptions1024wizard* d) {
            if (how == 0)
                QTest::mouseClick(d->doneButton(), Qt::LeftButton);
            else if (how == 1)
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
            else
                d->close();
        });
        w.menu().optionsWizard->trigger();
        QCOMPARE(w.optionsWizard()->calendar()->calendar()->maximumDate(), QDate(2299, 12, 31));
    }
}

void WizardTest::enterGoesToTheNextPageAndEscapeCancels()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    int page = 0, result = -1;
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        // Key events go to the focused widget; the dialog itself takes the key when nothing has
        // focus. In a team run, Return moves page 1 to 2.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        page = d->currentPage();
        QTest::keyClick(d, Qt::Key_Escape);
        result = d->result();
    });
    w.menu().optionsWizard->trigger();
    QCOMPARE(page, 2);
    QCOMPARE(result, int(QDialog::Rejected));
}

// The fit check runs on each page the team run passes through: 1, 2, 4, 5, 6, then 6 again,
// because Next does not leave the last page.
void WizardTest::nothingIsCutOff()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    Runoptions1024wizard* d = w.optionsWizard();
    d->reset();
    d->prepare(0);
    for (int i = 0; i < 6; ++i) {
        checkFitsAndNothingIsCutOff(
            d, {d->doneButton(), d->cancelButton(), d->clearButton(), d->backButton(), d->nextButton()});
        d->nextCommand();
    }
    d->hide();
}

// The Sch run starts on page 1, so one Next reaches the schedule page (3). Clear makes a team run,
// and the schedule page is not one of its pages, so the wizard shows page 1 with Back disabled.
// Next then leads to page 2.
void WizardTest::clearShowsTheResetRunOnEveryPageIncludingTheFirst()
{
    League league("[Options]\r\nOption Type=Sch\r\n[Schedule Options]\r\nUse Schedule File=1\r\n"
                  "Schedule File=LEAGUE.SCH\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    int pageAfterClear = 0, pageAfterNext = 0;
    QString typeAfterClear;
    bool backUsable = true;
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        d->nextCommand();  // the schedule page
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);
        pageAfterClear = d->currentPage();
        typeAfterClear = d->optionTypeList()->currentText();
        backUsable = d->backButton()->isEnabled();
        d->nextCommand();
        pageAfterNext = d->currentPage();
        QTest::mouseClick(d->doneButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    // The schedule page is no page of the team run Clear made: page 1 shows that run.
    QCOMPARE(pageAfterClear, 1);
    QCOMPARE(typeAfterClear, QString("Team Options"));
    QVERIFY(!backUsable);
    QCOMPARE(pageAfterNext, 2);
    // The wizard's run is built as "Run QLX" starts: that run names no team,
    // which it says instead of starting the engine.
    w.menu().runQlx->trigger();
    QCOMPARE(QString::fromStdString(w.state().engineCommandLine),
             QString::fromStdString(" /p:" + league.dat + "/ /v: /h: /n:1 /dh:n /s:y /del:3"));
    QCOMPARE(lastRun(platform), QString("<none>"));
}

void WizardTest::theChosenVersionLimitsTheCellsAndTheBattingOrderRow()
{
    League league("[Options]\r\nOption Type=Team\r\nQLX Version=3\r\n[Team Options]\r\nUse Auto Lineup Home=2\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    int maximum36 = -1, maximum40 = -1, lineup36 = -1;
    bool battingOrderShown36 = true;
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        d->versionList()->setCurrentIndex(0);  // "Version 3.6", as a user chooses it
        emit d->versionList()->activated(0);
        ThreeWaySpinBox* cell = d->teamPanel()->group()->cell(OptionId::UseAutoLineupHome);
        maximum36 = cell->maximum();
        lineup36 = d->options().TeamOptions.UseAutoLineupHome;
        // isVisibleTo(d) asks whether the cell would show if the wizard were shown, whatever the
        // state of the window itself.
        battingOrderShown36 = d->teamPanel()->group()->cell(OptionId::UseAdjustBattingOrderHome)->isVisibleTo(d);
        d->versionList()->setCurrentIndex(1);  // "Version 4.0"
        emit d->versionList()->activated(1);
        maximum40 = cell->maximum();
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    // The main window runs 4.6, but "Done" would make 3.6 the engine: no "C".
    QCOMPARE(maximum36, 1);
    QCOMPARE(lineup36, 1);
    QVERIFY(!battingOrderShown36);
    QCOMPARE(maximum40, 2);
}

// The ini stores version 1 (4.0), but the season file stores 2 (4.5). Loading the season on the
// schedule page changes page 1's version list to 4.5, and "Done" takes that version for the menu
// and the engine.
void WizardTest::aLoadedSeasonShowsItsVersionOnPageOneAndDoneUsesIt()
{
    League league("[Options]\r\nOption Type=Sch\r\nQLX Version=1\r\n");
    writeFileBytes(joinPath(league.dat, "S2001.ssn"),
                   "[Options]\r\nDAT Directory=" + league.dat +
                       "\r\nOption Type=Sch\r\nQLX Version=2\r\n[Schedule Options]\r\nUse Schedule File=1\r\n"
                       "Schedule File=LEAGUE.SCH\r\nDH Home=1\r\n");
    FakePlatform platform;
    // The fake platform returns this path when the load button asks for a file to open.
    platform.openAnswers.push_back(joinPath(league.dat, "S2001.ssn"));
    Runhome w(platform, league.home.path());
    QString versionShown;
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        d->nextCommand();  // the schedule page
        QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
        d->backCommand();
        versionShown = d->versionList()->currentText();
        QTest::mouseClick(d->doneButton(), Qt::LeftButton);
    });
    w.menu().optionsWizard->trigger();
    QCOMPARE(versionShown, QString("Version 4.5"));
    QVERIFY(w.menu().versions[2]->isChecked());
    w.menu().runQlx->trigger();
    QCOMPARE(lastRun(platform), QString::fromStdString("diamv45 /p:" + league.dat + "/ /sch:LEAGUE.SCH /dh:h /s:n"));
}

// Four Alt+N presses walk a team run through pages 1, 2, 4, 5 and 6. On page 6 the focus is not on
// a push button and Done is the default button, so Return accepts the wizard and the run mode
// becomes New.
void WizardTest::enterOnTheLastPageIsDoneAndAltNKeepsTheFocusOnThePage()
{
    League league(kTeamRun);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    bool focusOnPage = false, doneIsDefault = false, active = false;
    int result = -1;
    whenShown<Runoptions1024wizard>([&](Runoptions1024wizard* d) {
        d->activateWindow();
        active = QTest::qWaitForWindowActive(d);
        // A mnemonic clicks its button as a user sees it: pressed, then released a moment later.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_N, Qt::AltModifier);
            QTest::qWait(200);
        }
        // Page 6: the focus is on the page, not on a button that a Space would press.
        focusOnPage = d->currentPage() == 6 && d->focusWidget() && !qobject_cast<QPushButton*>(d->focusWidget());
        doneIsDefault = d->doneButton()->isDefault();
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        // The result is read only once the wizard has closed; -1 marks that Return left it open.
        result = d->isVisible() ? -1 : d->result();
        if (d->isVisible())
            d->reject();  // Enter did not end it: the test fails below instead of waiting
    });
    w.menu().optionsWizard->trigger();
    QVERIFY(active);
    QVERIFY(focusOnPage);
    QVERIFY(doneIsDefault);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(w.state().editorMode, EditorMode::New);
}

// QTEST_MAIN supplies main() and runs every slot. Because the Q_OBJECT class is defined in this
// .cpp file, its moc output has to be included here.
QTEST_MAIN(WizardTest)
#include "runoptions1024wizard_test.moc"
