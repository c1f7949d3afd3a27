/*
 * Runs the league chart window: a chart page and a table page over the same items, with controls
 * for subject, kind and figures. Data comes from source_ as a statistics list or players, is
 * wrapped in a ChartTeams by load(), is built into series by rebuild(), and is plotted and put
 * into the table by replot(), which then shows the stepped and marked teams. The window owns
 * teams_, and both series_ and tableModel_ hold a pointer to it, so a new ChartTeams must be in
 * place before they are pointed at it, and both must let go before it is destroyed. Settings are
 * written only once rememberIn has been given a QSettings.
 */
#include "charts/ui/runchart.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QChart>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLegend>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

#include "charts/ui/chartcanvas.h"
#include "charts/ui/chartimage.h"
#include "charts/ui/charttable.h"
#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "platform/guard.h"
#include "platform/qtaccessible.h"
#include "platform/qtscreens.h"
#include "platform/qttext.h"
#include "platform/windowfit.h"

namespace runqlx {

namespace {

// The user's configuration: ~/.config/runqlx/runqlx.conf, beside the main window's.
const char* const kKindKey = "LeagueChart/kind";
const char* const kSubjectKey = "LeagueChart/plot";
// Stored as the window multiple, 1 to 3: the combo index plus one.
const char* const kImageSizeKey = "LeagueChart/imageSize";
const char* const kMarkInImageKey = "LeagueChart/markSelectionInImage";
const char* const kGeometryKey = "LeagueChart/geometry";

const char* const kTitle = "League Chart";
const char* const kStepHint = "The arrow keys step through the teams, Enter selects one.";

// Hovering and clicking both find a team within this many pixels of the pointer.
constexpr double kHoverRadius = 6;
// Beside the main window: this far from it, and narrowed to fit there down to this width.
constexpr int kGap = 8;
constexpr int kNarrowest = 520;

// The caption of a team on one line: its lines joined.
QString oneLine(const std::string& caption)
{
    // For example, "Team A\nWins 5" becomes "Team A;  Wins 5" for the step label and the
    // accessible description.
    return mixedToQt(caption).replace('\n', QStringLiteral(";  "));
}

}  // namespace

Runchart::Runchart(Platform& platform, ChartSource source, QWidget* parent)
    : QMainWindow(parent), platform_(platform), source_(std::move(source))
{
    setWindowTitle(kTitle);
    // Each subject starts with its default figures until rememberIn reads stored ones.
    for (std::size_t s = 0; s < kChartSubjectCount; ++s)
        chosen_[s] = defaultSubjectFigures(static_cast<ChartSubject>(s));
    // The current figures start as the first subject's choice.
    across_ = chosen_[0].across;
    up_ = chosen_[0].up;
    barFigure_ = chosen_[0].bars;
    buildControls();
    resize(kDefaultWidth, kDefaultHeight);
}

Runchart::~Runchart()
{
    // The table and the drawing read the teams, which go before the windows
    // that show them: they let go of them first.
    tableModel_->show(nullptr, {});
    series_->forgetTeams();
}

void Runchart::guarded(const std::function<void()>& handler)
{
    // Every handler started by the user runs through runGuarded with the platform.
    runGuarded(platform_, handler);
}

QChartView* Runchart::chartView() const
{
    return view_;
}

void Runchart::buildControls()
{
    auto* body = new QWidget(this);
    setCentralWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* bar = new QHBoxLayout();
    // Every control has a key of its own (Alt and the underlined letter).
    subjectBox_ = new QComboBox(body);
    subjectBox_->setObjectName("plot");
    for (std::size_t s = 0; s < kChartSubjectCount; ++s)
        subjectBox_->addItem(QString::fromLatin1(chartSubjectCaption(static_cast<ChartSubject>(s))));
    // The buddy gives Alt+P to the subject box.
    auto* plotLabel = new QLabel("&Plot:", body);
    plotLabel->setBuddy(subjectBox_);
    bar->addWidget(plotLabel);
    bar->addWidget(subjectBox_);
    bar->addSpacing(12);
    scatterButton_ = new QRadioButton("&Scatter", body);
    barsButton_ = new QRadioButton("&Bars", body);
    // Only a starting state: showControlsOfKind later sets both buttons from kind_.
    scatterButton_->setChecked(true);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(scatterButton_);
    kinds->addButton(barsButton_);
    bar->addWidget(scatterButton_);
    bar->addWidget(barsButton_);
    bar->addSpacing(12);

    // A figure's list with the label that names it (for a screen reader too).
    auto figureBox = [](const char* name, const char* caption, QWidget* parent, QHBoxLayout* row) {
        auto* box = new QComboBox(parent);
        box->setObjectName(name);
        // The list opens with room for kChartFigureCount entries.
        box->setMaxVisibleItems(static_cast<int>(kChartFigureCount));
        auto* label = new QLabel(caption, parent);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        return box;
    };
    scatterControls_ = new QWidget(body);
    auto* scatterRow = new QHBoxLayout(scatterControls_);
    scatterRow->setContentsMargins(0, 0, 0, 0);
    acrossBox_ = figureBox("across", "Acr&oss:", scatterControls_, scatterRow);
    scatterRow->addSpacing(8);
    upBox_ = figureBox("up", "&Up:", scatterControls_, scatterRow);
    bar->addWidget(scatterControls_);
    barControls_ = new QWidget(body);
    auto* barRow = new QHBoxLayout(barControls_);
    barRow->setContentsMargins(0, 0, 0, 0);
    barBox_ = figureBox("bars", "&Figure:", barControls_, barRow);
    bar->addWidget(barControls_);
    bar->addStretch(1);
    layout->addLayout(bar);
    // Fills all three boxes, so it must come after barBox_ is made.
    fillFigureBoxes();

    // The chart, and the same teams as a table.
    pages_ = new QTabWidget(body);
    setSpokenName(pages_, "Chart and table");
    auto* chartPage = new QWidget(pages_);
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chart_ = new QChart();
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignRight);
    // series_ draws onto chart_, which must exist first.
    series_ = new ChartSeries(chart_, this);
    view_ = new ChartCanvas(chart_, chartPage);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMouseTracking(true);
    setSpokenName(view_, "League chart");
    view_->setAccessibleDescription(kStepHint);
    // The viewport gets a name of its own only when it can take focus.
    if (view_->viewport()->focusPolicy() != Qt::NoFocus)
        setSpokenName(view_->viewport(), "League chart drawing");
    chartLayout->addWidget(view_, 1);
    stepLabel_ = new QLabel(chartPage);
    stepLabel_->setObjectName("steppedTeam");
    stepLabel_->setTextFormat(Qt::PlainText);
    stepLabel_->setText(kStepHint);
    chartLayout->addWidget(stepLabel_);
    pages_->addTab(chartPage, "&Chart");

