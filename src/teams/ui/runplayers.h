// Runplayers: the players list, a window of its own beside the main window.
// Every player of the league that the last scan read, batters or pitchers,
// sortable by any column, filtered by a minimum of at bats or innings, by
// league, division and team; a find by name, the count of rows shown, and
// "Export List…". A double-click selects the player's team in the main
// window's list. The rows and their rules are teams/players.h and
// teams/playerlist.h; this window binds them to a table view.
#pragma once
#include <QAbstractTableModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "teams/playerlist.h"
#include "teams/players.h"

namespace runqlx {

// The rows the list shows, as a read-only table; cells are formed as they are shown.
class PlayersModel : public QAbstractTableModel {
public:
    explicit PlayersModel(const PlayerList& list, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Around every change of the list: the views forget its rows, then see the new ones.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }
    // The store's row shown at `row`.
    std::uint32_t storeRow(int row) const { return list_.shown()[static_cast<std::size_t>(row)]; }
    // A cell's text as the list shows it (its bytes).
    std::string cellText(int row, int column) const;

private:
    const PlayerList& list_;
};

// What the window asks of the main window.
struct PlayersSource {
    // "Refresh List": the lists scanned again, the players with them.
    std::function<void()> refreshList;
    // Selects the team's row in the main window's list.
    std::function<void(const std::string& fileName)> selectTeam;
    // The home directory, made current again after a file dialog.
    std::function<std::string()> homeDirectory;
    // The League Chart, plotting the players of a kind.
    std::function<void(PlayerKind kind)> showOnChart;
};

class Runplayers : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1180;
    static constexpr int kDefaultHeight = 640;

    Runplayers(Platform& platform, const PlayerStore& store, PlayersSource source, QWidget* parent = nullptr);

    // The user's configuration (~/.config/runqlx/runqlx.conf), where the
    // choices and the window's place and size are kept; may be null.
    void rememberIn(QSettings* memory);
    void rememberGeometry();

    // View ▸ "Players": shown and raised, where it was or else over `main`.
    void showOver(QWidget* main);
    // The store is about to be emptied by a scan, and was filled again after it.
    void storeCleared();
    void storeChanged();

    // Commands (guarded by the window's controls; public for tests).
    void setKind(PlayerKind kind);
    void setMinimum(int minimum);
    void setLeague(int choice);    // 0: every league, then the leagues in text order
    void setDivision(int choice);  // 0: every division
    void setTeam(int choice);      // 0: every team, then the teams by code
    void headerClicked(int column);
    // Selects the next row whose player's name holds the find's text.
    void findNext();
    // Selects the team of the row in the main window's list.
    void rowActivated(int row);
    void exportList();

    // The rows a kind shows with the filters as they stand (in the scan's order).
    std::vector<std::uint32_t> passing(PlayerKind kind) const { return list_.passing(kind); }
    const PlayerList& list() const { return list_; }

    QTableView* view() const { return view_; }
    PlayersModel* model() const { return model_; }
    QRadioButton* battersButton() const { return batters_; }
    QRadioButton* pitchersButton() const { return pitchers_; }
    QSpinBox* minimumBox() const { return minimum_; }
    QLabel* minimumLabel() const { return minimumLabel_; }
    QComboBox* leagueBox() const { return league_; }
    QComboBox* divisionBox() const { return division_; }
    QComboBox* teamBox() const { return team_; }
    QLineEdit* findEdit() const { return find_; }
    QLabel* countLabel() const { return count_; }
    QLabel* noteLabel() const { return note_; }

signals:
    // The rows shown changed: another kind, filter or order.
    void listChanged();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    // Applies a change of the list, keeping the selected player selected where he is still shown.
    void changeList(const std::function<void()>& change);
    void fillChoices();
    void showFilterControls();
    void showCount();
    void showSortIndicator();
    // A change of the list's rows, the views told before and after.
    void resetModel(const std::function<void()>& change);
    // The columns' widths of the kind shown, again after the views forgot them.
    void applyColumnWidths();
    void rememberChoices();
    void guarded(const std::function<void()>& handler);

    Platform& platform_;
    const PlayerStore& store_;
    PlayersSource source_;
    QSettings* memory_ = nullptr;
    PlayerList list_;
    std::vector<std::string> leagues_, divisions_;
    std::vector<std::uint32_t> teams_;
    bool placed_ = false;
    std::string exportFolder_;
    // Each kind's column widths: their own, or as the user set them.
    std::vector<int> batterWidths_, pitcherWidths_;
    bool applyingWidths_ = false;

    QRadioButton* batters_ = nullptr;
    QRadioButton* pitchers_ = nullptr;
    QLabel* minimumLabel_ = nullptr;
    QSpinBox* minimum_ = nullptr;
    QComboBox* league_ = nullptr;
    QComboBox* division_ = nullptr;
    QComboBox* team_ = nullptr;
    QLineEdit* find_ = nullptr;
    QTableView* view_ = nullptr;
    PlayersModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace runqlx
