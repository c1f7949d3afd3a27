/*
 * Implements the main window. It builds the menu, a stacked pair of views (the classic page with
 * the two folder lines and the team lists, and the recap view) and a RunCommands object, then
 * connects each menu entry to a handler, most of them through runGuarded. All panels share state_,
 * whose options the handlers read and write. Players are held in players_: a fresh scan fills it
 * through a sink, while a scan made ahead leaves them pending until settlePlayers takes them over.
 * The options dialog, wizard, chart, players window and picture viewer are each built on first
 * use. placeOnScreen uses remembered positions only if rememberLayoutIn has already supplied a
 * memory.
 */
#include "app/runhome.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/helpwindow.h"
#include "app/runabout.h"
#include "app/runviewlineup.h"
#include "app/startupscan.h"
#include "charts/ui/runchart.h"
#include "common/dirlist.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "platform/guard.h"
#include "platform/qtscreens.h"
#include "platform/qttext.h"
#include "run/formeditor.h"
#include "run/runflow.h"
#include "run/ui/runcommands.h"
#include "run/ui/runoptions1024.h"
#include "run/ui/runoptions1024wizard.h"
#include "schedule/ui/recapview.h"
#include "settings/optionreset.h"
#include "settings/optionsstore.h"
#include "teams/datfolder.h"
#include "teams/scanahead.h"
#include "teams/ui/runplayers.h"
#include "teams/ui/teamlistspanel.h"
#include "tools/externalfiles.h"
#include "tools/toollaunch.h"
#include "tools/tooltable.h"
#include "tools/ui/runoptions800.h"

// The program's icons are compiled into the static GUI library, whose
// resources must be registered by hand.
static void initIconResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this global-scope function.
    Q_INIT_RESOURCE(icons);
}