    tableModel_ = new ChartTableModel(this);
    tableOrder_ = new QSortFilterProxyModel(this);
    tableOrder_->setSourceModel(tableModel_);
    // The proxy sorts by kSortRole, so figure columns compare as numbers.
    tableOrder_->setSortRole(ChartTableModel::kSortRole);
    table_ = new QTableView(pages_);
    table_->setObjectName("chartTable");
    setSpokenName(table_, "Teams on the chart");
    table_->setModel(tableOrder_);
    table_->setSortingEnabled(true);
    // Column -1 leaves rows in the model's order, the plotted order, until a header is clicked.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    pages_->addTab(table_, "&Table");
    layout->addWidget(pages_, 1);

    auto* foot = new QHBoxLayout();
    notShown_ = new QLabel(body);
    notShown_->setObjectName("notShown");
    foot->addWidget(notShown_);
    foot->addStretch(1);
    auto* refresh = new QPushButton("&Refresh", body);
    refresh->setObjectName("refresh");
    foot->addWidget(refresh);
    foot->addSpacing(12);
    auto* sizeLabel = new QLabel("Image si&ze:", body);
    foot->addWidget(sizeLabel);
    imageSize_ = new QComboBox(body);
    imageSize_->setObjectName("imageSize");
    imageSize_->addItems({"Window", QString::fromUtf8("2 × window"), QString::fromUtf8("3 × window")});
    sizeLabel->setBuddy(imageSize_);
    foot->addWidget(imageSize_);
    markInImage_ = new QCheckBox("&Mark Selection in Image", body);
    markInImage_->setObjectName("markInImage");
    foot->addWidget(markInImage_);
    auto* save = new QPushButton(QString::fromUtf8("Save &Image…"), body);
    save->setObjectName("saveImage");
    foot->addWidget(save);
    layout->addLayout(foot);
    // Brings the buttons, subject box and figure boxes in line with the current state before any
    // settings are read.
    showControlsOfKind();

