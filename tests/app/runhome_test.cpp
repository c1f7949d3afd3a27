// The main window frame: start-up work, the DAT folder prompt, the menu, the
// frame's own commands and the general error display.
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/helpwindow.h"
#include "app/runabout.h"
#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "platform/qttext.h"
#include "run/ui/runcommands.h"
#include "run/ui/runoptions1024.h"
#include "settings/settingsfile.h"
#include "testsupport/runcommand.h"
#include "testsupport/tempdir.h"
#include "testsupport/windows.h"

using namespace runqlx;

namespace {

// Returns the first top-level menu whose caption matches exactly, mnemonic ampersand included (so
// "&File", not "File"), or nullptr when no entry of the menu bar carries that caption.
QMenu* topMenu(Runhome& w, const QString& title)
{
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == title)
            return a->menu();
    return nullptr;
}

// Notes how a menu draws each entry (by caption): a radio item, a check box or neither.
class MenuItemRecorder : public QProxyStyle {
public:
    // Mutable because drawControl is a const override. Keyed by the part of the item text before
    // the first tab, so shortcut text that follows a tab is dropped; e.g. "Use QLX v4.0\tCtrl+F4"
    // is stored as "Use QLX v4.0". A caption drawn twice keeps its last check type.
    mutable QMap<QString, QStyleOptionMenuItem::CheckType> checks;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Only menu items are recorded; every other control element passes straight through to the
        // base style.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && element == CE_MenuItem)
            checks[item->text.section('\t', 0, 0)] = item->checkType;
        // Delegating keeps the menu painting normally while it is being observed.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The indices of the ticked version entries.
QList<int> tickedVersions(const MainMenu& m)
{
    // The four version entries are indexed in menu order (v3.6, v4.0, v4.5, v4.6), not by the code
    // stored in the settings file.
    QList<int> ticked;
    for (int i = 0; i < 4; ++i)
        if (m.versions[static_cast<size_t>(i)]->isChecked())
            ticked << i;
    // An empty list means no entry is ticked. More than one index means the entries were not
    // mutually exclusive. Comparing against a one-element list catches both cases.
    return ticked;
}

// Captions of a menu with "-" for separators.
QStringList entries(QMenu* menu)
{
    // Separators become "-" so the expected lists below show the layout as well as the captions.
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}

}  // namespace

// Each private slot is a QtTest case. A slot ending in "_data" feeds rows to the test slot of the
// same name without that suffix.
class RunhomeTest : public QObject {
    Q_OBJECT
private slots:
    void firstRunAsksForTheDatFolderAndCancelUsesTheHome();
    void firstRunWithAChosenFolder();
    void secondStartFromAnotherFolderRewritesTheHome();
    void menuHasEveryEntry();
    void storedVersionTicksItsEntryAndChoosingWritesAtOnce();
    void versionEntriesAreOneRadioChoice_data();
    void versionEntriesAreOneRadioChoice();
    void loadingScreenAndLaunchEntriesFollowTheSettings();
    void refusedWriteAtStartupIsShownAndTheWindowGoesOn();
    void viewSwitchTogglesEitherWay();
    void resetAndSaveWritesTheResetValues();
    void restoreBringsBackTheSavedOptions();
    void aRunBeforeAnyOptionsWereOpenedCostsNoSavedOption();
    void aSettingsFileThatCannotBeReadIsToldAndNotWrittenOver();
    void aboutBoxClosesOnAClickOnItsText();
    void helpShowsTheContentsPage();
    void helpLinksLeadToPagesAndPlacesThatExist();
    void programIconIsCompiledInInEverySize();
    void versionAndHelpAnswerWithoutADisplay();
};

// FakePlatform with no queued folder answer makes the chooser report a cancel. The window must
// then fall back to the home folder for the DAT folder and write both locations into the settings
// file.
void RunhomeTest::firstRunAsksForTheDatFolderAndCancelUsesTheHome()
{
    TempDir home;
    FakePlatform platform;  // the chooser answers "cancel"
    Runhome w(platform, home.path());
    // callsOf gives the recorded calls by name; args[0] of the chooser call is the prompt shown to
    // the user.
    const auto chooser = platform.callsOf("chooseFolder");
    QCOMPARE(chooser.size(), size_t(1));
    QCOMPARE(chooser[0].args[0], std::string("Select Your QLX .DAT File Folder:"));
    QCOMPARE(w.teamDirectoryLabel()->text(), w.homeDirectoryLabel()->text());
    QCOMPARE(fromQt(w.homeDirectoryLabel()->text()), home.path());
    QCOMPARE(fromQt(w.teamDirectoryLabel()->toolTip()), home.path());
    const SettingsFile ini(joinPath(home.path(), "dizaze.ini"));
    QCOMPARE(ini.readString("Location", "Home Directory", ""), home.path());
    QCOMPARE(ini.readString("Location", "DAT Directory", ""), home.path());
    // With no stored version, the engine is the one for the first version entry.
    QCOMPARE(w.state().engineBaseName, std::string("diamond"));
}

