// The companion tools from the main window: the Launch menu, the "Edit
// Directories" window that keeps their folders, the options dialog's "View
// Statistic Files", and the Edit menu's files.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/runhome.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/ui/runoptions1024.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/tempdir.h"
#include "testsupport/windows.h"
#include "tools/ui/runoptions800.h"
#include <QTableView>

using namespace runqlx;

namespace {

// A home whose dizaze.ini names its own DAT folder and holds any further [Location] lines given,
// each ending in "\r\n".
struct Home {
    TempDir dir;
    std::string dat = dir.makeDir("dat");
    explicit Home(const std::string& location = "")
    {
        writeFileBytes(ini(), "[Location]\r\nDAT Directory=" + dat + "\r\n" + location);
    }
    std::string ini() const { return joinPath(dir.path(), "dizaze.ini"); }
    // An empty string when dizaze.ini is missing.
    std::string text() const { return readFileBytes(ini()).value_or(""); }
};

}  // namespace

// QTEST_MAIN below runs these private slots one by one, each with its own Runhome on its own home
// folder.
class Runoptions800Test : public QObject {
    Q_OBJECT
private slots:
    void windowShowsTheSixToolsAndNothingSelected();
    void changeAndClearFollowInTheMenuAtOnce();
    void cancelWritesNothingAndNoToolStoresNothing();
    void viewStatisticFilesFollowsTheStatViewersFolder();
    void launchStartsTheToolOrTellsWhyNot();
    void editMenuHandsTheFilesToTheEditor();
    void teamsOpensTheSelectedFileAsOneLiteralArgument();
};

void Runoptions800Test::windowShowsTheSixToolsAndNothingSelected()
{
    // An empty QLX Playoffs value, so that the folder text of a key that is present but empty can
    // be checked.
    Home home("QLX Playoffs=\r\n");
    FakePlatform platform;
    Runhome w(platform, home.dir.path());
    Runoptions800* d = w.directoriesWindow();
    QCOMPARE(d->windowTitle(), QString("Edit Directories"));
    QStringList names;
    for (int i = 0; i < d->programList()->count(); ++i)
        names << d->programList()->itemText(i);
    QCOMPARE(names, QStringList({"Stat File Viewer", "Schedule Editor", "Team Editor 1.4", "Team Editor 2",
                                 "Auto Schedule", "QLX Playoffs"}));
    // The list opens with no tool selected.
    QCOMPARE(d->programList()->currentIndex(), -1);
    d->programList()->setCurrentIndex(5);
    QCOMPARE(d->folderText()->text(), QString());
    QVERIFY(d->folderText()->wordWrap());
    // No tool has a folder, so every Launch action is disabled.
    for (QAction* a : w.menu().launch)
        QVERIFY(!a->isEnabled());
}

void Runoptions800Test::changeAndClearFollowInTheMenuAtOnce()
{
    Home home;
    FakePlatform platform;
    platform.folderAnswers.push_back(std::string("/opt/tools/stat viewer"));
    Runhome w(platform, home.dir.path());
    const std::string before = home.text();
    // The Directories window is modal, so trigger() below does not return until this step has
    // changed tool 0's folder and closed the window.
    whenShown<Runoptions800>([](Runoptions800* d) {
        d->programList()->setCurrentIndex(0);
        QTest::mouseClick(d->changeButton(), Qt::LeftButton);
        d->close();
    });
    w.menu().launchDirectories->trigger();
    QCOMPARE(platform.callsOf("chooseFolder").back().args.at(0),
             std::string("Select The Location Of The Stat File Viewer:"));
    // The menu follows at once: tool 0 is enabled, and tool 1, still without a folder, is not.
    QVERIFY(w.menu().launch[0]->isEnabled());
    QVERIFY(!w.menu().launch[1]->isEnabled());
    QCOMPARE(w.directoriesWindow()->folderText()->text(), QString("/opt/tools/stat viewer"));
    QCOMPARE(w.directoriesWindow()->folderText()->toolTip(), QString("/opt/tools/stat viewer"));
    // Only that key was written.
    QCOMPARE(home.text(), before + "Stat File Viewer=/opt/tools/stat viewer\r\n");

    // Opened again, the window starts once more with no tool selected.
    whenShown<Runoptions800>([](Runoptions800* d) {
        QCOMPARE(d->programList()->currentIndex(), -1);
        d->programList()->setCurrentIndex(0);
        QTest::mouseClick(d->clearButton(), Qt::LeftButton);
        d->close();
    });
    w.menu().launchDirectories->trigger();
    QVERIFY(!w.menu().launch[0]->isEnabled());
    // Clear leaves the key with an empty value, and that disables the tool's Launch action.
    QCOMPARE(home.text(), before + "Stat File Viewer=\r\n");
}

void Runoptions800Test::cancelWritesNothingAndNoToolStoresNothing()
{
    Home home("Team Editor 2=/opt/davo2\r\n");
    FakePlatform platform;
    Runhome w(platform, home.dir.path());
    QVERIFY(w.menu().launch[3]->isEnabled());
    const std::string before = home.text();
    Runoptions800* d = w.directoriesWindow();
    // With no tool selected, both do nothing, and no folder is asked for.
    d->changeFolder();  // nothing selected
    d->clearFolder();
    QVERIFY(platform.callsOf("chooseFolder").empty());
    d->programList()->setCurrentIndex(3);
    QCOMPARE(d->folderText()->text(), QString("/opt/davo2"));
    // No answer is queued on the fake, so the choice is cancelled, and the text, the file and the
    // menu stay as they were.
    d->changeFolder();  // cancelled
    QCOMPARE(d->folderText()->text(), QString("/opt/davo2"));
    QCOMPARE(home.text(), before);
    QVERIFY(w.menu().launch[3]->isEnabled());
}