    // Escape and Ctrl+W close the window, as they close a document's.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    // Shows the caption of the team under the pointer as a tooltip, or hides the tooltip when
    // there is none.
    view_->hovered = [this](QPoint at) {
        guarded([this, at] {
            const std::string caption = captionAt(at);
            if (caption.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(view_->mapToGlobal(at), mixedToQt(caption), view_);
        });
    };
    view_->clicked = [this](QPoint at) { guarded([this, at] { clickAt(at); }); };
    view_->stepped = [this](int steps) { guarded([this, steps] { stepBy(steps); }); };
    view_->steppedToEnd = [this](bool last) { guarded([this, last] { stepToEnd(last); }); };
    view_->chosen = [this] { guarded([this] { chooseStepped(); }); };
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // showingSelection_ is set while showMarked moves the current row. Without this
                // check, that move would call chooseTeam and select the team in the source again.
                if (showingSelection_ || !current.isValid() || !teams_)
                    return;
                // The view's row is mapped through the sorting proxy to the model row, and from
                // there to the team.
                const std::size_t team = tableModel_->teamOfRow(tableOrder_->mapToSource(current).row());
                guarded([this, team] { chooseTeam(team); });
            });
    connect(subjectBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setSubject(static_cast<ChartSubject>(i)); }); });
    // Only Scatter's toggle is connected: the group is exclusive, so checking Bars unchecks
    // Scatter, giving one signal for each change of kind.
    connect(scatterButton_, &QRadioButton::toggled, this,
            [this](bool on) { guarded([this, on] { setKind(on ? ChartKind::Scatter : ChartKind::Bars); }); });
    connect(acrossBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setScatterFigures(static_cast<std::size_t>(i), up_); }); });
    connect(upBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setScatterFigures(across_, static_cast<std::size_t>(i)); }); });
    connect(barBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setBarFigure(static_cast<std::size_t>(i)); }); });
    // Index 0, "Window", is stored as 1.
    connect(imageSize_, &QComboBox::activated, this, [this](int i) { remember(kImageSizeKey, i + 1); });
    connect(markInImage_, &QCheckBox::toggled, this, [this](bool on) { remember(kMarkInImageKey, on); });
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { this->refresh(); }); });
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { saveImage(); }); });
}

void Runchart::fillFigureBoxes()
{
    // Blocking keeps the clear and refill from emitting index changes.
    for (QComboBox* box : {acrossBox_, upBox_, barBox_}) {
        const QSignalBlocker block(box);
        box->clear();
        for (const ChartFigure& f : figures())
            box->addItem(QString::fromLatin1(f.label));
    }
}

QString Runchart::figureKey(const char* which) const
{
    // The key depends on subject_, so each subject stores its own figures.
    return QString::fromStdString(subjectFigureSetting(subject_, which));
}

void Runchart::showControlsOfKind()
{
    // Without the blockers, setChecked would emit toggled, and setKind would run again from inside
    // itself.
    const QSignalBlocker blockScatter(scatterButton_);
    const QSignalBlocker blockBars(barsButton_);
    scatterButton_->setChecked(kind_ == ChartKind::Scatter);
    barsButton_->setChecked(kind_ == ChartKind::Bars);
    subjectBox_->setCurrentIndex(static_cast<int>(subject_));
    scatterControls_->setVisible(kind_ == ChartKind::Scatter);
    barControls_->setVisible(kind_ == ChartKind::Bars);
    acrossBox_->setCurrentIndex(static_cast<int>(across_));
    upBox_->setCurrentIndex(static_cast<int>(up_));
    barBox_->setCurrentIndex(static_cast<int>(barFigure_));
}