namespace runqlx {

namespace {
const char* const kDatFolderPrompt = "Select Your QLX .DAT File Folder:";

// The layout memory: ~/.config/runqlx/runqlx.conf.
const char* const kLayoutFolder = "runqlx";
// The same name serves as both the QSettings organisation and the application.
const char* const kLayoutFile = "runqlx";
// Keys are "Group/name". Each width list is stored as a string list with one entry per column.
const char* const kPositionKey = "MainWindow/position";
const char* const kTeamWidthsKey = "TeamList/columnWidths";
const char* const kStatsWidthsKey = "StatsList/columnWidths";
const char* const kRecapEncodingKey = "Recap/encoding";
// The recap encodings in the order of their menu entries.
const RecapEncoding kRecapEncodings[4] = {RecapEncoding::Automatic, RecapEncoding::Utf8, RecapEncoding::Cp437,
                                          RecapEncoding::Cp1252};
// A remembered width outside these bounds (a damaged or hand-edited file)
// leaves the column as built: a column must stay visible and within reach.
constexpr int kMinColumnWidth = 8;
constexpr int kMaxColumnWidth = 4000;

// Reads one width per header section by logical index; for example, columns of 120, 60 and 45 px
// give "120", "60", "45".
QStringList columnWidths(const QTableView* view)
{
    QStringList widths;
    const QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        widths << QString::number(header->sectionSize(c));
    return widths;
}

// True when a remembered width was applied.
bool applyColumnWidths(QTableView* view, const QStringList& widths)
{
    QHeaderView* header = view->horizontalHeader();
    // Only as many columns as both sides have are touched: extra stored entries are ignored, and
    // columns with no entry keep their width. For example, on a three-column view, " 90", "3",
    // "abc", "70" sets column 0 to 90, skips "3" (below the minimum) and "abc" (not a number),
    // ignores "70", and returns true.
    const int n = std::min(static_cast<int>(widths.size()), header->count());
    bool applied = false;
    for (int c = 0; c < n; ++c) {
        bool ok = false;
        // Trimmed first so that padded entries such as " 90" still parse.
        const int width = widths[c].trimmed().toInt(&ok);
        if (ok && width >= kMinColumnWidth && width <= kMaxColumnWidth) {
            header->resizeSection(c, width);
            applied = true;
        }
    }
    // False for an empty list or when no entry passed the checks.
    return applied;
}

}  // namespace

// The menu and views must exist before connectFrameCommands, which connects both.
Runhome::Runhome(Platform& platform, const std::string& homeDirectory, QWidget* parent)
    : QMainWindow(parent), platform_(platform)
{
    setWindowTitle("Run QLX");
    menu_ = buildMainMenu(menuBar());
    buildViews();
    connectFrameCommands();
    // The frame is a fixed size: the two views fill a 685 x 436 client area.
    views_->setFixedSize(kClientWidth, kClientHeight);
    // On Windows this gives the thin fixed-size frame. With SetFixedSize on the window's own
    // layout, the window cannot be resized.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The home folder is set before startupWork, which falls back to it when no team folder is
    // chosen.
    state_.options.Location.HomeDirectory = homeDirectory;
    // The default engine holds only until startupWork reads the stored one.
    state_.engineBaseName = kDefaultEngine;
    // The scan the program started for this home folder, if any, serves the first list.
    if (std::optional<StartedScan> ahead = takeStartedScan(homeDirectory))
        teamLists_->scanAheadWith(std::move(ahead->scan), std::move(ahead->watch));
    // startupWork runs under runGuarded, the same wrapper the menu commands use.
    runGuarded(platform_, [&] { startupWork(); });
    // The labels are filled after startupWork so that they show any team folder chosen there.
    refreshFolderLabels();
    about_ = new Runabout(this);
    help_ = new HelpWindow(this);
    directories_ = new Runoptions800(state_.options, platform_, this);
    // The Launch entries follow tool folders changed in the directories dialog.
    connect(directories_, &Runoptions800::toolFoldersChanged, this, &Runhome::refreshLaunchEntries);
    // The options dialog and the wizard, the largest windows by far, are
    // built when first needed: the first show does not wait for them.
    run_->setEditorMakers([this] { return optionsDialog(); }, [this] { return optionsWizard(); });
    // RunCommands reaches the editors and the scanned folder only through these callbacks, so
    // nothing here builds them early.
    run_->setScannedFolder([this] { return &teamLists_->scannedFolder(); });
}

// Built on the first call and reused afterwards; as a child of the window, Qt deletes it.
Runoptions1024* Runhome::optionsDialog()
{
    if (!options_)
        options_ = new Runoptions1024(state_.options, platform_, optionsEnvironment(), this);
    return options_;
}

Runoptions1024wizard* Runhome::optionsWizard()
{
    if (!wizard_) {
        WizardEnvironment wizardEnvironment;
        // The wizard's end is handed to RunCommands with the chosen version, if any.
        wizardEnvironment.finish = [this](std::optional<std::int32_t> version) { run_->finishWizard(version); };
        // An engine the wizard loads becomes the current engine name.
        wizardEnvironment.engineLoaded = [this](const std::string& engine) { state_.engineBaseName = engine; };
        wizard_ = new Runoptions1024wizard(state_.options, platform_, optionsEnvironment(), wizardEnvironment, this);
    }
    return wizard_;
}

// The child windows are deleted by Qt as children; layoutMemory_ goes with the unique_ptr.
Runhome::~Runhome() = default;

QIcon Runhome::programIcon()
{
    initIconResources();
    QIcon icon;
    // Adds six sizes from the compiled resources, for example ":/icons/runqlx-32.png", so each
    // place picks its nearest size.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/runqlx-%1.png").arg(size), QSize(size, size));
    return icon;
}

std::unique_ptr<QSettings> Runhome::openLayoutMemory()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kLayoutFolder, kLayoutFile);
}

