/*
 * Builds the main window's menu bar and returns pointers to every entry it creates in one
 * MainMenu. The file-local add makes an entry from a UTF-8 caption with an optional shortcut, and
 * addCheck makes it checkable with a starting tick. Menus, separators and entries appear in the
 * order they are added here. The recap encodings and the engine versions are each placed in an
 * action group so that one entry of each is ticked at a time. The Launch entries are created
 * disabled, and the main window enables them.
 */
#include "app/mainmenu.h"

#include "settings/runoptions.h"

namespace runqlx {

namespace {
// The caption is read as UTF-8 so that characters such as the ellipsis in "Export List…" show as
// written.
QAction* add(QMenu* menu, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    // An empty sequence (the default) sets nothing, so the entry has no shortcut.
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// Returns the same action add made, now checkable and ticked or not as `checked` says.
QAction* addCheck(QMenu* menu, const char* caption, bool checked, const QKeySequence& shortcut = {})
{
    QAction* a = add(menu, caption, shortcut);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}
}  // namespace

MainMenu buildMainMenu(QMenuBar* bar)
{
    MainMenu m;
    // A "&" marks the next letter as the Alt accelerator; "View" and "Launch" have none.
    QMenu* file = bar->addMenu("&File");
    m.loadQlxb = add(file, "Load QLXB");
    file->addSeparator();
    m.restoreDizazeIni = add(file, "Restore Dizaze.ini");
    file->addSeparator();
    m.exit = add(file, "E&xit");
    // Entries the menu did not always have come after its own, which end with
    // "E&xit"; the mnemonic reaches it all the same (Alt+F, E).
    file->addSeparator();
    m.exportList = add(file, "&Export List…");

    QMenu* edit = bar->addMenu("&Edit");
    m.editTeams = add(edit, "Teams");
    m.editDiamondCfg = add(edit, "Diamond.cfg File");
    m.editDizazeIni = add(edit, "dizaze.ini file");
    edit->addSeparator();
    m.teamFileDirectory = add(edit, "Team File Directory");
    m.launchDirectories = add(edit, "Launch Directories", QKeySequence(Qt::CTRL | Qt::Key_D));

    QMenu* view = bar->addMenu("View");
    m.recapView = addCheck(view, "Recap View", false);
    m.classicView = addCheck(view, "Classic View", true);
    view->addSeparator();
    m.ballparkPictures = add(view, "Ballpark Pictures");
    view->addSeparator();
    m.teamListOptions = view->addMenu("Team List Options");
    m.gridLines = addCheck(m.teamListOptions, "Grid Lines", false);
    m.teamListOptions->addSeparator();
    m.fileInformation = addCheck(m.teamListOptions, "File Information", true);
    m.viewDatStats = addCheck(m.teamListOptions, "View .dat Stats", false);
    view->addSeparator();
    m.recapEncoding = view->addMenu("Recap Encoding");
    // The group is a child of the submenu, and Qt's default exclusive policy makes the four
    // entries radio items. Only the first, Automatic, starts ticked. The index order must match
    // kRecapEncodings in the main window.
    m.recapEncodingGroup = new QActionGroup(m.recapEncoding);
    const char* encodings[4] = {"Automatic (by the engine)", "UTF-8", "DOS (code page 437)",
                                "Windows (code page 1252)"};
    // The captions array and recapEncodings both hold four entries, so the loop bound is fixed at
    // four.
    for (size_t i = 0; i < 4; ++i) {
        m.recapEncodings[i] = addCheck(m.recapEncoding, encodings[i], i == 0);
        m.recapEncodingGroup->addAction(m.recapEncodings[i]);
    }
    view->addSeparator();
    m.leagueChart = add(view, "League Chart", QKeySequence(Qt::CTRL | Qt::Key_L));

    QMenu* options = bar->addMenu("&Options");
    m.teamOptions = addCheck(options, "Team Options", true, QKeySequence(Qt::CTRL | Qt::Key_F1));
    m.scheduleOptions = addCheck(options, "Schedule Options", false, QKeySequence(Qt::CTRL | Qt::Key_F2));
    options->addSeparator();
    m.optionsWizard = add(options, "Options Wizard", QKeySequence(Qt::CTRL | Qt::Key_F10));
    options->addSeparator();
    m.resetOptions = add(options, "Reset Options", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    // "&&" shows a literal ampersand rather than marking an accelerator.
    m.resetAndSaveOptions = add(options, "Reset && Save Options", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    options->addSeparator();
    // One engine at a time: ticking an entry clears the others, and choosing
    // the ticked entry leaves it ticked (its handler still runs).
    m.versionGroup = new QActionGroup(options);
    m.versionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // Entry i gets Ctrl plus versionKeys[i]; for example, the second engine is Ctrl+F4. This array
    // and `versions` hold four each, so kEngineVersionCount must not exceed four.
    const Qt::Key versionKeys[4] = {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6};
    for (int i = 0; i < kEngineVersionCount; ++i) {
        // Captions come from the engine table; only the first engine starts ticked until the main
        // window applies the stored version.
        QAction* a =
            addCheck(options, engineVersions()[i].menuCaption, i == 0, QKeySequence(Qt::CTRL | versionKeys[i]));
        m.versionGroup->addAction(a);
        m.versions[static_cast<size_t>(i)] = a;
    }
    options->addSeparator();
    m.showLoadingScreen = addCheck(options, "Show Loading Screen", false);

    QMenu* launch = bar->addMenu("Launch");
    const char* tools[6] = {"Stat File Viewer", "Schedule Editor", "Team Editor 1.4",
                            "Team Editor 2",    "Auto Schedule",   "QLX Playoffs"};
    // All six tools start greyed out; the main window enables each tool whose folder is set.
    for (size_t i = 0; i < 6; ++i) {
        m.launch[i] = add(launch, tools[i]);
        m.launch[i]->setEnabled(false);
    }

    QMenu* action = bar->addMenu("&Action");
    m.runQlx = add(action, "Run QLX", QKeySequence(Qt::CTRL | Qt::Key_R));
    m.continueSeason = add(action, "Continue", QKeySequence(Qt::CTRL | Qt::Key_T));

    QMenu* help = bar->addMenu("&Help");
    m.contents = add(help, "Contents");
    help->addSeparator();
    m.about = add(help, "About");

    // The struct is returned by value. The pointers in it stay valid while the bar's menus, which
    // own the actions, exist.
    return m;
}

}  // namespace runqlx
