// The classic view's team lists: the file-information list, the statistics
// list, "# of Teams", "Find Team", the selection labels, "Refresh List" and
// "Select None".
#pragma once
#include <QAbstractTableModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/qtfolderwatcher.h"
#include "settings/appstate.h"
#include "teams/catalogue.h"
#include "teams/folderchanges.h"
#include "teams/rowtable.h"
#include "teams/scanahead.h"
#include "teams/teamlistrules.h"

namespace runqlx {

// The rows of one list as a read-only table; cells are shown as they are held.
// A scan adds its rows as they are made and shows them in batches: the views
// see the rows added up to the last batch.
class CatalogueModel : public QAbstractTableModel {
public:
    explicit CatalogueModel(TeamListKind kind, QObject* parent = nullptr);

    TeamListKind kind() const { return kind_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::string_view cell(std::size_t row, int column) const;
    std::string_view fileName(std::size_t row) const { return cell(row, 0); }
    // The rows the views see.
    std::size_t rows() const { return shown_; }
    // The statistics rows as they stand (empty in the team list's model).
    const RowTable<kStatsListColumnCount>& statsRows() const { return statsRows_; }

    // Empties the list for a scan.
    void clearRows();
    // The rows of a refresh, in order (teams/folderchanges.h): each kept row
    // found among the rows shown by the name of its file in `before`, each
    // other one taken from `read`. False, with nothing changed, when a kept
    // row is not among those shown.
    bool refreshRows(const std::vector<RowSource>& sources, const ScannedFolder& before, const CompactRows& read);
    // A row of the model's kind, held until the next showAddedRows.
    void addRow(const TeamListRow& row) { teamRows_.add(row); }
    void addRow(const StatsRow& row) { statsRows_.add(row); }
    // Shows the views every row added since the last batch, as one batch.
    void showAddedRows();
    // Sorts by the list's comparison rule; selected rows move with their data.
    void sortRows(SortState state);

private:
    TeamListKind kind_;
    // Kept compactly: a list of thousands of teams is mostly its rows.
    RowTable<kTeamListColumnCount> teamRows_;
    RowTable<kStatsListColumnCount> statsRows_;
    std::size_t shown_ = 0;
};

class CellWidths;

class TeamListsPanel : public QWidget {
    Q_OBJECT
public:
    TeamListsPanel(AppState& state, Platform& platform, QWidget* parent = nullptr);
    ~TeamListsPanel() override;

    // Applies the list style and grid read at start-up.
    void applyViewState();
    // Scans the DAT directory into the visible list; sorts it afterwards when asked.
    void rescan(bool sortAfter);
    // A scan started before this window, with the folder's watch started
    // before it: the next rescan takes it over when it is the scan that
    // rescan would make (the same folder, list and settings), and drops it otherwise.
    void scanAheadWith(std::shared_ptr<ScanAhead> scan, FolderWatch watch);
    // "Refresh" of "Team files changed": the visible list as "Refresh List"
    // makes it, the same rows in the same order, with only the files the
    // folder's watch saw change since the last scan read again (the whole
    // folder when the watch cannot tell).
    void refreshChangedFiles();

    // Commands, each guarded by its caller (public so that the main window's
    // menu and tests can drive them).
    void switchListStyle();
    void toggleGridLines();
    void headerClicked(TeamListKind kind, int column);
    void rowClicked(TeamListKind kind, int row);
    void findTextChanged(const QString& text);
    void selectNone();
    // File ▸ "Export List…": the shown list, in its order and with its
    // columns, written as CSV over a file chosen in the save dialog.
    void exportList();

    // For the league chart: the statistics list's rows while it is the list
    // shown (nothing while the team list is); a scan of the statistics of the
    // DAT folder with the progress window, whatever list is shown, that tells
    // no file's error (the chart counts the teams it leaves out); selecting
    // the shown list's row of a file, as a click does but exactly that row,
    // scrolled into view (false when the list has no such row).
    const RowTable<kStatsListColumnCount>* shownStatistics() const;
    RowTable<kStatsListColumnCount> scanStatistics();
    bool selectTeam(const std::string& fileName);

    // Where the lists' scans hand the players of the files they read
    // (teams/players.h). Each answers nothing when they are not wanted.
    struct PlayerReading {
        // A scan of the whole folder begins.
        std::function<PlayerSink*()> scan;
        // A refresh of the files that changed begins: the players of the files read again...
        std::function<PlayerSink*()> refresh;
        // ...and it ended: those files, and every file of the folder as now listed, in order.
        std::function<void(const std::vector<std::string>& reread, const std::vector<std::string>& folder)> refreshed;
        // A scan started ahead fills the lists: true when the players it
        // reads (ScanAhead::readsPlayers) are those `scan` would have asked
        // for, which are then to be taken from it; false leaves it unused.
        std::function<bool(const std::shared_ptr<ScanAhead>&)> scanAhead;
    };
    void readPlayersWith(PlayerReading reading) { playerReading_ = std::move(reading); }

    // The file name of the shown list's selected row; empty when no row is selected.
    std::string selectedFileName() const;
    // What the last scan saw of the DAT folder, and whether the folder's
    // watch has seen it stay so since (ScannedFolder::watchedUnchanged, as of
    // this call).
    const ScannedFolder& scannedFolder();
    // The folder's watch of the DAT folder (it watches from the first scan
    // on, unless the folder cannot be watched).
    FolderWatcher* folderWatcher() const { return watcher_; }

