// The options dialog as a window: opened from the menu for a team run or a
// schedule run, its controls bound to its option form, "OK", "Cancel",
// "Clear", "Edit", the statistical files, the calendar's range after closing,
// the keyboard, and a layout that fits its contents.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "run/ui/runcommands.h"
#include "run/ui/runoptions1024.h"
#include "run/ui/runoptions1024wizard.h"
#include "schedule/ui/calendargroup.h"
#include "settings/settingsfile.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/optionswindows.h"
#include "testsupport/tempdir.h"
#include "testsupport/windows.h"

using namespace runqlx;

namespace {

// A home folder with a league, a schedule and dizaze.ini.
struct League {
    TempDir home;
    std::string dat = home.makeDir("league");
    League(const std::string& rest = "")
    {
        for (const char* team : {"HARBORS.dat", "MINERS.dat"})
            std::filesystem::copy_file(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team, joinPath(dat, team));
        writeFileBytes(joinPath(dat, "LEAGUE.SCH"), "");
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + dat + "\r\n" + rest);
    }
    std::string ini() const { return readFileBytes(joinPath(home.path(), "dizaze.ini")).value_or(""); }
};

QCheckBox* boxNamed(QWidget* in, const QString& caption)
{
    for (QCheckBox* b : in->findChildren<QCheckBox*>())
        if (b->text().remove('&') == caption || b->accessibleName() == caption)
            return b;
    return nullptr;
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

class Runoptions1024Test : public QObject {
    Q_OBJECT
private slots:
    void teamOptionsOpensTheTeamPanelAndRunUsesItsValues();
    void scheduleOptionsOpensTheSchedulePanel();
    void okClearsTheMarkedFilesAndSavesOnlyWhenAsked();
    void clearThenCancelRunsWithTheResetValues();
    void editReachesTheEditorWithOneLiteralArgument();
    void everyCloseLeavesTheCalendarEndingIn2299();
    void versionDecidesTheBattingOrderControlsAndTheLetters();
    void enterIsOkAndEscapeIsCancel();
    void nothingIsCutOff();
    void changeDatDirectoryAndRefreshRefillTheLists();
    void teamListsFollowTheFolderWithoutARescan();
    void loadSeasonAppliesTheSeasonWithTheRulesAndTicksItsVersion();
    void clearOnTheSchedulePanelShowsTheTeamRunItMakes();
    void aLoadedSeasonShowsThePanelOfItsRun();
    void aTypedNumberOfGamesCountsWhenTheUserHasFinishedTypingIt();
    void aClearedTeamBoxTakesItsStarterAlong();
    void aRotationGreyedForOneGameStaysOffTheLine();
    void cancellingDuringAScheduleLoadLeavesTheCalendarAsAClose();
    void aSeasonSavedInAnotherFolderIsThereAndComesBackWhole();
    void thePitcherBoxShowsItsWholeEntryUnderItsHeading();
    void okRefusesAStatisticFolderThatIsNotThere();
    void loadSeasonOfAFileThatCannotBeReadChangesNothing();
    void clearKeepsTheLettersOfTheEngineInCharge();
    void aLoadedSeasonBringsTheControlsOfItsEngine();
    void aSeasonOfAnotherFolderKeepsTheScheduleFoundThere();
    void aNameFieldRefusesABlankAndSaysWhatItTakes();
    void aDatFolderThatCannotBeListedIsToldAndChangesNoName();
};

// Saved options with both teams and the number of games in use, sound and delay on.
const char* const kTeamsInUse = "[Team Options]\r\nUse Visiting Team=1\r\nUse Games=1\r\nUse Home Team=1\r\n"
                                "[Misc Options]\r\nUse Sound Effects=1\r\nUse Delay Factor=1\r\nDelay Factor=3\r\n";

// The saved option type is "Sch", yet the team menu item opens the team panel with the title
// "Options"; after "OK" the ini's option type reads "Team" and the team item is the one ticked.
void Runoptions1024Test::teamOptionsOpensTheTeamPanelAndRunUsesItsValues()
{
    League league(std::string("[Options]\r\nOption Type=Sch\r\n") + kTeamsInUse);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.menu().teamOptions->isEnabled());
    bool sawTeamPanel = false;
    // The callback is registered before the menu trigger that opens the dialog, and the checks
    // after the trigger read only what the callback recorded while the dialog was open.
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        sawTeamPanel = d->teamPanelShown() && d->windowTitle() == "Options";
        TeamOptionsGroup* g = d->teamPanel()->group();
        // Choose the teams as a user does: the lists, then a pitcher.
        QComboBox* visiting = g->teamList(Side::Visiting);
        visiting->setCurrentIndex(visiting->findText("HARBORS"));
        // setCurrentIndex alone does not emit activated in Qt, because that signal is for user
        // choices, so each list is given both calls to behave as a user's pick.
        emit visiting->activated(visiting->currentIndex());
        QComboBox* home = g->teamList(Side::Home);
        home->setCurrentIndex(home->findText("MINERS"));
        emit home->activated(home->currentIndex());
        // The home pitcher list fills only once a home team is chosen, so this comes after the
        // team lists; index 1 here shows up as /hp:2 in the run line.
        QComboBox* pitcher = d->teamPanel()->pitcherList(Side::Home);
        QVERIFY(pitcher->count() > 1);
        pitcher->setCurrentIndex(1);
        emit pitcher->activated(1);
        QVERIFY(d->teamPanel()->lineup(Side::Visiting)->count() > 0);
        boxNamed(g, "Use DH")->click();
        // Three games override the ini's sound on and delay 3: the run line below has /s:n /del:0
        // for that reason.
        d->findChild<QSpinBox*>("games")->setValue(3);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QVERIFY(sawTeamPanel);
    QVERIFY(w.menu().teamOptions->isChecked());
    QVERIFY(!w.menu().scheduleOptions->isChecked());
    QCOMPARE(SettingsFile(joinPath(league.home.path(), "dizaze.ini")).readString("Options", "Option Type", ""),
             std::string("Team"));
    // lastRun reads what the fake platform was asked to start, so no engine runs.
    w.menu().runQlx->trigger();
    // Three games: no auto manage, the sound off, the delay 0 (the games rule).
    QCOMPARE(lastRun(platform), q("diamond /p:" + league.dat + "/ /v:HARBORS /h:MINERS /n:3 /dh:y /hp:2 /s:n /del:0"));
}