void Runchart::remember(const char* key, const QVariant& value)
{
    // Before rememberIn has given a QSettings, nothing is stored.
    if (memory_)
        memory_->setValue(key, value);
}

void Runchart::rememberIn(QSettings* memory)
{
    memory_ = memory;
    if (!memory_)
        return;
    // Each subject's figures, then the subject shown.
    const ChartSubject shown = subject_;
    // subject_ is switched for each subject because figureKey reads it. It is set again afterwards
    // from the stored subject, or falls back to the one shown.
    for (std::size_t i = 0; i < kChartSubjectCount; ++i) {
        subject_ = static_cast<ChartSubject>(i);
        auto figure = [this](const char* which, std::size_t fallback) {
            // A missing or unknown key keeps the fallback.
            const auto found = subjectFigureByKey(subject_, memory_->value(figureKey(which)).toString().toStdString());
            return found ? *found : fallback;
        };
        SubjectFigures& c = chosen_[i];
        c = {figure("across", c.across), figure("up", c.up), figure("bars", c.bars)};
    }
    subject_ = chartSubjectByKey(memory_->value(kSubjectKey).toString().toStdString()).value_or(shown);
    const SubjectFigures& c = chosen_[static_cast<std::size_t>(subject_)];
    across_ = c.across;
    up_ = c.up;
    barFigure_ = c.bars;
    fillFigureBoxes();
    // Any stored value but "bars" gives a scatter.
    kind_ = memory_->value(kKindKey).toString() == "bars" ? ChartKind::Bars : ChartKind::Scatter;
    const int size = memory_->value(kImageSizeKey, 1).toInt();
    // For example, a stored 3 gives index 2, "3 × window"; a stored 0 or 5 gives index 0.
    imageSize_->setCurrentIndex(size >= 1 && size <= imageSize_->count() ? size - 1 : 0);
    // Stops toggled from writing back the value just read.
    const QSignalBlocker block(markInImage_);
    markInImage_->setChecked(memory_->value(kMarkInImageKey, false).toBool());
    showControlsOfKind();
}

void Runchart::rememberGeometry()
{
    // Geometry is stored only once the window has been placed, so hiding it earlier does not
    // overwrite what was remembered.
    if (placed_)
        remember(kGeometryKey, saveGeometry());
}

void Runchart::hideEvent(QHideEvent* event)
{
    rememberGeometry();
    QMainWindow::hideEvent(event);
}

void Runchart::showBeside(QWidget* main)
{
    // The players plotted cost little to take again, and follow the players
    // list's filters, which may have changed while the window was hidden.
    if (subject_ != ChartSubject::Teams)
        loadPlayers();
    else
        take(load_.whenShown(listsNow()));
    // With nothing loaded the window is not shown.
    if (!load_.hasTeams())
        return;
    // Placement happens on the first show only; later shows keep the window where the user left
    // it.
    if (!placed_) {
        placed_ = true;
        const QByteArray remembered = memory_ ? memory_->value(kGeometryKey).toByteArray() : QByteArray();
        // It is placed beside the main window when there is no stored geometry, when restoring
        // fails, or when the restored frame is not usable.
        if (remembered.isEmpty() || !restoreGeometry(remembered) || !rememberedFrameUsable(frameGeometry())) {
            const QScreen* screen = main->screen();
            const QRect m = main->frameGeometry();
            // Without a screen, the area is taken as this window's size at the main window's
            // corner.
            const QRect s = screen ? screen->availableGeometry() : QRect(m.topLeft(), size());
            const QSize frame = frameExtent(*this);
            // Sizes are passed with the frame included; the narrowest allowed is the larger of
            // kNarrowest and the layout's hint. The frame is subtracted again when resizing.
            const SideBySide at =
                besideMainWindow(screenRect(m), {width() + frame.width(), height() + frame.height()}, screenRect(s),
                                 kGap, std::max(kNarrowest, minimumSizeHint().width()) + frame.width());
            // The main window makes room where the screen lets programs place windows.
            if (at.main.x != m.x() && windowPositionsWork())
                main->move(at.main.x, at.main.y);
            resize(at.window.width - frame.width(), at.window.height - frame.height());
            move(at.window.x, at.window.y);
        }
    }
    show();
    raise();
    activateWindow();
}