void Runhome::rememberLayoutIn(std::unique_ptr<QSettings> memory)
{
    // A null memory is accepted: nothing is then restored, and the width and encoding handlers
    // below are not set up.
    layoutMemory_ = std::move(memory);
    if (!layoutMemory_)
        return;
    const std::pair<QTableView*, const char*> lists[] = {{teamLists_->teamView(), kTeamWidthsKey},
                                                         {teamLists_->statsView(), kStatsWidthsKey}};
    // A list whose stored widths were applied is marked as kept, so its later scans leave the
    // widths alone.
    for (const auto& [view, key] : lists) {
        // Remembered widths are the user's: scans no longer fit them.
        if (applyColumnWidths(view, layoutMemory_->value(key).toStringList()))
            teamLists_->keepColumnWidths(view);
    }
    // Only what the user sets is remembered, never a fit to a league's names.
    connect(teamLists_, &TeamListsPanel::columnsResizedByUser, this, [this](QTableView* view) {
        // Any view other than the team list is saved under the stats key.
        layoutMemory_->setValue(view == teamLists_->teamView() ? kTeamWidthsKey : kStatsWidthsKey, columnWidths(view));
    });
    // The stored name is turned back into an encoding. The matching menu entry is ticked, and the
    // action group clears the previous tick.
    const RecapEncoding encoding =
        recapEncodingFromName(layoutMemory_->value(kRecapEncodingKey).toString().toStdString());
    for (size_t i = 0; i < 4; ++i)
        if (kRecapEncodings[i] == encoding)
            menu_.recapEncodings[i]->setChecked(true);
    // The recap view gets the same encoding the menu now shows.
    recap_->setRecapEncoding(encoding);
}