void Runoptions1024Test::scheduleOptionsOpensTheSchedulePanel()
{
    // The saved team options (teams, games, sound, delay 3) are in use here, but a schedule run
    // leaves the team and games switches off the line and keeps only /s:y /del:3.
    League league(kTeamsInUse);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool sawSchedulePanel = false;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        sawSchedulePanel = !d->teamPanelShown() && d->schedulePanel()->isVisible();
        ScheduleOptionsGroup* g = d->scheduleGroup();
        // Ticking "Schedule File" is what makes the schedule list usable, as the next check
        // confirms.
        boxNamed(g, "Schedule File")->click();
        QComboBox* list = g->scheduleList();
        QVERIFY(list->isEnabled());
        list->setCurrentIndex(0);
        emit list->activated(0);
        // With "Never" as the only designated-hitter choice, the run gets /dh:n.
        boxNamed(g, "Never")->click();  // only "Never" is set then
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    QVERIFY(sawSchedulePanel);
    QVERIFY(w.menu().scheduleOptions->isChecked());
    w.menu().runQlx->trigger();
    // "Cancel" keeps the values as edited for the run.
    QCOMPARE(lastRun(platform), q("diamond /p:" + league.dat + "/ /sch:LEAGUE.SCH /dh:n /s:y /del:3"));
}

void Runoptions1024Test::okClearsTheMarkedFilesAndSavesOnlyWhenAsked()
{
    // Two files share the base name SEASON; ticking "clear files" for the statistics base empties
    // both on "OK", whatever their extension.
    League league(kTeamsInUse);
    writeFileBytes(joinPath(league.dat, "SEASON.sts"), "stats");
    writeFileBytes(joinPath(league.dat, "SEASON.res"), "results");
    // Snapshot of dizaze.ini before the dialog, so the test can show that a plain "OK" appends
    // only the option type.
    const std::string before = league.ini();
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        StatFilesGroup* g = d->statFilesGroup();
        boxNamed(g, "Statistics File, use")->click();
        QLineEdit* name = g->nameField(OptionId::StatsFile);
        QVERIFY(name->isEnabled());
        QTest::keyClicks(name, "SEASON");
        boxNamed(g, "Statistics File, clear files")->click();
        boxNamed(g, "Box Score File, use")->click();
        // Ten characters are typed but the field keeps eight, so the line carries /bx:BOXSCORE.
        QTest::keyClicks(g->nameField(OptionId::BoxScoreFile), "BOXSCORE99");  // eight characters at most
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    // "OK" empties the set beside the statistic file base.
    QCOMPARE(readFileBytes(joinPath(league.dat, "SEASON.sts")).value_or("?"), std::string(""));
    QCOMPARE(readFileBytes(joinPath(league.dat, "SEASON.res")).value_or("?"), std::string(""));
    // Without "Save Options For Continuous Use" only the option type was written.
    std::string expected = before;
    expected += "[Options]\r\nOption Type=Team\r\n";
    QCOMPARE(league.ini(), expected);
    // engineCommandLine starts with a space and holds only the switches; the program name is added
    // at run time, as lastRun in the other tests shows.
    QCOMPARE(q(w.state().engineCommandLine),
             q(" /p:" + league.dat + "/ /v: /h: /n:1 /dh:n /s:y /del:3 /st:SEASON /bx:BOXSCORE"));

    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        // The second opening ticks "Save Options For Continuous Use" and leaves "Clear All Options
        // After Running QLX" off; only then does the ini get "Save All Options=1".
        boxNamed(d->programGroup(), "Save Options For Continuous Use")->click();
        QVERIFY(!boxNamed(d->programGroup(), "Clear All Options After Running QLX")->isChecked());
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(SettingsFile(joinPath(league.home.path(), "dizaze.ini")).readString("Options", "Save All Options", ""),
             std::string("1"));
}

void Runoptions1024Test::clearThenCancelRunsWithTheResetValues()
{
    // Five saved games and a visiting team, so "Clear" has something to reset: the spin box goes
    // from 5 to 1 and the team name goes away.
    League league("[Team Options]\r\nUse Games=1\r\nNumber Of Games=5\r\nVisiting Team=HARBORS\r\n"
                  "[Misc Options]\r\nUse Sound Effects=1\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QCOMPARE(d->findChild<QSpinBox*>("games")->value(), 5);
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);
        QCOMPARE(d->findChild<QSpinBox*>("games")->value(), 1);
        QVERIFY(d->isVisible());  // the dialog stays open
        // "Cancel" after "Clear" does not restore the loaded values: the run line has /n:1 and
        // empty /v: and /h:, plus the /s:y /del:3 that "Clear" sets.
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(q(w.state().engineCommandLine), q(" /p:" + league.dat + "/ /v: /h: /n:1 /dh:n /s:y /del:3"));
    // That run names no team: "Run QLX" says so instead of starting the engine.
    w.menu().runQlx->trigger();
    QCOMPARE(lastRun(platform), QString("<none>"));
    // rfind with position 0 is a starts-with test, so only the beginning of the message is fixed.
    QVERIFY2(platform.messages().back().rfind("No visiting team is chosen", 0) == 0,
             platform.messages().back().c_str());
}

void Runoptions1024Test::editReachesTheEditorWithOneLiteralArgument()
{
    TempDir base;
    // The folder name holds spaces and "$(x)", and the team name holds a space and a semicolon, so
    // any splitting or shell expansion of the path would change the single argument checked below.
    const std::string dat = base.makeDir("My League $(x)");
    const std::string team = "A B;C";
    writeFileBytes(joinPath(dat, team + ".dat"),
                   *readFileBytes(std::string(RUNQLX_TEST_DATA) + "/run/league/MINERS.dat"));
    // The ini names the home team "a b;c" in lower case while the file is "A B;C.dat"; the editor
    // still gets the file's own name, so the team is matched without regard to case.
    writeFileBytes(joinPath(base.path(), "dizaze.ini"),
                   "[Location]\r\nDAT Directory=" + dat +
                       "\r\n[Team Options]\r\nUse Home Team=1\r\nHome Team=a b;c\r\n");
    FakePlatform platform;
    Runhome w(platform, base.path());
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        TeamOptionsGroup* g = d->teamPanel()->group();
        // No visiting team is chosen, so this click starts nothing and the call count stays at
        // one.
        QTest::mouseClick(g->editButton(Side::Visiting), Qt::LeftButton);  // no team: nothing
        QTest::mouseClick(g->editButton(Side::Home), Qt::LeftButton);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    const auto calls = platform.callsOf("openInTextEditor");
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].args, std::vector<std::string>{joinPath(dat, team + ".dat")});
}