ChartListsNow Runchart::listsNow() const
{
    // Whether a statistics list is shown now, together with the dat directory.
    return {source_.shownStatistics() != nullptr, source_.datDirectory()};
}

void Runchart::take(ChartSourceTake take)
{
    // While players are the subject, any take reloads the players instead of statistics.
    if (take != ChartSourceTake::Nothing && subject_ != ChartSubject::Teams) {
        loadPlayers();
        return;
    }
    // If the shown list has gone by now, nothing is loaded.
    if (take == ChartSourceTake::ShownList) {
        if (const StatsTable* shown = source_.shownStatistics())
            load(*shown);
    } else if (take == ChartSourceTake::Scan) {
        load(source_.scanStatistics());
    }
}

void Runchart::listsRescanned()
{
    // load_ decides from the lists and the window's visibility whether anything is taken.
    take(load_.whenListsRescanned(listsNow(), isVisible()));
}

void Runchart::refresh()
{
    load_.refreshStarted();
    // The ScopeExit also ends the refresh if refreshList throws.
    const ScopeExit done([this] { load_.refreshEnded(); });
    source_.refreshList();
    load_.refreshEnded();
    take(load_.whenRefreshed(listsNow()));
}

void Runchart::load(StatsTable rows)
{
    load(teamItems(std::move(rows)));
}

void Runchart::loadPlayers()
{
    const PlayerKind kind = *subjectPlayers(subject_);
    // Without a player store, the chart keeps what it shows.
    const PlayerStore* store = source_.playerStore ? source_.playerStore() : nullptr;
    if (!store)
        return;
    std::vector<std::uint32_t> rows = source_.players ? source_.players(kind) : std::vector<std::uint32_t>();
    load(playerItems(*store, kind, std::move(rows)));
    // This comes after load, because load sets the not-shown text, and this message replaces it.
    if (!store->filled()) {
        notShown_->setText("The players are read with the team lists: Refresh reads them now.");
        notShown_->setVisible(true);
    }
}

void Runchart::playersChanged()
{
    // Players are reloaded only when teams are loaded, players are the subject and the window is
    // visible.
    if (load_.hasTeams() && subject_ != ChartSubject::Teams && isVisible())
        loadPlayers();
}

void Runchart::load(std::shared_ptr<const ChartItems> items)
{
    // The items shown until now stay until the drawing and the table have let go of them.
    std::unique_ptr<ChartTeams> shown =
        std::exchange(teams_, std::make_unique<ChartTeams>(std::move(items), figuresShown()));
    // Stepped indices belong to the old items, so they are cleared.
    stepped_.reset();
    load_.loaded(source_.datDirectory());
    notShown_->setText(mixedToQt(teams_->notShown()));
    // The note shows only when some items lacked figures.
    notShown_->setVisible(teams_->teams.withoutFigures > 0);
    rebuild();
}

std::vector<std::size_t> Runchart::figuresShown() const
{
    // A scatter gives two figures, across then up; bars give one.
    return kind_ == ChartKind::Scatter ? std::vector<std::size_t>{across_, up_} : std::vector<std::size_t>{barFigure_};
}

void Runchart::rebuild()
{
    if (!teams_)
        return;
    series_->build(kind_, *teams_);
    // Marked indices belong to the old series. markSelectedTeam works the mark out again from the
    // source's selection.
    marked_.reset();
    replot();
    markSelectedTeam();
}

void Runchart::replot()
{
    if (!teams_)
        return;
    series_->plot(figuresShown());
    // The table's columns are the figures plotted, in the same order.
    tableModel_->show(teams_.get(), figuresShown());
    showStepped();
    showMarked();
}