void RunhomeTest::firstRunWithAChosenFolder()
{
    TempDir home;
    const std::string dat = home.makeDir("my league");
    FakePlatform platform;
    // The queued answer is consumed by the single chooser call the constructor makes.
    platform.folderAnswers.push_back(dat);
    Runhome w(platform, home.path());
    QCOMPARE(fromQt(w.teamDirectoryLabel()->text()), dat);
    QCOMPARE(SettingsFile(joinPath(home.path(), "dizaze.ini")).readString("Location", "DAT Directory", ""), dat);
}

// A settings file that already names a DAT folder skips the prompt. A Home Directory that differs
// from the folder the program starts in is rewritten to the current one.
void RunhomeTest::secondStartFromAnotherFolderRewritesTheHome()
{
    TempDir home;
    writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                   "[Location]\nHome Directory=/old/place\nDAT Directory=/leagues/1998\n");
    FakePlatform platform;
    Runhome w(platform, home.path());
    QVERIFY(platform.callsOf("chooseFolder").empty());
    const SettingsFile ini(joinPath(home.path(), "dizaze.ini"));
    QCOMPARE(ini.readString("Location", "Home Directory", ""), home.path());
    // A folder that is not there is said to be so, not shown as an empty league.
    QCOMPARE(pathFromQt(w.teamDirectoryLabel()->text()),
             std::string("/leagues/1998 \xE2\x80\x94 cannot be listed: No such file or directory"));
}