void Runoptions1024Test::everyCloseLeavesTheCalendarEndingIn2299()
{
    League league;
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    // Each pass closes the dialog one way: 0 by "OK", 1 by "Cancel", 2 by close(); each opening
    // must start on today's date and each close must leave the range 1800-01-01 to 2299-12-31.
    for (int how = 0; how < 3; ++how) {
        // The lambda captures only how, by value, so each pass keeps its own copy.
        whenShown<Runoptions1024>([how](Runoptions1024* d) {
            QCOMPARE(d->calendar()->calendar()->selectedDate(), QDate::currentDate());
            if (how == 0)
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            else if (how == 1)
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
            else
                d->close();
        });
        w.menu().scheduleOptions->trigger();
        Runoptions1024* d = w.optionsDialog();
        QCOMPARE(d->calendar()->calendar()->maximumDate(), QDate(2299, 12, 31));
        QCOMPARE(d->calendar()->calendar()->minimumDate(), QDate(1800, 1, 1));
    }
}

void Runoptions1024Test::versionDecidesTheBattingOrderControlsAndTheLetters()
{
    League league("[Team Options]\r\nUse Auto Lineup Visitor=2\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    // The dialog owned by the main window is driven directly here: reset() then prepare() with no
    // menu and no show.
    Runoptions1024* d = w.optionsDialog();
    d->reset();
    // Under 3.6 the adjust-batting-order cell and "Conceal Strategy" are hidden, and the three-way
    // cells top out at "Y": the saved 2 shows as "Y", stepping up stays "Y", and the option holds
    // 1.
    d->prepare(1);  // version 3.6
    TeamOptionsGroup* g = d->teamPanel()->group();
    QVERIFY(g->cell(OptionId::UseAdjustBattingOrderHome)->isHidden());
    QVERIFY(boxNamed(g, "Conceal Strategy")->isHidden());
    ThreeWaySpinBox* cell = g->cell(OptionId::UseAutoLineupVisitor);
    QCOMPARE(cell->text(), QString("Y"));
    cell->stepUp();
    QCOMPARE(cell->text(), QString("Y"));
    QCOMPARE(d->options().TeamOptions.UseAutoLineupVisitor, 1);

    d->reset();
    // Under 4.0 the same saved 2 shows as "C"; two steps down pass through "Y" to "N", which
    // stores 0, giving the letters N=0, Y=1, C=2.
    d->prepare(0);  // version 4.0
    QVERIFY(!g->cell(OptionId::UseAdjustBattingOrderHome)->isHidden());
    QVERIFY(!boxNamed(g, "Conceal Strategy")->isHidden());
    QCOMPARE(cell->text(), QString("C"));
    cell->stepDown();
    cell->stepDown();
    QCOMPARE(cell->text(), QString("N"));
    QCOMPARE(d->options().TeamOptions.UseAutoLineupVisitor, 0);
}

void Runoptions1024Test::enterIsOkAndEscapeIsCancel()
{
    League league;
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    int result = -1;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        // result() is read inside the callback, while the dialog object is sure to be alive.
        QTest::keyClick(d, Qt::Key_Escape);
        result = d->result();
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(result, int(QDialog::Rejected));
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QVERIFY(d->okButton()->isDefault());
        // Return goes to the focused child when there is one, because Qt delivers key events to
        // the focus widget and a dialog's default button answers Return from there.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        result = d->result();
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(result, int(QDialog::Accepted));
}

void Runoptions1024Test::nothingIsCutOff()
{
    League league;
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    Runoptions1024* d = w.optionsDialog();
    // Both panels are checked: "Team" shows the team panel and "Sch" the schedule panel, each
    // after a fresh reset() and prepare(0).
    for (bool team : {true, false}) {
        d->reset();
        d->form().setOptionType(team ? "Team" : "Sch");
        d->prepare(0);
        checkFitsAndNothingIsCutOff(d, {d->okButton(), d->cancelButton(), d->clearButton()});
        // Hidden again so the next pass lays out from a closed dialog.
        d->hide();
    }
}

void Runoptions1024Test::changeDatDirectoryAndRefreshRefillTheLists()
{
    League league;
    const std::string other = league.home.makeDir("other league");
    // GULLS.dat is a copy of a real team file under a new name, and P2002.ser is an empty file
    // whose extension puts it in the series list.
    writeFileBytes(joinPath(other, "GULLS.dat"), *readFileBytes(joinPath(league.dat, "HARBORS.dat")));
    writeFileBytes(joinPath(other, "P2002.ser"), "");
    FakePlatform platform;
    // folderAnswers queues the folder the fake chooser returns, so "Change" moves to the other
    // league without a real dialog.
    platform.folderAnswers.push_back(other);
    Runhome w(platform, league.home.path());
    QStringList teamsAfterChange, teamsAfterRefresh, series;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QTest::mouseClick(d->programGroup()->changeDatButton(), Qt::LeftButton);
        QComboBox* list = d->teamPanel()->group()->teamList(Side::Visiting);
        for (int i = 0; i < list->count(); ++i)
            teamsAfterChange << list->itemText(i);
        // ZEBRAS.dat appears only after the folder was read, so it is listed only after "Refresh"
        // is clicked.
        writeFileBytes(joinPath(other, "ZEBRAS.dat"), *readFileBytes(joinPath(league.dat, "MINERS.dat")));
        QTest::mouseClick(d->teamPanel()->group()->refreshButton(), Qt::LeftButton);
        for (int i = 0; i < list->count(); ++i)
            teamsAfterRefresh << list->itemText(i);
        QComboBox* s = d->scheduleGroup()->seriesList();
        for (int i = 0; i < s->count(); ++i)
            series << s->itemText(i);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    // The chooser's first argument is its prompt text.
    QCOMPARE(platform.callsOf("chooseFolder").at(0).args.at(0), std::string("Select Your New QLX .DAT File Folder:"));
    QCOMPARE(teamsAfterChange, QStringList({"GULLS"}));
    QCOMPARE(teamsAfterRefresh, QStringList({"GULLS", "ZEBRAS"}));
    QCOMPARE(series, QStringList({"P2002.ser"}));
    // The main window follows: its folder, its label, its team list, dizaze.ini.
    QCOMPARE(w.state().options.Location.DATDirectory, other);
    QCOMPARE(w.teamDirectoryLabel()->text(), q(other));
    QCOMPARE(SettingsFile(joinPath(league.home.path(), "dizaze.ini")).readString("Location", "DAT Directory", ""),
             other);
}

// The dialog takes its teams from the main window's scan only while the
// folder is as the scan saw it: a team file added since is listed at the next
// opening, though the main window's list was not refreshed.
void Runoptions1024Test::teamListsFollowTheFolderWithoutARescan()
{
    League league;
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    // Each call opens the team options, copies the home team list and cancels, so nothing the
    // dialog does is saved between openings.
    auto teamsOnOpening = [&] {
        QStringList teams;
        whenShown<Runoptions1024>([&](Runoptions1024* d) {
            QComboBox* list = d->teamPanel()->group()->teamList(Side::Home);
            for (int i = 0; i < list->count(); ++i)
                teams << list->itemText(i);
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        w.menu().teamOptions->trigger();
        return teams;
    };
    QCOMPARE(teamsOnOpening(), QStringList({"HARBORS", "MINERS"}));
    writeFileBytes(joinPath(league.dat, "ZEBRAS.dat"), *readFileBytes(joinPath(league.dat, "MINERS.dat")));
    // NOTES.dat holds only a text line and stays out of the list, so a file is listed by what it
    // holds, not by its .dat extension alone.
    writeFileBytes(joinPath(league.dat, "NOTES.dat"), "# notes\r\n");
    QCOMPARE(teamsOnOpening(), QStringList({"HARBORS", "MINERS", "ZEBRAS"}));
    // The main window's model still has its two scanned rows; only the dialog picked up ZEBRAS.
    QCOMPARE(w.teamLists()->teamModel()->rowCount(), 2);
    QCOMPARE(teamsOnOpening(), QStringList({"HARBORS", "MINERS", "ZEBRAS"}));
}

void Runoptions1024Test::loadSeasonAppliesTheSeasonWithTheRulesAndTicksItsVersion()
{
    League league;
    // The season names its schedule as "league.sch" in lower case while the folder holds
    // LEAGUE.SCH, sets both the schedule and series boxes, and asks for version 2.
    writeFileBytes(joinPath(league.dat, "S2001.ssn"),
                   "[Options]\r\nDAT Directory=" + league.dat +
                       "\r\nSeason Code=S2001.ssn\r\nOption Type=Sch\r\nQLX Version=2\r\n"
                       "[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=league.sch\r\n"
                       "Use Series File=1\r\nDH Never=1\r\n"
                       "[Stat File Options]\r\nUse Stats File=1\r\nStats File=S2001\r\n");
    FakePlatform platform;
    // openAnswers queues the path the fake open-file dialog returns to "Load Season".
    platform.openAnswers.push_back(joinPath(league.dat, "S2001.ssn"));
    Runhome w(platform, league.home.path());
    bool seriesBoxSet = false, scheduleListUsable = true;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
        seriesBoxSet = d->options().ScheduleOptions.UseSeriesFile;
        scheduleListUsable = d->scheduleGroup()->scheduleList()->isEnabled();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    QCOMPARE(platform.callsOf("openFileName").at(0).args.at(0), std::string("Load Season"));
    // The season's series box, read after its schedule box, clears it, as a load does.
    QVERIFY(seriesBoxSet);
    QVERIFY(!scheduleListUsable);
    // The season's "QLX Version=2" ticks the third version item and picks the engine diamv45.
    QVERIFY(w.menu().versions[2]->isChecked());
    QCOMPARE(w.state().engineBaseName, std::string("diamv45"));
    // The season's file name stays as the season code after "OK".
    QCOMPARE(w.optionsDialog()->options().Options.SeasonCode, std::string("S2001.ssn"));
}

void Runoptions1024Test::clearOnTheSchedulePanelShowsTheTeamRunItMakes()
{
    // Saved schedule options only, so the dialog opened from the schedule item starts on the
    // schedule panel.
    League league("[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=LEAGUE.SCH\r\nDH Away=1\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    bool scheduleShownFirst = false, teamShownAfterClear = false;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        scheduleShownFirst = !d->teamPanelShown();
        // "Clear" switches to the team panel; "OK" then makes the team run the ticked one, and its
        // line is the reset one with /n:1 and /s:y /del:3.
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);
        teamShownAfterClear = d->teamPanelShown();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    QVERIFY(scheduleShownFirst);
    QVERIFY(teamShownAfterClear);
    // The menu ticks the run the dialog closed with, and that run is what the engine gets.
    QVERIFY(w.menu().teamOptions->isChecked());
    QVERIFY(!w.menu().scheduleOptions->isChecked());
    QCOMPARE(q(w.state().engineCommandLine), q(" /p:" + league.dat + "/ /v: /h: /n:1 /dh:n /s:y /del:3"));
}

void Runoptions1024Test::aLoadedSeasonShowsThePanelOfItsRun()
{
    League league;
    // The season sets "Option Type=Team" and version 1, so loading it from the schedule panel
    // switches to the team panel and the engine is "diamond".
    writeFileBytes(joinPath(league.dat, "T2001.ssn"), "[Options]\r\nDAT Directory=" + league.dat +
                                                          "\r\nOption Type=Team\r\nQLX Version=1\r\n"
                                                          "[Misc Options]\r\nUse Sound Effects=1\r\n");
    FakePlatform platform;
    platform.openAnswers.push_back(joinPath(league.dat, "T2001.ssn"));
    Runhome w(platform, league.home.path());
    bool teamShown = false;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
        teamShown = d->teamPanelShown();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    QVERIFY(teamShown);
    QVERIFY(w.menu().teamOptions->isChecked());
    w.menu().runQlx->trigger();
    // dizaze.ini names no team, and a season brings none: a team run without teams.
    QCOMPARE(lastRun(platform), q("diamond /p:" + league.dat + "/ /dh:n /s:y"));
}

void Runoptions1024Test::aTypedNumberOfGamesCountsWhenTheUserHasFinishedTypingIt()
{
    // Games at 5 and two non-zero three-way cells: a count of one game would clear those cells, so
    // they show whether 1 was ever taken as the count.
    League league("[Options]\r\nQLX Version=3\r\n[Team Options]\r\nUse Games=1\r\nNumber Of Games=5\r\n"
                  "Use Auto Lineup Visitor=1\r\nUse Spot Starters Home=2\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    std::int32_t gamesAfterArrow = -1, gamesWhileTyping = -1, lineupWhileTyping = -1;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        auto* games = d->findChild<QSpinBox*>("games");
        // The arrows count at once.
        QTest::keyClick(games, Qt::Key_Up);
        gamesAfterArrow = d->options().TeamOptions.NumberOfGames;
        // selectAll makes the typed digits replace the "6" instead of being added to it.
        games->selectAll();
        QTest::keyClick(games, Qt::Key_1);
        gamesWhileTyping = d->options().TeamOptions.NumberOfGames;
        lineupWhileTyping = d->options().TeamOptions.UseAutoLineupVisitor;
        QTest::keyClick(games, Qt::Key_2);
        // Enter finishes the typing (and confirms the dialog).
        QTest::keyClick(games, Qt::Key_Return);
    });
    w.menu().teamOptions->trigger();
    // One arrow press moves 5 to 6 and is stored at once.
    QCOMPARE(gamesAfterArrow, 6);
    // "12" never passed through one game, whose rule would have cleared the cells.
    QCOMPARE(gamesWhileTyping, 6);
    QCOMPARE(lineupWhileTyping, 1);
    // Two rows of the one-game rule would have reset these cells; they keep 1 and 2 because only
    // the finished "12" was taken.
    const auto& t = w.optionsDialog()->options().TeamOptions;
    QCOMPARE(t.NumberOfGames, 12);
    QCOMPARE(t.UseAutoLineupVisitor, 1);
    QCOMPARE(t.UseSpotStartersHome, 2);
}

void Runoptions1024Test::aClearedTeamBoxTakesItsStarterAlong()
{
    // Both teams and both pitchers are stored: Visiting Pitcher=1 and Home Pitcher=2.
    League league("[Team Options]\r\nUse Visiting Team=1\r\nUse Games=1\r\nUse Home Team=1\r\n"
                  "Visiting Team=HARBORS\r\nHome Team=MINERS\r\nVisiting Pitcher=1\r\nHome Pitcher=2\r\n"
                  "[Misc Options]\r\nUse Sound Effects=1\r\nUse Delay Factor=1\r\nDelay Factor=3\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    int pitchersBefore = -1, pitchersLeft = -1;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        pitchersBefore = d->teamPanel()->pitcherList(Side::Visiting)->count();
        // Unticking the "Visitor" box drops the visiting team, and its pitcher list empties along
        // with it.
        boxNamed(d->teamPanel()->group(), "Visitor")->click();
        pitchersLeft = d->teamPanel()->pitcherList(Side::Visiting)->count();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QVERIFY(pitchersBefore > 1);
    QCOMPARE(pitchersLeft, 0);
    w.menu().runQlx->trigger();
    // No visiting team, so no visiting starter: the home side keeps its own.
    QCOMPARE(lastRun(platform), q("diamond /p:" + league.dat + "/ /h:MINERS /n:1 /dh:n /hp:3 /s:y /del:3"));
}

void Runoptions1024Test::aRotationGreyedForOneGameStaysOffTheLine()
{
    League league("[Team Options]\r\nUse Visiting Team=1\r\nUse Games=1\r\nUse Home Team=1\r\n"
                  "Visiting Team=HARBORS\r\nHome Team=MINERS\r\n"
                  "[Misc Options]\r\nUse Sound Effects=1\r\nUse Delay Factor=1\r\nDelay Factor=3\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    bool boxKeptItsMark = false, boxGreyed = false;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        auto* games = d->findChild<QSpinBox*>("games");
        // Three games first, so the visiting rotation box can be ticked at all.
        games->setValue(3);
        auto* rotation = d->findChild<QCheckBox*>("visitingRotationBox");
        rotation->click();
        // Back to one game: the box keeps its mark but is greyed, and the run line below carries
        // no rotation switch, only the chosen starter as /vp:2.
        games->setValue(1);
        boxKeptItsMark = rotation->isChecked();
        boxGreyed = !rotation->isEnabled();
        QComboBox* pitcher = d->teamPanel()->pitcherList(Side::Visiting);
        pitcher->setCurrentIndex(1);
        emit pitcher->activated(1);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QVERIFY(boxKeptItsMark);
    QVERIFY(boxGreyed);
    w.menu().runQlx->trigger();
    QCOMPARE(lastRun(platform),
             q("diamond /p:" + league.dat + "/ /v:HARBORS /h:MINERS /n:1 /dh:n /vp:2 /hp:1 /s:y /del:3"));
}

void Runoptions1024Test::cancellingDuringAScheduleLoadLeavesTheCalendarAsAClose()
{
    League league;
    // A long schedule: one game a day for many days.
    std::string days;
    // 1500 records, each dated month 1+(d/28)%12 and day 1+d%28 of year 01; for d=29 that is
    // "02/02/01", and 8 characters plus the terminator fit the 9-byte buffer.
    for (int d = 0; d < 1500; ++d) {
        char date[9];
        std::snprintf(date, sizeof date, "%02d/%02d/01", 1 + (d / 28) % 12, 1 + d % 28);
        std::string record = "  " + std::string(date) + "HARBORS MINERS  ";
        // Each record is padded with blanks to 430 characters before its CRLF.
        record.resize(430, ' ');
        days += record + "\r\n";
    }
    writeFileBytes(joinPath(league.dat, "LONG.SCH"), days);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    int yields = 0;
    Runoptions1024* dialog = nullptr;
    // The fake platform calls this each time the loading code yields to the event loop; on the
    // 20th yield "Cancel" is clicked while the load is under way.
    platform.onProcessEvents = [&] {
        // The user presses "Cancel" as soon as the load has begun.
        if (++yields == 20 && dialog)
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    };
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        dialog = d;
        // Ticking auto load before choosing the schedule makes the choice start the load.
        d->calendar()->autoLoadBox()->click();
        QComboBox* list = d->scheduleGroup()->scheduleList();
        boxNamed(d->scheduleGroup(), "Schedule File")->click();
        list->setCurrentIndex(list->findText("LONG.SCH"));
        emit list->activated(list->currentIndex());
    });
    w.menu().scheduleOptions->trigger();
    QVERIFY(yields >= 20);
    // Fewer than 1000 yields shows the load stopped once the dialog closed, well before all 1500
    // days were read.
    QVERIFY(yields < 1000);  // the load stopped with the window
    CalendarGroup* cal = w.optionsDialog()->calendar();
    // Even a close in the middle of a load leaves the calendar's range as the closes in the
    // earlier test do.
    QCOMPARE(cal->calendar()->minimumDate(), QDate(1800, 1, 1));
    QCOMPARE(cal->calendar()->maximumDate(), QDate(2299, 12, 31));

    // The next opening: today's date, and "Go" takes it.
    platform.onProcessEvents = {};
    std::string dateShown;
    bool wentToToday = false;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        dateShown = d->calendar()->dateText();
        QTest::mouseClick(d->calendar()->goButton(), Qt::LeftButton);
        // "Go" on today's date shows no message, so an empty message list means it was taken.
        wentToToday = platform.messages().empty();
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    // The date field shows today in MM/dd/yyyy form.
    QCOMPARE(toQt(dateShown), QDate::currentDate().toString("MM/dd/yyyy"));
    QVERIFY(wentToToday);
}

void Runoptions1024Test::aSeasonSavedInAnotherFolderIsThereAndComesBackWhole()
{
    // Version 2, a schedule file and "Never" for the designated hitter are saved, so the reloaded
    // season is checked against these.
    League league("[Options]\r\nQLX Version=2\r\n[Schedule Options]\r\nUse Schedule File=1\r\n"
                  "Schedule File=LEAGUE.SCH\r\nDH Never=1\r\n");
    TempDir elsewhere;
    const std::string season = joinPath(elsewhere.path(), "KEPT.ssn");
    FakePlatform platform;
    // The save and open dialogs both answer with a path outside the DAT folder.
    platform.saveAnswers.push_back(season);
    platform.openAnswers.push_back(season);
    Runhome w(platform, league.home.path());
    bool savedThere = false, neverBoxBack = false;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QTest::mouseClick(d->scheduleGroup()->saveSeasonButton(), Qt::LeftButton);
        // The season is written where the save dialog pointed, and no copy lands in the DAT
        // folder.
        savedThere = fileExists(season) && !fileExists(joinPath(league.dat, "KEPT.ssn"));
        // "Clear" empties the options between save and load, so the "Never" box can only come back
        // from the file.
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);
        QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
        neverBoxBack = d->options().ScheduleOptions.DHNever;
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    QVERIFY(savedThere);
    QVERIFY(neverBoxBack);
    w.menu().runQlx->trigger();
    // The run uses diamv45 for version 2 and the season's schedule, with /s:n as the season left
    // it.
    QCOMPARE(lastRun(platform), q("diamv45 /p:" + league.dat + "/ /sch:LEAGUE.SCH /dh:n /s:n"));
}

void Runoptions1024Test::thePitcherBoxShowsItsWholeEntryUnderItsHeading()
{
    League league("[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=HARBORS\r\nVisiting Pitcher=0\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    Runoptions1024* d = w.optionsDialog();
    d->reset();
    // prepare(3) and a real show, since the edit field's width depends on the layout.
    d->prepare(3);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QComboBox* box = d->teamPanel()->pitcherList(Side::Visiting);
    QVERIFY(!box->currentText().isEmpty());
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The edit field's rectangle is taken from the style, so the check holds for whatever style
    // the test runs under.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    QVERIFY2(field.width() >= box->fontMetrics().horizontalAdvance(box->currentText()),
             qPrintable(
                 QString("%1 < %2").arg(field.width()).arg(box->fontMetrics().horizontalAdvance(box->currentText()))));
    // The heading keeps its text; it is drawn over the figures it names.
    bool headingFound = false;
    // A label whose text equals kPitcherHeading must exist in the team panel.
    for (QLabel* l : d->teamPanel()->findChildren<QLabel*>())
        headingFound = headingFound || l->text() == QString::fromLatin1(kPitcherHeading);
    QVERIFY(headingFound);
    d->hide();
}

void Runoptions1024Test::okRefusesAStatisticFolderThatIsNotThere()
{
    League league;
    const std::string stats = joinPath(league.home.path(), "stats 2001");
    FakePlatform platform;
    // The queued folder answer is the same missing stats path typed below.
    platform.folderAnswers.push_back(stats);
    Runhome w(platform, league.home.path());
    bool openAfterOk = false, closedAfterCreating = false;
    std::vector<std::string> messages;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        StatFilesGroup* g = d->statFilesGroup();
        boxNamed(g, "Statistic File Path")->click();
        g->pathField()->setText(toQt(stats));
        // setText does not emit textEdited in Qt, so the signal is emitted by hand as a typed
        // entry would.
        emit g->pathField()->textEdited(g->pathField()->text());
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        // "OK" with a path that does not exist keeps the dialog open and shows the message checked
        // below.
        openAfterOk = d->isVisible();
        messages = platform.messages();
        // "Create New Directory" makes it; then OK goes through.
        QTest::mouseClick(g->createFolderButton(), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        closedAfterCreating = !d->isVisible();
        // If "OK" still did not close it, reject() ends the dialog so the trigger returns and the
        // checks can fail normally.
        if (d->isVisible())
            d->reject();
    });
    w.menu().teamOptions->trigger();
    QVERIFY(openAfterOk);
    QVERIFY(!messages.empty());
    QCOMPARE(messages.front(),
             "The statistic file folder " + stats +
                 " does not exist.\nMake it with \"Create New Directory\", or choose another folder.");
    QVERIFY(directoryExists(stats));
    QVERIFY(closedAfterCreating);
}