void Runoptions800Test::viewStatisticFilesFollowsTheStatViewersFolder()
{
    Home home;
    FakePlatform platform;
    Runhome w(platform, home.dir.path());
    Runoptions1024* options = w.optionsDialog();
    // reset and then prepare(0) make the dialog read the tool folders; the View button is enabled
    // only once the Stat File Viewer has a folder.
    options->reset();
    options->prepare(0);
    QVERIFY(!options->statFilesGroup()->viewButton()->isEnabled());

    platform.folderAnswers.push_back(std::string("/opt/figview"));
    w.directoriesWindow()->programList()->setCurrentIndex(0);
    // The folder is changed through the window's methods without opening the window modally, so no
    // whenShown step is needed.
    w.directoriesWindow()->changeFolder();
    // The dialog is prepared again so that it sees the new folder.
    options->reset();
    options->prepare(0);
    QVERIFY(options->statFilesGroup()->viewButton()->isEnabled());
    QTest::mouseClick(options->statFilesGroup()->viewButton(), Qt::LeftButton);
    // The button starts the Stat File Viewer, figview.exe in the chosen folder.
    QCOMPARE(platform.callsOf("startProgram").at(0).args.at(0), std::string("/opt/figview/figview.exe"));
}

void Runoptions800Test::launchStartsTheToolOrTellsWhyNot()
{
    // The key for Team Editor 1.4 (launch[2]) is "Team Editor", not its listed name.
    Home home("Team Editor=/opt/davo14\r\nTeam Editor 2=/opt/davo2\r\n");
    FakePlatform platform;
    Runhome w(platform, home.dir.path());
    w.menu().launch[2]->trigger();
    w.menu().launch[3]->trigger();
    const auto starts = platform.callsOf("startProgram");
    QCOMPARE(starts.size(), size_t(2));
    QCOMPARE(starts[0].args.at(0), std::string("/opt/davo14/davo.exe"));
    QCOMPARE(starts[1].args.at(0), std::string("/opt/davo2/davo.exe"));
    platform.startSucceeds = false;
    // A failed start gives its message and leaves the action enabled, since the folder is kept.
    w.menu().launch[3]->trigger();
    QCOMPARE(platform.messages(), std::vector<std::string>{"Could not find Team Editor 2"});
    QVERIFY(w.menu().launch[3]->isEnabled());
}

void Runoptions800Test::editMenuHandsTheFilesToTheEditor()
{
    Home home;
    FakePlatform platform;
    // With no team row selected, editTeams hands the editor an empty path, and no message is shown
    // although the editor fails.
    platform.editorSucceeds = false;  // not even a message: no row is selected
    Runhome w(platform, home.dir.path());
    w.menu().editTeams->trigger();
    QCOMPARE(platform.callsOf("openInTextEditor").at(0).args.at(0), std::string());
    QVERIFY(platform.messages().empty());

    w.menu().editDiamondCfg->trigger();
    w.menu().editDizazeIni->trigger();
    // The configuration files do give messages, one for each failed command, in the order the
    // commands were triggered.
    QCOMPARE(platform.messages(),
             (std::vector<std::string>{"Could not open Diamond.cfg", "Could not open dizaze.ini"}));
    // Entry 1, because entry 0 is the empty path from Edit Teams; dizaze.ini goes to the
    // associated program instead of the editor.
    QCOMPARE(platform.callsOf("openInTextEditor").at(1).args.at(0), joinPath(home.dir.path(), "diamond.cfg"));
    QCOMPARE(platform.callsOf("openWithAssociatedProgram").at(0).args.at(0), home.ini());
}

void Runoptions800Test::teamsOpensTheSelectedFileAsOneLiteralArgument()
{
    TempDir base;
    const std::string dat = base.makeDir("My League");
    // The name holds spaces, a semicolon and a shell substitution, so the editor must receive it
    // as one argument and never through a shell.
    const std::string name = "a b;c $(touch x).dat";
    // The contents come from a real team file in the test data, so the list shows a row for it.
    writeFileBytes(joinPath(dat, name), *readFileBytes(std::string(RUNQLX_TEST_DATA) + "/run/league/MINERS.dat"));
    writeFileBytes(joinPath(base.path(), "dizaze.ini"), "[Location]\r\nDAT Directory=" + dat + "\r\n");
    FakePlatform platform;
    Runhome w(platform, base.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView* list = w.teamLists()->teamView();
    // The centre of the first row's first cell, where the clicks land.
    const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
    // A single click selects the row that Edit Teams then opens.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    w.menu().editTeams->trigger();
    // A double-click on the row opens the file as well.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    const auto calls = platform.callsOf("openInTextEditor");
    QCOMPARE(calls.size(), size_t(2));
    for (const auto& c : calls)
        QCOMPARE(c.args, std::vector<std::string>{joinPath(dat, name)});
}

// QTEST_MAIN creates the QApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(Runoptions800Test)
#include "runoptions800_test.moc"