void RunhomeTest::menuHasEveryEntry()
{
    TempDir home;
    FakePlatform platform;
    Runhome w(platform, home.path());
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    // Ampersands mark keyboard mnemonics; "View" and "Launch" have none, so their captions are
    // compared without one.
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "View", "&Options", "Launch", "&Action", "&Help"}));
    QCOMPARE(entries(topMenu(w, "&File")), (QStringList{"Load QLXB", "-", "Restore Dizaze.ini", "-", "E&xit", "-",
                                                        QString::fromUtf8("&Export List…")}));
    QCOMPARE(entries(topMenu(w, "&Edit")), (QStringList{"Teams", "Diamond.cfg File", "dizaze.ini file", "-",
                                                        "Team File Directory", "Launch Directories"}));
    QCOMPARE(entries(topMenu(w, "View")),
             (QStringList{"Recap View", "Classic View", "-", "Ballpark Pictures", "-", "Team List Options", "-",
                          "Recap Encoding", "-", "League Chart"}));
    QCOMPARE(entries(w.menu().teamListOptions),
             (QStringList{"Grid Lines", "-", "File Information", "View .dat Stats"}));
    // "&&" is Qt's escape for a literal ampersand in a caption, so the menu shows "Reset & Save
    // Options".
    QCOMPARE(entries(topMenu(w, "&Options")),
             (QStringList{"Team Options", "Schedule Options", "-", "Options Wizard", "-", "Reset Options",
                          "Reset && Save Options", "-", "Use QLX v3.6", "Use QLX v4.0", "Use QLX v4.5", "Use QLX v4.6",
                          "-", "Show Loading Screen"}));
    QCOMPARE(entries(topMenu(w, "Launch")), (QStringList{"Stat File Viewer", "Schedule Editor", "Team Editor 1.4",
                                                         "Team Editor 2", "Auto Schedule", "QLX Playoffs"}));
    QCOMPARE(entries(topMenu(w, "&Action")), (QStringList{"Run QLX", "Continue"}));
    QCOMPARE(entries(topMenu(w, "&Help")), (QStringList{"Contents", "-", "About"}));

    const MainMenu& m = w.menu();
    QCOMPARE(m.launchDirectories->shortcut(), QKeySequence("Ctrl+D"));
    QCOMPARE(m.teamOptions->shortcut(), QKeySequence("Ctrl+F1"));
    QCOMPARE(m.scheduleOptions->shortcut(), QKeySequence("Ctrl+F2"));
    QCOMPARE(m.optionsWizard->shortcut(), QKeySequence("Ctrl+F10"));
    QCOMPARE(m.resetOptions->shortcut(), QKeySequence("Ctrl+Alt+R"));
    QCOMPARE(m.resetAndSaveOptions->shortcut(), QKeySequence("Ctrl+Alt+S"));
    // Only the first and last version entries are pinned here, to Ctrl+F3 and Ctrl+F6.
    QCOMPARE(m.versions[0]->shortcut(), QKeySequence("Ctrl+F3"));
    QCOMPARE(m.versions[3]->shortcut(), QKeySequence("Ctrl+F6"));
    QCOMPARE(m.runQlx->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(m.continueSeason->shortcut(), QKeySequence("Ctrl+T"));
    QCOMPARE(m.leagueChart->shortcut(), QKeySequence("Ctrl+L"));
    // Every entry answers from the start; only tools that are not found wait.
    for (QAction* a : w.menuBar()->findChildren<QAction*>()) {
        // Launch entries are left out because they stay disabled until their tool path is known.
        // This fresh home names no tool, so further down every one of them is expected disabled.
        if (std::find(m.launch.begin(), m.launch.end(), a) == m.launch.end())
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    }
    // No two entries answer the same keys.
    QStringList shortcuts;
    // Window-wide search, so actions outside the menu bar take part in the duplicate check too.
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->shortcut().isEmpty())
            shortcuts << a->shortcut().toString();
    // Equal sizes hold only without duplicates; two actions both bound to "Ctrl+R" would make the
    // set one smaller than the list.
    QCOMPARE(QSet<QString>(shortcuts.begin(), shortcuts.end()).size(), shortcuts.size());
    QVERIFY(m.classicView->isChecked());
    QVERIFY(!m.recapView->isChecked());
    QVERIFY(m.teamOptions->isChecked());
    QVERIFY(m.fileInformation->isChecked());
    QVERIFY(m.versions[0]->isChecked());
    for (QAction* a : m.launch)
        QVERIFY(!a->isEnabled());
    QVERIFY(m.showLoadingScreen->isChecked());
    QCOMPARE(w.size().isValid(), true);
}

// Stored code 3 maps to entry 3 and to the engine "diamv46". Choosing an entry must write its code
// to the file at once, not on exit.
void RunhomeTest::storedVersionTicksItsEntryAndChoosingWritesAtOnce()
{
    TempDir home;
    writeFileBytes(joinPath(home.path(), "dizaze.ini"), "[Location]\nDAT Directory=/dat\n[Options]\nQLX Version=3\n");
    FakePlatform platform;
    Runhome w(platform, home.path());
    const MainMenu& m = w.menu();
    QVERIFY(m.versions[3]->isChecked());
    QVERIFY(!m.versions[0]->isChecked() && !m.versions[1]->isChecked() && !m.versions[2]->isChecked());
    QCOMPARE(w.state().engineBaseName, std::string("diamv46"));

    m.versions[1]->trigger();  // "Use QLX v4.0"
    QVERIFY(m.versions[1]->isChecked());
    QVERIFY(!m.versions[3]->isChecked());
    // The default -5 tells an absent key apart from a stored 0. Entry 1 writes code 0 because
    // codes and entry indices differ.
    QCOMPARE(SettingsFile(joinPath(home.path(), "dizaze.ini")).readInteger("Options", "QLX Version", -5), 0);
    QCOMPARE(w.state().options.Options.QLXVersion, 0);
    // In an exclusive group, triggering the ticked entry does not untick it.
    m.versions[1]->trigger();  // the ticked entry again writes the same code and stays ticked
    QVERIFY(m.versions[1]->isChecked());

    TempDir home2;
    writeFileBytes(joinPath(home2.path(), "dizaze.ini"), "[Location]\nDAT Directory=/dat\n[Options]\nQLX Version=7\n");
    // The same FakePlatform is reused. Out-of-range code 7 falls back to entry 0 and the engine
    // "diamond".
    Runhome w2(platform, home2.path());
    QVERIFY(w2.menu().versions[0]->isChecked());
    QCOMPARE(w2.state().engineBaseName, std::string("diamond"));
}