void Runoptions1024Test::loadSeasonOfAFileThatCannotBeReadChangesNothing()
{
    League league("[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=LEAGUE.SCH\r\n");
    ::symlink("LOOP.ssn", joinPath(league.dat, "LOOP.ssn").c_str());
    FakePlatform platform;
    platform.openAnswers.push_back(joinPath(league.dat, "LOOP.ssn"));
    Runhome w(platform, league.home.path());
    std::string datBefore, datAfter, scheduleAfter;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        // The DAT folder and schedule are read before and after the load; a failed load must leave
        // both as they were.
        datBefore = d->options().Location.DATDirectory;
        QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
        datAfter = d->options().Location.DATDirectory;
        scheduleAfter = d->options().ScheduleOptions.ScheduleFile;
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    QCOMPARE(datAfter, datBefore);
    QCOMPARE(scheduleAfter, std::string("LEAGUE.SCH"));
    const auto messages = platform.messages();
    // Exactly one message: the failed read is reported once and nothing else is.
    QCOMPARE(messages.size(), size_t(1));
    QCOMPARE(messages[0], "The season file " + joinPath(league.dat, "LOOP.ssn") +
                              " cannot be read.\nToo many levels of symbolic links");
    // The league is still the one dizaze.ini names.
    QCOMPARE(SettingsFile(joinPath(league.home.path(), "dizaze.ini")).readString("Location", "DAT Directory", ""),
             league.dat);
}