    QTableView* teamView() const { return teamView_; }
    QTableView* statsView() const { return statsView_; }
    QTableView* visibleView() const;
    CatalogueModel* teamModel() const { return teamModel_; }
    CatalogueModel* statsModel() const { return statsModel_; }
    QLabel* teamCountLabel() const { return teamCount_; }
    QLineEdit* findEdit() const { return find_; }
    QLabel* currentLabel() const { return current_; }
    QLabel* previousLabel() const { return previous_; }
    QLabel* nextLabel() const { return next_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* selectNoneButton() const { return selectNone_; }

    // How long a scan with the loading screen runs before its progress
    // window shows (about a quarter of a second: a shorter scan is over
    // before a person could read it).
    static constexpr std::chrono::milliseconds kProgressWindowDelay{250};
    void setProgressWindowDelay(std::chrono::milliseconds delay) { progressWindowDelay_ = delay; }

    // The widths of the view's columns are the user's (set by hand, or
    // remembered from an earlier session): scans no longer fit them to their contents.
    void keepColumnWidths(QTableView* view);

signals:
    // The user changed a column's width in `view` (not a fit after a scan).
    void columnsResizedByUser(QTableView* view);
    // The list style or the grid lines changed (the menu's ticks follow them).
    void viewStateChanged();
    // A detailed scan error asks the window to show its folder labels again.
    void folderLabelsNeedRefresh();
    // A row of either list was double-clicked: its team file is to be opened
    // (selectedFileName names it).
    void teamFileRequested();
    // The shown list's selection changed (selectedFileName names the row).
    void selectionChanged();
    // A scan has filled the lists again.
    void listsRescanned();
    // The folder's watch saw team files added, removed or written since the
    // last scan (told once a scan).
    void teamFilesChanged();

private:
    QTableView* makeView(CatalogueModel* model);
    QTableView* viewOf(TeamListKind kind) const;
    CatalogueModel* modelOf(TeamListKind kind) const;
    // Sorts a list by its rule and shows the sorted column in its header.
    void sortList(TeamListKind kind, SortState state);
    // The header's arrow as the list's rows stand: on the sorted column, or none.
    void showSortIndicator(TeamListKind kind);
    void showListOfStyle();
    CatalogueModel* visibleModel() const;
    void showLabels(const SelectionLabels& labels);
    // No row is selected any more: the labels and "Find Team" are emptied.
    void forgetSelection();
    // Widens each column of the view to its contents (never below its own
    // width), unless the user has set the widths.
    void fitColumnsToContents(QTableView* view);
    ScanSettings scanSettings() const;
    void guarded(const std::function<void()>& handler);
    // The rows a running scan has made so far, shown, and its team count
    // (as of its last file; -1 before the first, which leaves the count shown).
    void showScannedSoFar(int teamCount);
    // What follows a scan or a refresh: the columns fitted, the sort, the
    // team selected before (`kept`) selected again.
    void finishScan(const std::string& kept, bool sortAfter);
    // Watches the DAT folder from the scan that starts now on, or from the
    // start of a scan made ahead with `earlier` watching since.
    void watchFromNow(const std::string& datDirectory, FolderWatch* earlier = nullptr);
    // The scan made ahead, when it is the one `s` asks for and its players are wanted as it reads them.
    std::shared_ptr<ScanAhead> takeScanAhead(const ScanSettings& s);
    // Takes in what the folder's watch saw and tells of changed team files.
    void noteFolderEvents();

    AppState& state_;
    Platform& platform_;
    bool scanning_ = false;
    bool fittingColumns_ = false;
    std::vector<QTableView*> userSizedViews_;
    std::unique_ptr<CellWidths> cellWidths_;
    std::chrono::milliseconds progressWindowDelay_ = kProgressWindowDelay;

    QStackedWidget* lists_ = nullptr;
    CatalogueModel* teamModel_ = nullptr;
    CatalogueModel* statsModel_ = nullptr;
    QTableView* teamView_ = nullptr;
    QTableView* statsView_ = nullptr;
    QLabel* teamCount_ = nullptr;
    QLineEdit* find_ = nullptr;
    QLabel* current_ = nullptr;
    QLabel* previous_ = nullptr;
    QLabel* next_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* selectNone_ = nullptr;
    SelectionLabels labels_;
    std::string exportFolder_;  // where the last export went
    // How each list's rows were last sorted; nothing while they stand as scanned.
    std::optional<SortState> teamSort_;
    std::optional<SortState> statsSort_;
    // The DAT folder of the rows shown, with the files the last scan read there.
    ScannedFolder scanned_;
    PlayerReading playerReading_;
    std::int32_t scannedStyle_ = -1;  // the list it was read for
    // The watch of the DAT folder, and what it saw since the last scan.
    FolderWatcher* watcher_ = nullptr;
    FolderChanges changes_;
    bool watchedSinceScan_ = false;  // the watch ran from the start of the last scan
    bool everyFileWatched_ = false;  // and sees every change of its files
    bool toldChanged_ = false;
    // A scan started ahead of the window, and the watch started before it.
    std::shared_ptr<ScanAhead> ahead_;
    FolderWatch aheadWatch_;
};

}  // namespace runqlx
