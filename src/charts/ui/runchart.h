// Runchart: the league chart, a window beside the main window that plots the
// teams of the DAT folder from the figures of the team statistics list: a
// scatter of two figures (coloured by league, shaped by division, with the
// league averages) or the bars of one figure, teams sorted, and the same as
// a table. Hovering names a team, a click (or the arrow keys and Enter)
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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    // Commands (guarded by the window's controls; public for tests).
    void refresh();
    void saveImage();
    void setKind(ChartKind kind);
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
    // The team marked as selected, and the one the keys stepped to ("" for none).
    std::string markedTeam() const;
    std::string steppedTeam() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void take(ChartSourceTake take);
    void load(StatsTable rows);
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
    std::size_t across_ = 0;
    std::size_t up_ = 0;
    std::size_t barFigure_ = 0;
    std::optional<std::size_t> marked_;
    std::optional<std::size_t> stepped_;
    bool showingSelection_ = false;  // the table follows the selection, and tells nobody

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