// With version 3.6 ticked, "Clear" leaves the cells stopping at "Y": the
// engine started afterwards never gets a "C".
void Runoptions1024Test::clearKeepsTheLettersOfTheEngineInCharge()
{
    // The ini names no version, so the dialog opens with the 3.6 letters the comment above
    // describes.
    League league;
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    QString letter;
    bool battingOrderShown = true;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);
        TeamOptionsGroup* g = d->teamPanel()->group();
        ThreeWaySpinBox* cell = g->cell(OptionId::UseAutoManageVisitor);
        // Two steps up from the cleared "N" go to "Y" and stop there, and the run line gets /vam
        // for it.
        cell->stepUp();
        cell->stepUp();
        letter = cell->text();
        battingOrderShown = g->cell(OptionId::UseAdjustBattingOrderVisitor)->isVisibleTo(d);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(letter, QString("Y"));
    QVERIFY(!battingOrderShown);
    QCOMPARE(q(w.state().engineCommandLine), q(" /p:" + league.dat + "/ /v: /h: /n:1 /vam /dh:n /s:y /del:3"));
}

// "Load Season" makes the season's engine the one that runs: the dialog shows
// its batting-order row and its letters, and the engine line has what that
// engine takes.
void Runoptions1024Test::aLoadedSeasonBringsTheControlsOfItsEngine()
{
    // One row per direction: a 4.0 dialog loading a 3.6 season, and a 3.6 dialog loading a 4.0
    // season.
    struct Case {
        const char* dialogVersion;
        const char* seasonVersion;
        bool battingOrderShown;
        const char* letter;  // after two steps up
        const char* run;     // after the DAT folder switch
    };
    // The first case loads version 1 and expects no batting-order row, the auto-lineup cell
    // stopping at "Y" and diamond with /val; the second loads version 0 and expects the row, "C"
    // and diamv40 with /vbo:C.
    const Case cases[] = {
        {"0", "1", false, "Y", "diamond %1 /val /dh:n /s:n"},
        {"1", "0", true, "C", "diamv40 %1 /vbo:C /dh:n /s:n"},
    };
    for (const Case& c : cases) {
        League league(std::string("[Options]\r\nQLX Version=") + c.dialogVersion + "\r\n");
        const std::string season = joinPath(league.dat, "SEASON.ssn");
        writeFileBytes(season, "[Options]\r\nDAT Directory=" + league.dat +
                                   "\r\nOption Type=Team\r\nQLX Version=" + c.seasonVersion + "\r\n");
        FakePlatform platform;
        platform.openAnswers.push_back(season);
        Runhome w(platform, league.home.path());
        QString letter;
        // Starts as the opposite of the expectation, so a callback that never runs fails the
        // comparison.
        bool battingOrderShown = !c.battingOrderShown;
        whenShown<Runoptions1024>([&](Runoptions1024* d) {
            TeamOptionsGroup* g = d->teamPanel()->group();
            QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
            battingOrderShown = g->cell(OptionId::UseAdjustBattingOrderVisitor)->isVisibleTo(d);
            ThreeWaySpinBox* cell =
                g->cell(c.battingOrderShown ? OptionId::UseAdjustBattingOrderVisitor : OptionId::UseAutoLineupVisitor);
            cell->stepUp();
            cell->stepUp();
            letter = cell->text();
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        w.menu().teamOptions->trigger();
        QCOMPARE(battingOrderShown, c.battingOrderShown);
        QCOMPARE(letter, QString(c.letter));
        w.menu().runQlx->trigger();
        // The %1 in each run line is filled with the DAT path switch by QString::arg.
        QCOMPARE(lastRun(platform), QString(c.run).arg(q("/p:" + league.dat + "/")));
    }
}

// A season whose league lies in another DAT folder brings that folder's
// lists along, and its schedule, which only that folder holds, is chosen.
void Runoptions1024Test::aSeasonOfAnotherFolderKeepsTheScheduleFoundThere()
{
    League league;
    const std::string other = league.home.makeDir("league2002");
    // The schedule exists only in the other folder, and its name differs in case from the season's
    // "season02.sch".
    writeFileBytes(joinPath(other, "Season02.SCH"), "");
    const std::string season = joinPath(other, "S2002.ssn");
    writeFileBytes(season, "[Options]\r\nDAT Directory=" + other +
                               "\r\nOption Type=Sch\r\nQLX Version=1\r\n[Schedule Options]\r\n"
                               "Use Schedule File=1\r\nSchedule File=season02.sch\r\nDH Never=1\r\n");
    FakePlatform platform;
    platform.openAnswers.push_back(season);
    Runhome w(platform, league.home.path());
    QStringList schedules;
    QString chosen;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        QTest::mouseClick(d->scheduleGroup()->loadSeasonButton(), Qt::LeftButton);
        QComboBox* list = d->scheduleGroup()->scheduleList();
        for (int i = 0; i < list->count(); ++i)
            schedules << list->itemText(i);
        chosen = list->currentText();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().scheduleOptions->trigger();
    // The list is the other folder's, and the chosen entry is the file's own spelling, which the
    // run line below also uses.
    QCOMPARE(schedules, QStringList({"Season02.SCH"}));
    QCOMPARE(chosen, QString("Season02.SCH"));
    w.menu().runQlx->trigger();
    QCOMPARE(lastRun(platform), q("diamond /p:" + other + "/ /sch:Season02.SCH /dh:n /s:n"));
}

// A name field takes nothing the engine's line cannot carry as one word:
// a typed blank does not show, the field's tooltip says what it refuses.
void Runoptions1024Test::aNameFieldRefusesABlankAndSaysWhatItTakes()
{
    League league(kTeamsInUse);
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    QString shown, command, tooltip;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        StatFilesGroup* g = d->statFilesGroup();
        boxNamed(g, "Statistics File, use")->click();
        QLineEdit* name = g->nameField(OptionId::StatsFile);
        // The typed blank is dropped, so "MY STAT" becomes "MYSTAT".
        QTest::keyClicks(name, "MY STAT");
        shown = name->text();
        tooltip = name->toolTip();
        boxNamed(g, "Use Command File")->click();
        // The command field also drops "/" and the blank, so "R/N 1" becomes "RN1".
        QTest::keyClicks(g->commandFileField(), "R/N 1");
        command = g->commandFileField()->text();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(shown, QString("MYSTAT"));
    QCOMPARE(command, QString("RN1"));
    QVERIFY2(tooltip.contains("No blanks"), qPrintable(tooltip));
    // With a command file in use the engine line is just /cmd:RN1, and the full switch line goes
    // into RN1.qlxb in the home folder with a CRLF.
    QCOMPARE(q(w.state().engineCommandLine), q(" /cmd:RN1"));
    QCOMPARE(readFileBytes(joinPath(league.home.path(), "RN1.qlxb")).value_or(""),
             " /p:" + league.dat + "/ /v: /h: /n:1 /dh:n /s:y /del:3 /st:MYSTAT\r\n");
}

// A DAT folder that is not there (an unmounted disk): the dialog and the
// wizard say so as they open and keep the stored names; "OK" saves them
// back as they were.
void Runoptions1024Test::aDatFolderThatCannotBeListedIsToldAndChangesNoName()
{
    League league;
    const std::string gone = joinPath(league.home.path(), "unmounted");
    // The ini is rewritten over the League's: the DAT folder points at a path that does not exist,
    // options are saved for continuous use, and a team, pitchers and a schedule are named.
    writeFileBytes(joinPath(league.home.path(), "dizaze.ini"),
                   "[Location]\r\nHome Directory=" + league.home.path() + "\r\nDAT Directory=" + gone +
                       "\r\n[Options]\r\nSave All Options=1\r\n[Team Options]\r\nUse Visiting Team=1\r\n"
                       "Visiting Team=COMETS\r\nUse Home Team=1\r\nHome Team=HARBORS\r\nVisiting Pitcher=1\r\n"
                       "Home Pitcher=4\r\n[Schedule Options]\r\nSchedule File=LEAGUE.SCH\r\n");
    FakePlatform platform;
    Runhome w(platform, league.home.path());
    // The main window shows the problem in its folder label at start; the one message below comes
    // from opening the dialog.
    QVERIFY(w.teamDirectoryLabel()->text().contains("cannot be listed"));
    QString visiting, home;
    whenShown<Runoptions1024>([&](Runoptions1024* d) {
        visiting = d->teamPanel()->group()->teamList(Side::Visiting)->currentText();
        home = d->teamPanel()->group()->teamList(Side::Home)->currentText();
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w.menu().teamOptions->trigger();
    QCOMPARE(platform.messages().size(), size_t(1));
    QVERIFY2(platform.messages()[0].rfind("The DAT folder " + gone + " cannot be listed", 0) == 0,
             platform.messages()[0].c_str());
    // The stored names stay in the lists although the folder could not be read.
    QCOMPARE(visiting, QString("COMETS"));
    QCOMPARE(home, QString("HARBORS"));
    // With "Save All Options=1" the "OK" writes the same names and pitcher numbers back.
    const SettingsFile ini(joinPath(league.home.path(), "dizaze.ini"));
    QCOMPARE(ini.readString("Team Options", "Visiting Team", ""), std::string("COMETS"));
    QCOMPARE(ini.readString("Team Options", "Home Team", ""), std::string("HARBORS"));
    QCOMPARE(ini.readString("Team Options", "Visiting Pitcher", ""), std::string("1"));
    QCOMPARE(ini.readString("Team Options", "Home Pitcher", ""), std::string("4"));
    QCOMPARE(ini.readString("Schedule Options", "Schedule File", ""), std::string("LEAGUE.SCH"));

    // The wizard is opened too, and it reports the same folder as a second message.
    whenShown<Runoptions1024wizard>(
        [&](Runoptions1024wizard* z) { QTest::mouseClick(z->cancelButton(), Qt::LeftButton); });
    w.menu().optionsWizard->trigger();
    QCOMPARE(platform.messages().size(), size_t(2));
    QVERIFY(platform.messages()[1].rfind("The DAT folder " + gone + " cannot be listed", 0) == 0);
}

// QTEST_MAIN builds the application and runs each private slot of the class in declaration order.
QTEST_MAIN(Runoptions1024Test)
#include "runoptions1024_test.moc"
