// Runhome: the main window. Its start-up work (settings, DAT directory, team
// catalogue), its first-show work (recap, calendar), the menu, the two views,
// and the commands of the application frame (engine version, loading screen,
// option reset, help, about, exit).
#pragma once
#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QStackedWidget>
#include <memory>

#include "app/mainmenu.h"
#include "platform/platform.h"
#include "settings/appstate.h"
#include "teams/players.h"

namespace runqlx {

class ScanAhead;

class TeamListsPanel;
class RecapView;
class RunCommands;
class Runabout;
class HelpWindow;
class Runoptions800;
class Runoptions1024;
class Runoptions1024wizard;
class Runchart;
class Runplayers;
class Runviewlineup;
struct OptionsEnvironment;

class Runhome : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 685;
    static constexpr int kClientHeight = 436;

    // Runs the start-up work at once; `homeDirectory` is the working directory.
    Runhome(Platform& platform, const std::string& homeDirectory, QWidget* parent = nullptr);
    ~Runhome() override;

    // The program's icon, the baseball of its desktop entry, in every size shipped.
    static QIcon programIcon();

    // What the window remembers of its looks (the team lists' column widths,
    // the window's position) is the user's, not the league's: it is kept in the
    // user's configuration folder, ~/.config/runqlx/runqlx.conf (or under
    // $XDG_CONFIG_HOME), never in dizaze.ini.
    static std::unique_ptr<QSettings> openLayoutMemory();
    // Takes over the column widths that `memory` holds and writes each later
    // change of a width there; the position is written when the window closes.
    // A window never given a memory remembers nothing.
    void rememberLayoutIn(std::unique_ptr<QSettings> memory);
    QSettings* layoutMemory() const { return layoutMemory_.get(); }
    // Puts the window at its remembered position when that is on a screen,
    // otherwise in the middle of its screen.
    void placeOnScreen();

    AppState& state() { return state_; }
    MainMenu& menu() { return menu_; }
    Platform& platform() { return platform_; }
    bool classicViewVisible() const;
    QLabel* homeDirectoryLabel() const { return homeValue_; }
    QLabel* teamDirectoryLabel() const { return datValue_; }
    // "Team files changed: Refresh", beside the team folder while the
    // folder's watch has seen team files change since the lists were made.
    QWidget* teamFilesChangedNotice() const { return changedNotice_; }
    QAbstractButton* refreshChangedButton() const { return refreshChanged_; }
    TeamListsPanel* teamLists() const { return teamLists_; }
    RecapView* recapView() const { return recap_; }
    HelpWindow* helpWindow() const { return help_; }

    // Menu commands of the frame (public so that tests can drive them directly).
    void chooseEngineVersion(int menuIndex);
    void toggleLoadingScreen();
    void toggleView();
    void resetOptionsCommand(bool save);
    void restoreSettingsCommand();
    // Edit ▸ "Teams" and a double-click in a team list: the selected row's file in the editor.
    void editSelectedTeamFile();
    // Edit ▸ "Team File Directory": the DAT folder change, the lists rebuilt.
    void changeDatDirectoryCommand();
    // View ▸ "League Chart": the chart window, made at its first use.
    void leagueChartCommand();
    Runchart* leagueChart() const { return chart_; }
    // View ▸ "Players": the players list, made at its first use. From then
    // on every scan of the lists reads the players, as the statistics list's
    // scans always do (from the same read of each file).
    void playersCommand();
    Runplayers* playersWindow() const { return playersWindow_; }
    const PlayerStore& players()
    {
        settlePlayers();
        return players_;
    }
    // View ▸ "Ballpark Pictures": the open dialog, then the picture viewer.
    void ballparkPictures();
    // The picture viewer, made on first use and kept.
    Runviewlineup* pictureViewer();
    Runoptions800* directoriesWindow() const { return directories_; }
    // The options dialog and the wizard, built when first asked for.
    Runoptions1024* optionsDialog();
    Runoptions1024wizard* optionsWizard();
    RunCommands* runCommands() const { return run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildViews();
    void startupWork();
    void firstShowWork();
    void applyVersionTicks();
    void refreshFolderLabels();
    void refreshLaunchEntries();
    void connectFrameCommands();
    // What the options dialog and the wizard need of the main window.
    OptionsEnvironment optionsEnvironment();
    // At the start of each scan of the lists: the store emptied, and given
    // to the scan when the players are wanted.
    PlayerSink* playerSinkForScan();
    // The players read so far, and those a scan made ahead is reading, let go of.
    void forgetPlayers();
    // The players a scan made ahead is still reading become the store's, once read.
    void settlePlayers();
    // The chart window, made when first needed.
    Runchart* chartWindow();

    Platform& platform_;
    AppState state_;
    MainMenu menu_;
    QStackedWidget* views_ = nullptr;
    QWidget* classic_ = nullptr;
    QLabel* homeValue_ = nullptr;
    QLabel* datValue_ = nullptr;
    QWidget* changedNotice_ = nullptr;
    QAbstractButton* refreshChanged_ = nullptr;
    TeamListsPanel* teamLists_ = nullptr;
    RecapView* recap_ = nullptr;
    RunCommands* run_ = nullptr;
    Runabout* about_ = nullptr;
    HelpWindow* help_ = nullptr;
    Runoptions800* directories_ = nullptr;
    Runoptions1024* options_ = nullptr;
    Runoptions1024wizard* wizard_ = nullptr;
    Runchart* chart_ = nullptr;
    Runviewlineup* viewer_ = nullptr;
    // The players of the last scan that read them, and of the files a
    // refresh of the changed files reads again.
    PlayerStore players_;
    PlayerStore refreshedPlayers_;
    bool playersWanted_ = false;
    // The scan made ahead whose players are still to be taken into players_.
    std::shared_ptr<ScanAhead> pendingPlayers_;
    Runplayers* playersWindow_ = nullptr;
    std::unique_ptr<QSettings> layoutMemory_;
    bool shownOnce_ = false;
};

}  // namespace runqlx