void RunhomeTest::versionEntriesAreOneRadioChoice_data()
{
    // Each row maps a stored code to the entry ticked at start. Codes 1 and 0 are swapped relative
    // to the entry order. Absent, unknown and negative codes all land on entry 0, the same as a
    // genuine 1.
    QTest::addColumn<QByteArray>("stored");  // "QLX Version" in dizaze.ini, empty for none
    QTest::addColumn<int>("ticked");         // the entry ticked at start
    QTest::newRow("none") << QByteArray() << 0;
    QTest::newRow("v3.6") << QByteArray("1") << 0;
    QTest::newRow("v4.0") << QByteArray("0") << 1;
    QTest::newRow("v4.5") << QByteArray("2") << 2;
    QTest::newRow("v4.6") << QByteArray("3") << 3;
    QTest::newRow("unknown code") << QByteArray("4") << 0;
    QTest::newRow("negative code") << QByteArray("-1") << 0;
}

void RunhomeTest::versionEntriesAreOneRadioChoice()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, ticked);
    TempDir home;
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    // A DAT Directory is always given so no chooser prompt runs. The [Options] section is written
    // only when the row has a code.
    writeFileBytes(ini,
                   "[Location]\nDAT Directory=/dat\n" +
                       (stored.isEmpty() ? std::string() : "[Options]\nQLX Version=" + stored.toStdString() + "\n"));
    FakePlatform platform;
    Runhome w(platform, home.path());
    const MainMenu& m = w.menu();
    QMenu* options = topMenu(w, "&Options");

    // One exclusive group, drawn as radio items.
    QVERIFY(m.versionGroup);
    QCOMPARE(m.versionGroup->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    // The group holds exactly the four version actions, in menu order.
    QCOMPARE(m.versionGroup->actions(), QList<QAction*>(m.versions.begin(), m.versions.end()));
    MenuItemRecorder drawn;
    // grab() renders the menu off screen, which makes the style draw every item and so fill
    // `drawn`.
    options->setStyle(&drawn);
    options->grab();
    // The menu is pointed back at the default style before `drawn`, a local, is destroyed at the
    // end of the function.
    options->setStyle(nullptr);
    for (QAction* a : m.versions)
        QCOMPARE(drawn.checks.value(a->text(), QStyleOptionMenuItem::NotCheckable), QStyleOptionMenuItem::Exclusive);
    // An ordinary checkable entry is drawn as a check box, which sets off the radio drawing of the
    // versions.
    QCOMPARE(drawn.checks.value("Show Loading Screen"), QStyleOptionMenuItem::NonExclusive);
    QCOMPARE(tickedVersions(m), QList<int>{ticked});

    // Each entry ticks itself alone and writes its code at once; the ticked
    // entry chosen again stays ticked and writes its code again.
    const int codes[4] = {1, 0, 2, 3};
    // The order moves down and up the menu and repeats entries 1 and 2, so choosing the already
    // ticked entry is covered for two different codes.
    for (int i : {3, 1, 1, 0, 2, 2}) {
        // Seeding 9 before each trigger proves the read-back value came from this trigger, even
        // when the same code was already stored.
        SettingsFile(ini).writeInteger("Options", "QLX Version", 9);
        m.versions[static_cast<size_t>(i)]->trigger();
        QCOMPARE(tickedVersions(m), QList<int>{i});
        QCOMPARE(SettingsFile(ini).readInteger("Options", "QLX Version", -5), codes[i]);
        QCOMPARE(w.state().options.Options.QLXVersion, codes[i]);
    }

    // The wizard's "Done" ticks the entry of the version it chose.
    w.runCommands()->finishWizard(3);
    QCOMPARE(tickedVersions(m), QList<int>{3});
    QCOMPARE(w.state().engineBaseName, std::string("diamv46"));
}

