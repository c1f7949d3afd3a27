// Runchart: the league chart, a window beside the main window that plots the
// teams of the DAT folder from the figures of the team statistics list, or
// the batters or pitchers the players list lets through: a scatter of two
// figures (coloured by league, shaped by division, with the league averages)
// or the bars of one figure, sorted, and the same as a table. Hovering names
// a team (or a player and his team), a click (or the arrow keys and Enter)
// selects it in the main window's list, and the list's selection is marked
// here. What it plots and when it reads the teams again are worked out in
// charts/; the drawing is in chartseries, the picture in chartimage.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charts/chartitems.h"
#include "charts/chartload.h"
#include "charts/chartplan.h"
#include "charts/leaguefigures.h"
#include "charts/ui/chartseries.h"
#include "platform/platform.h"

class QChart;
class QChartView;
class QSortFilterProxyModel;

namespace runqlx {

class ChartCanvas;
class ChartTableModel;

// What the chart asks of the main window.
struct ChartSource {
    // The statistics list's rows while it is the list shown; nothing otherwise.
    std::function<const StatsTable*()> shownStatistics;
    // The DAT folder's statistics, scanned with the progress window.
    std::function<StatsTable()> scanStatistics;
    // The DAT folder the lists show.
    std::function<std::string()> datDirectory;
    // The home directory, made current again after a file dialog.
    std::function<std::string()> homeDirectory;
    // The file name of the row selected in the shown list ("" for none).
    std::function<std::string()> selectedTeam;
    // Selects the team's row in the shown list.
    std::function<void(const std::string& fileName)> selectTeam;
    // "Refresh List".
    std::function<void()> refreshList;
    // The players the lists' scan read, and the rows of a kind that the
    // players list lets through; asking for them has the lists' scans read
    // the players from then on.
    std::function<const PlayerStore*()> playerStore;
    std::function<std::vector<std::uint32_t>(PlayerKind kind)> players;
};

class Runchart : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 900;
    static constexpr int kDefaultHeight = 640;

    Runchart(Platform& platform, ChartSource source, QWidget* parent = nullptr);
    ~Runchart() override;

    // The user's configuration (~/.config/runqlx/runqlx.conf), where the
    // chosen figures and the window's place and size are kept; may be null.
    void rememberIn(QSettings* memory);
    // Writes the window's place and size to the memory.
    void rememberGeometry();

    // View ▸ "League Chart": the window shown and raised, where it was or
    // else beside `main` (which moves aside where the screen is too narrow
    // for both), with the teams of the DAT folder.
    void showBeside(QWidget* main);
    // The main window's lists were scanned again: the chart follows the
    // statistics list when it is shown, or a change of the DAT folder.
    void listsRescanned();
    // The main window's selection changed: its team's point is marked.
    void markSelectedTeam();
    // The players list's filters changed: the players plotted follow them.
    void playersChanged();

    // Commands (guarded by the window's controls; public for tests).
    void refresh();
    void saveImage();
    void setKind(ChartKind kind);
    // Teams, or the players of a kind.
    void setSubject(ChartSubject subject);
    void setScatterFigures(std::size_t across, std::size_t up);
    void setBarFigure(std::size_t figure);
    // A click at `pos` in the chart view: the team there is selected.
    void clickAt(QPointF pos);
    // What hovering at `pos` shows ("" where no team is).
    std::string captionAt(QPointF pos) const;
    // The keys: a step to the next team or the one before, to the first or
    // the last, and the team stepped to selected.
    void stepBy(int steps);
    void stepToEnd(bool last);
    void chooseStepped();