void Runhome::placeOnScreen()
{
    // Sizing first makes frameGeometry() the real size for the usability check.
    adjustSize();
    if (layoutMemory_ && windowPositionsWork()) {
        const QVariant stored = layoutMemory_->value(kPositionKey);
        // The stored value must be a QPoint, and the whole frame placed there must be usable;
        // otherwise the window is centred.
        if (stored.typeId() == QMetaType::QPoint &&
            rememberedFrameUsable(QRect(stored.toPoint(), frameGeometry().size()))) {
            move(stored.toPoint());
            return;
        }
    }
    // The window may have no screen yet, in which case it stays where it is.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void Runhome::closeEvent(QCloseEvent* event)
{
    // The chart and players windows store their geometry first, so the single sync below writes
    // everything.
    if (chart_)
        chart_->rememberGeometry();
    if (playersWindow_)
        playersWindow_->rememberGeometry();
    if (layoutMemory_) {
        // The position is saved under the same condition as it is restored.
        if (windowPositionsWork())
            layoutMemory_->setValue(kPositionKey, pos());
        layoutMemory_->sync();
    }
    QMainWindow::closeEvent(event);
}

void Runhome::buildViews()
{
    // The stack holds two pages, classic then recap, and toggleView switches between them.
    views_ = new QStackedWidget(this);
    setCentralWidget(views_);

    classic_ = new QWidget(views_);
    auto* layout = new QVBoxLayout(classic_);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* folders = new QGridLayout();
    auto* homeLabel = new QLabel("Home Directory:", classic_);
    auto* datLabel = new QLabel("Team Directory:", classic_);
    folders->addWidget(homeLabel, 0, 0);
    folders->addWidget(datLabel, 1, 0);
    homeValue_ = new QLabel(classic_);
    datValue_ = new QLabel(classic_);
    // The values can be selected, and so reached with the keyboard: a screen
    // reader names them after their captions.
    homeLabel->setBuddy(homeValue_);
    datLabel->setBuddy(datValue_);
    // The Ignored horizontal policy keeps a long path from widening the fixed window. The full
    // path stays in the tooltip.
    for (QLabel* l : {homeValue_, datValue_}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(100);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    folders->addWidget(homeValue_, 0, 1);
    folders->addWidget(datValue_, 1, 1);
    // Column 1 takes the spare width, so the notice in column 2 sits at the line's end.
    folders->setColumnStretch(1, 1);
    // Told at the end of the team folder's line, while it applies.
    changedNotice_ = new QWidget(classic_);
    changedNotice_->setObjectName("teamFilesChanged");
    auto* notice = new QHBoxLayout(changedNotice_);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->addWidget(new QLabel("Team files changed:", changedNotice_));
    refreshChanged_ = new QToolButton(changedNotice_);
    refreshChanged_->setText("Refresh");
    refreshChanged_->setObjectName("refreshChangedTeamFiles");
    refreshChanged_->setAccessibleDescription("Team files changed: read them again into the team list");
    notice->addWidget(refreshChanged_);
    folders->addWidget(changedNotice_, 1, 2);
    // The line keeps the notice's height whether it shows or not, so that
    // the lists below stay where they are.
    folders->setRowMinimumHeight(1, changedNotice_->sizeHint().height());
    // Hidden until teamFilesChanged shows it; any rescan hides it again.
    changedNotice_->hide();
    layout->addLayout(folders);
    teamLists_ = new TeamListsPanel(state_, platform_, classic_);
    TeamListsPanel::PlayerReading players;
    // Each fresh scan first drops the players held so far.
    players.scan = [this] { return playerSinkForScan(); };
    players.scanAhead = [this](const std::shared_ptr<ScanAhead>& ahead) {
        // A scan made ahead is used only if it reads players exactly when a scan now would.
        // Returning false declines it.
        if (ahead->readsPlayers() != scanReadsPlayers(state_.options.Options.ListViewStyle, playersWanted_))
            return false;
        // Filled once taken from the scan.
        forgetPlayers();
        // Only a scan ahead that reads players is kept pending.
        pendingPlayers_ = ahead->readsPlayers() ? ahead : nullptr;
        return true;
    };
    // A refresh of the files that changed brings the players read before up to date.
    players.refresh = [this]() -> PlayerSink* {
        // Pending players are settled first, so a refresh brings the real store up to date. A null
        // sink means the refresh reads no players, because none are held.
        settlePlayers();
        refreshedPlayers_.clear();
        return players_.filled() ? &refreshedPlayers_ : nullptr;
    };
    players.refreshed = [this](const std::vector<std::string>& reread, const std::vector<std::string>& folder) {
        // The window lets go of its rows before the store changes under it.
        if (playersWindow_)
            playersWindow_->storeCleared();
        // The players from the re-read files, together with the list of those files and the
        // folder's list, go into the store. The scratch store is then emptied.
        players_.update(refreshedPlayers_, reread, folder);
        refreshedPlayers_.clear();
    };
    teamLists_->readPlayersWith(std::move(players));
    layout->addWidget(teamLists_, 1);
    views_->addWidget(classic_);

    recap_ = new RecapView(state_, platform_, views_);
    views_->addWidget(recap_);
    views_->setCurrentWidget(classic_);

    run_ = new RunCommands(state_, platform_, this);
    // A recap request is guarded like the menu commands.
    connect(run_, &RunCommands::recapRequested, this,
            [this](const std::string& file) { runGuarded(platform_, [&] { recap_->showRecap(file); }); });
    connect(teamLists_, &TeamListsPanel::folderLabelsNeedRefresh, this, &Runhome::refreshFolderLabels);
    // A folder that went away since is told as soon as a scan finds it gone.
    connect(teamLists_, &TeamListsPanel::listsRescanned, this, &Runhome::refreshFolderLabels);
    connect(teamLists_, &TeamListsPanel::teamFilesChanged, changedNotice_, &QWidget::show);
    connect(teamLists_, &TeamListsPanel::listsRescanned, changedNotice_, &QWidget::hide);
}

void Runhome::connectFrameCommands()
{
    // Turns any callable into a slot that runs it under runGuarded; the callable is captured by
    // value.
    auto guarded = [this](auto fn) { return [this, fn] { runGuarded(platform_, fn); }; };
    for (int i = 0; i < kEngineVersionCount; ++i)
        connect(menu_.versions[static_cast<size_t>(i)], &QAction::triggered, this,
                guarded([this, i] { chooseEngineVersion(i); }));
    connect(menu_.showLoadingScreen, &QAction::triggered, this, guarded([this] { toggleLoadingScreen(); }));
    // The reset commands are not wrapped here; RunCommands handles them.
    connect(menu_.resetOptions, &QAction::triggered, this, [this] { resetOptionsCommand(false); });
    connect(menu_.resetAndSaveOptions, &QAction::triggered, this, [this] { resetOptionsCommand(true); });
    connect(menu_.restoreDizazeIni, &QAction::triggered, this, guarded([this] { restoreSettingsCommand(); }));
    connect(menu_.exit, &QAction::triggered, this, guarded([this] { close(); }));
    connect(menu_.about, &QAction::triggered, this, guarded([this] { about_->showCentredOn(this); }));
    // The companion tools and the engine's files.
    for (int i = 0; i < kToolCount; ++i)
        connect(menu_.launch[static_cast<size_t>(i)], &QAction::triggered, this,
                guarded([this, i] { launchTool(platform_, state_.options, i); }));
    connect(menu_.launchDirectories, &QAction::triggered, this, guarded([this] { directories_->showCentredOn(this); }));
    connect(menu_.editTeams, &QAction::triggered, this, guarded([this] { editSelectedTeamFile(); }));
    connect(teamLists_, &TeamListsPanel::teamFileRequested, this, guarded([this] { editSelectedTeamFile(); }));
    connect(refreshChanged_, &QAbstractButton::clicked, this, guarded([this] { teamLists_->refreshChangedFiles(); }));
    connect(menu_.editDiamondCfg, &QAction::triggered, this,
            guarded([this] { editDiamondCfg(platform_, state_.options); }));
    connect(menu_.editDizazeIni, &QAction::triggered, this,
            guarded([this] { editSettingsFile(platform_, state_.options); }));
    connect(menu_.teamFileDirectory, &QAction::triggered, this, guarded([this] { changeDatDirectoryCommand(); }));
    connect(menu_.exportList, &QAction::triggered, this, guarded([this] { teamLists_->exportList(); }));
    connect(menu_.leagueChart, &QAction::triggered, this, guarded([this] { leagueChartCommand(); }));
    connect(menu_.players, &QAction::triggered, this, guarded([this] { playersCommand(); }));
    connect(teamLists_, &TeamListsPanel::listsRescanned, this, [this] {
        if (playersWindow_)
            runGuarded(platform_, [this] { playersWindow_->storeChanged(); });
    });
    connect(menu_.contents, &QAction::triggered, this, guarded([this] { help_->showContents(); }));
    // These two checkable entries share no group, so Qt flips the clicked one. toggleView then
    // sets both ticks from the page shown.
    for (QAction* a : {menu_.recapView, menu_.classicView})
        connect(a, &QAction::triggered, this, guarded([this] { toggleView(); }));
    // The team lists' entries of the View menu.
    connect(menu_.gridLines, &QAction::triggered, this, guarded([this] { teamLists_->toggleGridLines(); }));
    connect(menu_.fileInformation, &QAction::triggered, this, guarded([this] { teamLists_->switchListStyle(); }));
    // Both entries switch the list style, and viewStateChanged below resets the ticks:
    // ListViewStyle 0 ticks ".dat Stats" and any other value ticks "File Information".
    connect(menu_.viewDatStats, &QAction::triggered, this, guarded([this] { teamLists_->switchListStyle(); }));
    connect(teamLists_, &TeamListsPanel::viewStateChanged, this, [this] {
        const auto& o = state_.options.Options;
        menu_.fileInformation->setChecked(o.ListViewStyle != 0);
        menu_.viewDatStats->setChecked(o.ListViewStyle == 0);
        menu_.gridLines->setChecked(o.ListViewGrid);
    });
    connect(menu_.ballparkPictures, &QAction::triggered, this, guarded([this] { ballparkPictures(); }));
    // Entry i maps to kRecapEncodings[i]. The choice is saved by name, and only when a layout
    // memory exists.
    for (size_t i = 0; i < 4; ++i)
        connect(menu_.recapEncodings[i], &QAction::triggered, this, guarded([this, i] {
                    recap_->setRecapEncoding(kRecapEncodings[i]);
                    if (layoutMemory_)
                        layoutMemory_->setValue(kRecapEncodingKey, recapEncodingName(kRecapEncodings[i]));
                }));
    // The run commands.
    connect(menu_.teamOptions, &QAction::triggered, run_, &RunCommands::teamOptionsCommand);
    connect(menu_.scheduleOptions, &QAction::triggered, run_, &RunCommands::scheduleOptionsCommand);
    connect(menu_.runQlx, &QAction::triggered, run_, &RunCommands::runCommand);
    connect(menu_.continueSeason, &QAction::triggered, run_, &RunCommands::continueCommand);
    connect(menu_.optionsWizard, &QAction::triggered, run_, &RunCommands::optionsWizardCommand);
    connect(menu_.loadQlxb, &QAction::triggered, run_, &RunCommands::loadQlxbCommand);
    // Keeps the two option entries opposite: a team choice ticks Team Options and unticks Schedule
    // Options, and vice versa.
    connect(run_, &RunCommands::optionTypeChosen, this, [this](bool team) {
        menu_.teamOptions->setChecked(team);
        menu_.scheduleOptions->setChecked(!team);
    });
    connect(run_, &RunCommands::engineVersionChanged, this, &Runhome::applyVersionTicks);
}

void Runhome::startupWork()
{
    auto& o = state_.options;
    // The stored settings are read first; their engine name replaces the default.
    const StartupSettings s = readStartupSettings(o);
    state_.showDetailedErrorMessages = s.showDetailedErrorMessages;
    state_.engineBaseName = s.engineBaseName;
    // The version ticks follow the stored QLXVersion before anything is shown.
    applyVersionTicks();
    refreshLaunchEntries();
    menu_.showLoadingScreen->setChecked(o.Options.LoadingScreen);
    teamLists_->applyViewState();

    // With no team folder, the user is asked for one, and a cancelled choice falls back to the
    // home folder. Writing it back means later starts are not asked again.
    if (o.Location.DATDirectory.empty()) {
        const auto chosen = platform_.chooseFolder(kDatFolderPrompt, std::string());
        o.Location.DATDirectory = chosen ? *chosen : o.Location.HomeDirectory;
        writeSetting(o, OptionId::DATDirectory);
    }
    teamLists_->rescan(true);
}

void Runhome::applyVersionTicks()
{
    // An unknown code ticks nothing: the menu stays as it was.
    const std::int32_t code = state_.options.Options.QLXVersion;
    // The match is by version code, not by menu position.
    for (int i = 0; i < kEngineVersionCount; ++i)
        if (engineVersions()[i].code == code)
            menu_.versions[static_cast<size_t>(i)]->setChecked(true);  // the group clears the others
}

void Runhome::refreshLaunchEntries()
{
    for (int i = 0; i < kToolCount; ++i)
        menu_.launch[static_cast<size_t>(i)]->setEnabled(!toolFolder(state_.options, i).empty());
}

OptionsEnvironment Runhome::optionsEnvironment()
{
    OptionsEnvironment env;
    env.refreshTeamLists = [this] { teamLists_->rescan(true); };
    env.changeDatDirectory = [this] { changeDatDirectoryCommand(); };
    // Tool 0, the same tool as the first Launch entry.
    env.viewStatisticFiles = [this] { launchTool(platform_, state_.options, 0); };
    // A loaded version is stored and mapped to an engine name from the current one, then the menu
    // ticks follow.
    env.engineVersionLoaded = [this](std::int32_t code) {
        state_.options.Options.QLXVersion = code;
        state_.engineBaseName = engineForVersion(code, state_.engineBaseName);
        applyVersionTicks();
    };
    env.scannedFolder = [this] { return &teamLists_->scannedFolder(); };
    return env;
}

void Runhome::editSelectedTeamFile()
{
    // The file selected in the list, taken from the current team folder.
    editTeamFile(platform_, state_.options.Location.DATDirectory, teamLists_->selectedFileName());
}

Runviewlineup* Runhome::pictureViewer()
{
    if (!viewer_)
        viewer_ = new Runviewlineup(platform_, this);
    return viewer_;
}

void Runhome::ballparkPictures()
{
    FileDialogRequest request;
    request.title = "View a ballpark picture";
    request.filter = Runviewlineup::pictureFilter();
    request.defaultSuffix = "jpg";
    const auto chosen = platform_.openFileName(request);
    // The current directory goes back to the home folder whether the dialog was cancelled or not.
    setCurrentDirectory(state_.options.Location.HomeDirectory);
    if (!chosen)
        return;
    pictureViewer()->showPicture(*chosen);
}

Runchart* Runhome::chartWindow()
{
    // Built on first use. Every ChartSource callback reads live state when called, so the chart
    // always sees current lists and folders.
    if (!chart_) {
        ChartSource source;
        source.shownStatistics = [this] { return teamLists_->shownStatistics(); };
        source.scanStatistics = [this] { return teamLists_->scanStatistics(); };
        source.datDirectory = [this] { return state_.options.Location.DATDirectory; };
        source.homeDirectory = [this] { return state_.options.Location.HomeDirectory; };
        source.selectedTeam = [this] { return teamLists_->selectedFileName(); };
        source.selectTeam = [this](const std::string& fileName) { teamLists_->selectTeam(fileName); };
        source.refreshList = [this] { teamLists_->rescan(true); };
        source.playerStore = [this] {
            settlePlayers();
            return &players_;
        };
        // Marks players as wanted, so later scans read them. With the players window open, the
        // chart plots the rows that window passes; otherwise it plots every row, for example {0,
        // 1, 2} for three batters.
        source.players = [this](PlayerKind kind) {
            // Plotted players are wanted players: the lists' scans read them from now on.
            playersWanted_ = true;
            if (playersWindow_)
                return playersWindow_->passing(kind);
            settlePlayers();
            std::vector<std::uint32_t> all(players_.rows(kind));
            std::iota(all.begin(), all.end(), 0u);
            return all;
        };
        chart_ = new Runchart(platform_, std::move(source), this);
        // The memory may be null, in which case the chart remembers nothing.
        chart_->rememberIn(layoutMemory_.get());
        connect(teamLists_, &TeamListsPanel::selectionChanged, chart_,
                [this] { runGuarded(platform_, [this] { chart_->markSelectedTeam(); }); });
        connect(teamLists_, &TeamListsPanel::listsRescanned, chart_,
                [this] { runGuarded(platform_, [this] { chart_->listsRescanned(); }); });
        // Whichever of the chart and players window is built second makes this connection;
        // playersCommand does the same from the other side.
        if (playersWindow_)
            connect(playersWindow_, &Runplayers::listChanged, chart_,
                    [this] { runGuarded(platform_, [this] { chart_->playersChanged(); }); });
    }
    return chart_;
}

void Runhome::leagueChartCommand()
{
    chartWindow()->showBeside(this);
}

void Runhome::forgetPlayers()
{
    // Whoever shows the rows lets go of them first; the players a scan made
    // ahead was reading are not wanted any more.
    pendingPlayers_.reset();
    if (playersWindow_)
        playersWindow_->storeCleared();
    players_.clear();
}

PlayerSink* Runhome::playerSinkForScan()
{
    // The store is cleared and marked filled when this scan will read players, so the sink is
    // handed out only in that case.
    forgetPlayers();
    const bool read = scanReadsPlayers(state_.options.Options.ListViewStyle, playersWanted_);
    players_.setFilled(read);
    return read ? &players_ : nullptr;
}

void Runhome::settlePlayers()
{
    if (!pendingPlayers_)
        return;
    // Moving the pointer out empties pendingPlayers_, so the players of one scan ahead are taken
    // at most once.
    const std::shared_ptr<ScanAhead> ahead = std::move(pendingPlayers_);
    // A read that failed leaves the store unfilled: the players are read
    // again when wanted.
    if (std::optional<PlayerStore> read = ahead->takePlayers()) {
        // The window is told before the replacement so that it drops its rows, and after it so
        // that it shows the new ones.
        if (playersWindow_)
            playersWindow_->storeCleared();
        players_.replaceWith(std::move(*read));
        if (playersWindow_)
            playersWindow_->storeChanged();
    }
}

void Runhome::playersCommand()
{
    // Set before settling so that any scan from here on reads players.
    playersWanted_ = true;
    settlePlayers();
    if (!playersWindow_) {
        PlayersSource source;
        source.refreshList = [this] { teamLists_->rescan(true); };
        source.selectTeam = [this](const std::string& fileName) { teamLists_->selectTeam(fileName); };
        source.homeDirectory = [this] { return state_.options.Location.HomeDirectory; };
        source.showOnChart = [this](PlayerKind kind) {
            chartWindow()->setSubject(kind == PlayerKind::Batters ? ChartSubject::Batters : ChartSubject::Pitchers);
            chart_->showBeside(this);
        };
        playersWindow_ = new Runplayers(platform_, players_, std::move(source), this);
        playersWindow_->rememberIn(layoutMemory_.get());
        // A new window is told at once so that it shows the rows already held.
        playersWindow_->storeChanged();
        if (chart_)
            connect(playersWindow_, &Runplayers::listChanged, chart_,
                    [this] { runGuarded(platform_, [this] { chart_->playersChanged(); }); });
    }
    // The window appears before any rescan it may need.
    playersWindow_->showOver(this);
    // The team list reads only the heads of the files: the first time the
    // players are wanted, its scan reads them whole, as "Refresh" would.
    if (!players_.filled())
        teamLists_->rescan(true);
}

void Runhome::changeDatDirectoryCommand()
{
    // The labels are refreshed however this returns, including a cancelled choice or an exception.
    const ScopeExit labels([this] { refreshFolderLabels(); });
    // The lists are rescanned only when the folder was changed.
    if (changeDatDirectory(platform_, state_.options))
        teamLists_->rescan(true);
}

void Runhome::refreshFolderLabels()
{
    const auto& L = state_.options.Location;
    homeValue_->setText(pathToQt(L.HomeDirectory));
    homeValue_->setToolTip(pathToQt(L.HomeDirectory));
    // A folder that cannot be listed (missing, unmounted, not a folder) is
    // said to be so, rather than looking like an empty league.
    const std::string problem = L.DATDirectory.empty() ? std::string() : listingProblem(L.DATDirectory);
    const QString shown = problem.empty()
                              ? pathToQt(L.DATDirectory)
                              : pathToQt(L.DATDirectory) + " \u2014 cannot be listed: " + mixedToQt(problem);
    datValue_->setText(shown);
    datValue_->setToolTip(shown);
}

void Runhome::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show does this work; later shows, for example after minimising, skip it.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    runGuarded(platform_, [&] { firstShowWork(); });
}

void Runhome::firstShowWork()
{
    state_.editorMode = EditorMode::Old;
    recap_->firstShow();
    // The players of the scan made ahead are read once the window is up.
    QTimer::singleShot(0, this, [this] {
        if (pendingPlayers_)
            pendingPlayers_->readPlayersNow();
    });
}

bool Runhome::classicViewVisible() const
{
    return views_->currentWidget() == classic_;
}

void Runhome::chooseEngineVersion(int menuIndex)
{
    const EngineVersion& v = engineVersions()[menuIndex];
    // The setting is written as soon as the version is chosen.
    menu_.versions[static_cast<size_t>(menuIndex)]->setChecked(true);  // the group clears the others
    state_.options.Options.QLXVersion = v.code;
    writeSetting(state_.options, OptionId::QLXVersion);
}

void Runhome::toggleLoadingScreen()
{
    // The action toggles its own tick; the flag follows it.
    state_.options.Options.LoadingScreen = menu_.showLoadingScreen->isChecked();
    // Saved at once, like the engine version.
    writeSetting(state_.options, OptionId::LoadingScreen);
}

void Runhome::toggleView()
{
    // From the classic page this goes to the recap view, and from the recap view back to classic.
    const bool toRecap = classicViewVisible();
    views_->setCurrentWidget(toRecap ? static_cast<QWidget*>(recap_) : classic_);
    menu_.recapView->setChecked(toRecap);
    menu_.classicView->setChecked(!toRecap);
}

void Runhome::resetOptionsCommand(bool save)
{
    run_->resetOptionsCommand(save);
}

void Runhome::restoreSettingsCommand()
{
    // The options dialog's set goes back to what dizaze.ini holds; the folders
    // in use follow the file.
    restoreSavedForm(optionsDialog()->form(), state_.options, &teamLists_->scannedFolder());
    optionsDialog()->markInUse();
    optionsDialog()->showForm();
    optionsDialog()->binding().showRosterMessages();
    refreshFolderLabels();
}

}  // namespace runqlx