std::optional<std::size_t> Runchart::teamOfFile(const std::string& fileName) const
{
    // A team has many players: none of them stands for it.
    if (fileName.empty() || !teams_ || teams_->subject() != ChartSubject::Teams)
        return std::nullopt;
    for (std::size_t t = 0; t < teams_->size(); ++t)
        if (teams_->fileName(t) == fileName)
            return t;
    return std::nullopt;
}

void Runchart::markSelectedTeam()
{
    if (!teams_)
        return;
    // The source's selected file name becomes a plotted index, or none if it is not plotted.
    marked_ = teamOfFile(source_.selectedTeam());
    showMarked();
}

void Runchart::showMarked()
{
    series_->setMarked(marked_);
    // The table's current row follows, without selecting anything again.
    showingSelection_ = true;
    // The ScopeExit clears the flag even if moving the row throws.
    const ScopeExit done([this] { showingSelection_ = false; });
    if (marked_) {
        // The model row is mapped to the proxy's row, since the table may be sorted.
        const QModelIndex row = tableOrder_->mapFromSource(tableModel_->index(tableModel_->rowOfTeam(*marked_), 0));
        table_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        table_->selectionModel()->clear();
    }
}

void Runchart::showStepped()
{
    series_->setStepped(stepped_);
    // With no team stepped, the hint is shown instead.
    const QString text = stepped_ && teams_ ? oneLine(teams_->caption(*stepped_, figuresShown())) : kStepHint;
    stepLabel_->setText(text);
    // A screen reader on the chart hears the team it steps to.
    view_->setAccessibleDescription(text);
    QAccessibleEvent changed(view_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

std::string Runchart::markedTeam() const
{
    return marked_ && teams_ ? teams_->fileName(*marked_) : std::string();
}

std::string Runchart::steppedTeam() const
{
    return stepped_ && teams_ ? teams_->fileName(*stepped_) : std::string();
}

std::optional<QPointF> Runchart::positionOf(const std::string& fileName) const
{
    const auto team = teamOfFile(fileName);
    return team ? positionOfPlotted(*team) : std::nullopt;
}

std::optional<QPointF> Runchart::positionOfPlotted(std::size_t item) const
{
    const auto inChart = teams_ && item < teams_->size() ? series_->pointOf(item) : std::nullopt;
    if (!inChart)
        return std::nullopt;
    // Chart coordinates go to the scene, then to the view widget.
    return QPointF(view_->mapFromScene(chart_->mapToScene(*inChart)));
}

std::string Runchart::captionAt(QPointF pos) const
{
    // The reverse path: view to scene to chart, for ChartSeries::teamAt.
    const auto team = series_->teamAt(chart_->mapFromScene(view_->mapToScene(pos.toPoint())), kHoverRadius);
    return team && teams_ ? teams_->caption(*team, figuresShown()) : std::string();
}

void Runchart::chooseTeam(std::size_t team)
{
    marked_ = team;
    showMarked();
    // The source is given the file name, which for a player is his team's.
    source_.selectTeam(teams_->fileName(team));
}

void Runchart::clickAt(QPointF pos)
{
    const auto team = series_->teamAt(chart_->mapFromScene(view_->mapToScene(pos.toPoint())), kHoverRadius);
    if (team)
        chooseTeam(*team);
}

void Runchart::stepBy(int steps)
{
    const std::vector<std::size_t> order = series_->stepOrder();
    if (order.empty())
        return;
    // at is -1 when nothing is stepped, and order.size() when the stepped team is not in order.
    const auto at = stepped_ ? std::find(order.begin(), order.end(), *stepped_) - order.begin() : -1;
    long next = 0;
    // With nothing stepped, +1 goes to the first and -1 to the last. Otherwise the step is
    // clamped: from position 3 of 5, +4 goes to position 4 without wrapping.
    if (at < 0 || at >= static_cast<long>(order.size()))
        next = steps > 0 ? 0 : static_cast<long>(order.size()) - 1;
    else
        next = std::clamp<long>(at + steps, 0, static_cast<long>(order.size()) - 1);
    stepped_ = order[static_cast<std::size_t>(next)];
    showStepped();
}

void Runchart::stepToEnd(bool last)
{
    const std::vector<std::size_t> order = series_->stepOrder();
    if (order.empty())
        return;
    stepped_ = last ? order.back() : order.front();
    showStepped();
}

void Runchart::chooseStepped()
{
    if (stepped_ && teams_)
        chooseTeam(*stepped_);
}

void Runchart::setKind(ChartKind kind)
{
    kind_ = kind;
    remember(kKindKey, kind == ChartKind::Bars ? "bars" : "scatter");
    showControlsOfKind();
    // A change of kind rebuilds the series rather than only replotting them.
    figuresChanged(true);
}

void Runchart::setSubject(ChartSubject subject)
{
    // The current subject's figures are saved before switching, so returning to it restores them.
    chosen_[static_cast<std::size_t>(subject_)] = {across_, up_, barFigure_};
    subject_ = subject;
    const SubjectFigures& c = chosen_[static_cast<std::size_t>(subject)];
    across_ = c.across;
    up_ = c.up;
    barFigure_ = c.bars;
    remember(kSubjectKey, chartSubjectKey(subject));
    fillFigureBoxes();
    showControlsOfKind();
    // take calls loadPlayers itself when players are the subject.
    if (load_.hasTeams())
        take(source_.shownStatistics() ? ChartSourceTake::ShownList : ChartSourceTake::Scan);
}

void Runchart::figuresChanged(bool kindChanged)
{
    if (!teams_)
        return;
    // A player is plotted only with the figures he has: which ones are plotted may change.
    if (teams_->items->figuresChooseItems())
        load(teams_->items);
    else if (kindChanged)
        rebuild();
    else
        replot();
}

void Runchart::setScatterFigures(std::size_t across, std::size_t up)
{
    // The index is clamped to the figures there are: with 3 figures, 7 becomes 2.
    across_ = std::min(across, figures().size() - 1);
    up_ = std::min(up, figures().size() - 1);
    // The figure is stored by its key, which rememberIn reads back with subjectFigureByKey.
    remember(qPrintable(figureKey("across")), figures()[across_].key);
    remember(qPrintable(figureKey("up")), figures()[up_].key);
    showControlsOfKind();
    // While bars are shown, a change of scatter figures is only stored.
    if (kind_ == ChartKind::Scatter)
        figuresChanged(false);
}

void Runchart::setBarFigure(std::size_t figure)
{
    barFigure_ = std::min(figure, figures().size() - 1);
    remember(qPrintable(figureKey("bars")), figures()[barFigure_].key);
    showControlsOfKind();
    if (kind_ == ChartKind::Bars)
        figuresChanged(false);
}

void Runchart::saveImage()
{
    FileDialogRequest request;
    request.title = "Save Image";
    request.filter = "PNG or SVG images|*.png;*.svg";
    request.defaultSuffix = "png";
    // The dialog starts in the last image folder, or else the home directory.
    request.startFolder = imageFolder_.empty() ? source_.homeDirectory() : imageFolder_;
    request.initialName = "league-chart.png";
    const auto chosen = platform_.saveFileName(request);
    // The current directory goes back to home whether or not a name was chosen.
    setCurrentDirectory(source_.homeDirectory());
    if (!chosen)
        return;
    imageFolder_ = folderPart(*chosen);
    const auto format = imageFormatFor(*chosen);
    // A name with no known image format gets a warning, and nothing is written.
    if (!format) {
        platform_.showMessage(kImageNameProblem, MessageIcon::Warning);
        return;
    }
    // The picture shows the teams, not where the keys stand; the selection
    // only when asked for.
    series_->setRingsShown(markInImage_->isChecked(), false);
    // Both rings come back after the image is made, even if making it throws.
    const ScopeExit rings([this] { series_->setRingsShown(true, true); });
    // The image is drawn at the window multiple chosen: the combo index plus one.
    const QByteArray data = chartImage(view_, *format, imageSize_->currentIndex() + 1, kTitle, chart_->title());
    const std::string problem =
        replaceFileTellingWhy(*chosen, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    // An empty text means the file was written.
    if (!problem.empty())
        platform_.showMessage(problem, MessageIcon::Error);
}

}  // namespace runqlx