    ChartKind kind() const { return kind_; }
    ChartSubject subject() const { return subject_; }
    QComboBox* subjectBox() const { return subjectBox_; }
    std::size_t acrossFigure() const { return across_; }
    std::size_t upFigure() const { return up_; }
    std::size_t barFigure() const { return barFigure_; }
    QChartView* chartView() const;
    QChart* chart() const { return chart_; }
    QLabel* notShownLabel() const { return notShown_; }
    QLabel* stepLabel() const { return stepLabel_; }
    QComboBox* acrossBox() const { return acrossBox_; }
    QComboBox* upBox() const { return upBox_; }
    QComboBox* barBox() const { return barBox_; }
    QComboBox* imageSizeBox() const { return imageSize_; }
    QCheckBox* markInImageBox() const { return markInImage_; }
    QTabWidget* pages() const { return pages_; }
    QTableView* table() const { return table_; }
    // The teams drawn (one point or bar each) and their names drawn beside them.
    std::size_t plottedTeams() const { return series_->plottedTeams(); }
    std::size_t drawnNames() const { return series_->drawnNames(); }
    // Where a team's point (or the top of its bar) stands in the chart view;
    // nothing for a team not drawn.
    std::optional<QPointF> positionOf(const std::string& fileName) const;
    // The same of the item plotted `item`-th, in list order (teams or players).
    std::optional<QPointF> positionOfPlotted(std::size_t item) const;
    // The team marked as selected, and the one the keys stepped to ("" for none).
    std::string markedTeam() const;
    std::string steppedTeam() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void take(ChartSourceTake take);
    void load(StatsTable rows);
    void load(std::shared_ptr<const ChartItems> items);
    // The players of the subject's kind, as the players list lets them through.
    void loadPlayers();
    // The figures (or the kind) chosen again: the items plotted anew where
    // they depend on the figures, the series built anew for another kind.
    void figuresChanged(bool kindChanged);
    std::span<const ChartFigure> figures() const { return subjectFigures(subject_); }
    // Where the subject's choice of a figure is kept ("across", "up", "bars").
    QString figureKey(const char* which) const;
    void fillFigureBoxes();
    void rebuild();
    void replot();
    std::vector<std::size_t> figuresShown() const;
    void showControlsOfKind();
    void remember(const char* key, const QVariant& value);
    void chooseTeam(std::size_t team);
    void showMarked();
    void showStepped();
    std::optional<std::size_t> teamOfFile(const std::string& fileName) const;
    ChartListsNow listsNow() const;
    void guarded(const std::function<void()>& handler);

    Platform& platform_;
    ChartSource source_;
    QSettings* memory_ = nullptr;

    // The teams as last read, and when to read them again.
    std::unique_ptr<ChartTeams> teams_;
    ChartLoad load_;
    bool placed_ = false;
    std::string imageFolder_;  // where the last image went

    ChartKind kind_ = ChartKind::Scatter;
    ChartSubject subject_ = ChartSubject::Teams;
    // The figures chosen for each subject; across_, up_ and barFigure_ are the current one's.
    std::array<SubjectFigures, kChartSubjectCount> chosen_{};
    std::size_t across_ = 0;
    std::size_t up_ = 0;
    std::size_t barFigure_ = 0;
    std::optional<std::size_t> marked_;
    std::optional<std::size_t> stepped_;
    bool showingSelection_ = false;  // the table follows the selection, and tells nobody

    QComboBox* subjectBox_ = nullptr;
    QRadioButton* scatterButton_ = nullptr;
    QRadioButton* barsButton_ = nullptr;
    QWidget* scatterControls_ = nullptr;
    QWidget* barControls_ = nullptr;
    QComboBox* acrossBox_ = nullptr;
    QComboBox* upBox_ = nullptr;
    QComboBox* barBox_ = nullptr;
    QComboBox* imageSize_ = nullptr;
    QCheckBox* markInImage_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ChartCanvas* view_ = nullptr;
    QChart* chart_ = nullptr;
    ChartSeries* series_ = nullptr;
    QLabel* stepLabel_ = nullptr;
    QTableView* table_ = nullptr;
    ChartTableModel* tableModel_ = nullptr;
    QSortFilterProxyModel* tableOrder_ = nullptr;
    QLabel* notShown_ = nullptr;
};

}  // namespace runqlx