// Schedule Editor has a path, so launch[1] is enabled. QLX Playoffs has an empty value, so
// launch[5] stays disabled: an empty path counts as no tool.
void RunhomeTest::loadingScreenAndLaunchEntriesFollowTheSettings()
{
    TempDir home;
    writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                   "[Location]\nDAT Directory=/dat\nSchedule Editor=/tools/caledit\nQLX Playoffs=\n"
                   "[Options]\nLoading Screen=0\n");
    FakePlatform platform;
    Runhome w(platform, home.path());
    const MainMenu& m = w.menu();
    QVERIFY(!m.showLoadingScreen->isChecked());
    QVERIFY(m.launch[1]->isEnabled());
    QVERIFY(!m.launch[5]->isEnabled());
    m.showLoadingScreen->trigger();
    QVERIFY(m.showLoadingScreen->isChecked());
    // The default -1 distinguishes a missing key from the written 1.
    QCOMPARE(SettingsFile(joinPath(home.path(), "dizaze.ini")).readInteger("Options", "Loading Screen", -1), 1);
    QVERIFY(w.state().options.Options.LoadingScreen);
}

void RunhomeTest::refusedWriteAtStartupIsShownAndTheWindowGoesOn()
{
    TempDir home;
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    writeFileBytes(ini, "[Location]\nHome Directory=/old\nDAT Directory=/dat\n");
    ::chmod(ini.c_str(), 0444);
    FakePlatform platform;
    Runhome w(platform, home.path());
    // The error text is the path followed by the system's reason on its own line. The in-memory
    // home still takes the new folder even though the write failed.
    QCOMPARE(platform.messages(), std::vector<std::string>{"Unable to write to " + ini + "\nPermission denied"});
    QCOMPARE(fromQt(w.homeDirectoryLabel()->text()), home.path());
    w.show();
    // The window must still come up after the failed write.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The view entries act as a toggle. Triggering the entry of the view already showing switches to
// the other view, and the ticks follow whichever view is visible.
void RunhomeTest::viewSwitchTogglesEitherWay()
{
    TempDir home;
    FakePlatform platform;
    Runhome w(platform, home.path());
    QVERIFY(w.classicViewVisible());
    w.menu().classicView->trigger();  // the item of the visible view also switches
    QVERIFY(!w.classicViewVisible());
    QVERIFY(w.menu().recapView->isChecked());
    QVERIFY(!w.menu().classicView->isChecked());
    w.menu().classicView->trigger();
    QVERIFY(w.classicViewVisible());
    QVERIFY(w.menu().classicView->isChecked());
    QVERIFY(!w.menu().recapView->isChecked());
}

// Reset & Save writes the reset defaults (one game, option type "Team") and keeps the location. It
// leaves the QLX Version key untouched, so the key stays absent.
void RunhomeTest::resetAndSaveWritesTheResetValues()
{
    TempDir home;
    FakePlatform platform;
    Runhome w(platform, home.path());
    w.show();
    w.menu().resetAndSaveOptions->trigger();
    const SettingsFile ini(joinPath(home.path(), "dizaze.ini"));
    QCOMPARE(ini.readString("Team Options", "Number Of Games", ""), std::string("1"));
    QCOMPARE(ini.readString("Options", "Option Type", ""), std::string("Team"));
    QCOMPARE(ini.readString("Location", "Home Directory", ""), home.path());
    QCOMPARE(ini.readString("Options", "QLX Version", "absent"), std::string("absent"));
}

void RunhomeTest::aRunBeforeAnyOptionsWereOpenedCostsNoSavedOption()
{
    TempDir home;
    const std::string dat = home.makeDir("league");
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    // CRLF line endings are used so that an unwanted rewrite would show up as a byte difference,
    // even if the values stayed the same.
    writeFileBytes(ini, "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + dat +
                            "\r\n[Options]\r\nClear All After Run=1\r\nOption Type=Sch\r\n"
                            "[Team Options]\r\nVisiting Team=HARBORS\r\n[Schedule Options]\r\nSchedule File=AL.sch\r\n"
                            "[Stat File Options]\r\nStats File=AL2001\r\n");
    // The bytes are taken before the window is built, so even the startup pass must leave this
    // file, whose home already matches, byte for byte as it was.
    const std::string before = *readFileBytes(ini);
    FakePlatform platform;
    Runhome w(platform, home.path());
    w.show();
    w.menu().runQlx->trigger();
    // The engine ran with the empty line, and the options nobody opened stay saved.
    const auto runs = platform.callsOf("runEngine");
    QCOMPARE(runs.size(), size_t(1));
    // args[0] of the run call is the engine base name.
    QCOMPARE(runs[0].args[0], std::string("diamond"));
    QCOMPARE(*readFileBytes(ini), before);

    // Once the dialog was opened, the clearing after a run is the user's choice again.
    whenShown<Runoptions1024>([](Runoptions1024* d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
    w.menu().teamOptions->trigger();
    w.menu().runQlx->trigger();
    // After that run the values are cleared to empty strings, not removed; a missing key would
    // read as "<absent>".
    QCOMPARE(SettingsFile(ini).readString("Team Options", "Visiting Team", "<absent>"), std::string());
    QCOMPARE(SettingsFile(ini).readString("Stat File Options", "Stats File", "<absent>"), std::string());
}

void RunhomeTest::aSettingsFileThatCannotBeReadIsToldAndNotWrittenOver()
{
    TempDir home;
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    ::symlink("dizaze.ini", ini.c_str());  // a link that loops
    FakePlatform platform;
    Runhome w(platform, home.path());
    QCOMPARE(platform.messages(),
             std::vector<std::string>{"Unable to read " + ini + "\nToo many levels of symbolic links"});
    // Not taken for empty settings: no folder is asked for, nothing is written.
    QVERIFY(platform.callsOf("chooseFolder").empty());
    // The file is still the same link, so nothing was written over it as a regular file.
    QCOMPARE(std::filesystem::read_symlink(ini).string(), std::string("dizaze.ini"));
}

// Restore reloads the file into both the window state and the options dialog, undoing in-memory
// edits. A lowercase team name is read back in upper case.
void RunhomeTest::restoreBringsBackTheSavedOptions()
{
    TempDir home;
    const std::string dat = home.makeDir("league");
    for (const char* team : {"HARBORS.dat", "MINERS.dat"})
        writeFileBytes(joinPath(dat, team), *readFileBytes(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team));
    const std::string ini = joinPath(home.path(), "dizaze.ini");
    writeFileBytes(ini, "[Location]\nDAT Directory=" + dat + "\nStatistic File=" + joinPath(dat, "AL2001") +
                            "\n[Options]\nOption Type=Sch\n[Team Options]\nVisiting Team=harbors\n"
                            "Home Team=MINERS\nHome Pitcher=3\n");
    FakePlatform platform;
    Runhome w(platform, home.path());
    w.show();
    RunOptions& o = w.state().options;
    const RunOptions& dialog = w.optionsDialog()->options();
    o.Location.DATDirectory = "/leagues/of/a/loaded/season";
    o.Location.StatisticFile = "/leagues/of/a/loaded/season/NL";
    w.optionsDialog()->form().setOptionType("Team");
    // Taken after startup, so the comparison below covers only what restore itself writes.
    const std::string before = *readFileBytes(ini);

    w.menu().restoreDizazeIni->trigger();
    QVERIFY(platform.messages().empty());
    QCOMPARE(o.Location.DATDirectory, dat);
    QCOMPARE(o.Location.StatisticFile, joinPath(dat, "AL2001"));
    QCOMPARE(o.Location.HomeDirectory, home.path());
    // The options dialog's set is what the file holds.
    QCOMPARE(dialog.Options.OptionType, std::string("Sch"));
    QCOMPARE(dialog.TeamOptions.VisitingTeam, std::string("HARBORS"));
    QCOMPARE(dialog.TeamOptions.VisitingPitcher, 0);  // absent: the first pitcher of the roster
    QCOMPARE(dialog.TeamOptions.HomePitcher, 3);
    QCOMPARE(dialog.Location.DATDirectory, dat);
    QCOMPARE(fromQt(w.teamDirectoryLabel()->text()), dat);
    QCOMPARE(*readFileBytes(ini), before);  // a load writes nothing
}

// The zero-delay timer fires once showCentredOn is running its event loop. That call does not
// return until the box closes, so the box is already hidden afterwards. Labels are looked up by
// object name, which matches their text.
void RunhomeTest::aboutBoxClosesOnAClickOnItsText()
{
    Runabout about;
    QTimer::singleShot(0, &about, [&] {
        auto* line = about.findChild<QLabel*>("Version 2.2.2");
        QVERIFY(line);
        QTest::mouseClick(line, Qt::LeftButton);
    });
    about.showCentredOn(nullptr);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.windowTitle(), QString("About Run QLX..."));
    QVERIFY(about.findChild<QLabel*>("Build:  March 4, 2003"));
}

// Every shortcut on every action of the window must appear in the contents page in portable form,
// e.g. "Ctrl+F1". The count only sets a floor, so adding keys never breaks it.
void RunhomeTest::helpShowsTheContentsPage()
{
    TempDir home;
    FakePlatform platform;
    Runhome w(platform, home.path());
    w.menu().contents->trigger();
    QVERIFY(w.helpWindow()->isVisible());
    QTextBrowser* browser = w.helpWindow()->findChild<QTextBrowser*>();
    const QString contents = browser->toPlainText();
    QVERIFY(contents.contains("dizaze.ini"));
    // Every key of the main window's entries is told.
    int keys = 0;
    for (QAction* a : w.findChildren<QAction*>()) {
        for (const QKeySequence& k : a->shortcuts()) {
            const QString text = k.toString(QKeySequence::PortableText);
            QVERIFY2(contents.contains(text), qPrintable(text + " (" + a->text() + ")"));
            ++keys;
        }
    }
    QVERIFY(keys >= 13);
    QVERIFY(contents.contains("runqlx --version"));

    // Getting started, reached by its link, walks a newcomer through the program.
    browser->setSource(QUrl("getting-started.html"));
    const QString started = browser->toPlainText();
    for (const char* heading : {"Where the engine comes from", "Set up a run", "Run", "The recap and the calendar",
                                "Continue a season", "The league chart", "Export a list"})
        QVERIFY2(started.contains(QString(heading) + "\n"), heading);
    for (const char* mention : {"Ctrl+F1", "Ctrl+R", "Ctrl+T", "Ctrl+L", "Recap View", "Save Season", "Export List"})
        QVERIFY2(started.contains(QString::fromUtf8(mention)), mention);
}

// Only resource pages are checked; external links are not expected.
void RunhomeTest::helpLinksLeadToPagesAndPlacesThatExist()
{
    // Each page's links: a page of the help, and a name on that page.
    const HelpWindow help;  // the help pages are there once a help window is made
    const QStringList pages = QDir(":/help").entryList({"*.html"});
    QCOMPARE(pages, (QStringList{"contents.html", "getting-started.html"}));
    // Returns an empty string when a page cannot be opened, which makes any anchor check against
    // that page fail.
    auto textOf = [](const QString& page) {
        QFile f(":/help/" + page);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Group 1 is the page before '#' and group 2 the optional anchor. An empty group 1, as in
    // href="#keys", means the same page, and the anchor is then looked up by name="keys".
    const QRegularExpression href(R"(href="([^"#]*)(?:#([^"]*))?")");
    int links = 0;
    for (const QString& page : pages) {
        for (const auto& m : href.globalMatch(textOf(page))) {
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            QVERIFY2(pages.contains(target), qPrintable(page + " -> " + target));
            if (!m.captured(2).isEmpty())
                QVERIFY2(textOf(target).contains("name=\"" + m.captured(2) + "\""),
                         qPrintable(page + " -> " + target + "#" + m.captured(2)));
            ++links;
        }
    }
    // A floor on the link count, so a regex that silently matched nothing would not pass.
    QVERIFY(links > 10);
}

// env -u removes the display variables for the child only. 2>&1 makes output sent to stderr count
// as well.
void RunhomeTest::versionAndHelpAnswerWithoutADisplay()
{
    // No display and no platform to open a window on: a program that started
    // Qt before answering would fail here.
    const std::string program =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + shellQuote(RUNQLX_BINARY_DIR "/src/runqlx");
    CommandResult r = runCommand(program + " --version 2>&1");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, std::string("runqlx " RUNQLX_VERSION "\n"));
    r = runCommand(program + " --help 2>&1");
    QCOMPARE(r.exitCode, 0);
    // rfind with start position 0 tests only for a prefix: the usage line must be the very first
    // line.
    QVERIFY(r.out.rfind("Usage: runqlx [--version | --help]\n", 0) == 0);
    QVERIFY(r.out.find("--version  print the version") != std::string::npos);
}

// Sizes are compared as an exact, ordered list. A transparent corner and an opaque centre check
// the drawing itself, not only the image dimensions.
void RunhomeTest::programIconIsCompiledInInEverySize()
{
    // The installed program finds its icon in itself, not beside the build.
    const QIcon icon = Runhome::programIcon();
    const QList<QSize> sizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);                                    // round: a clear corner
        QVERIFY(qAlpha(image.pixel(size.width() / 2, size.height() / 2)) == 255);  // the ball itself
    }
}

// QTEST_MAIN supplies main() with an application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RunhomeTest)
#include "runhome_test.moc"
