#include "charts/ui/runchart.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QStyle>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/scopeexit.h"
#include "platform/guard.h"
#include "platform/qtscreens.h"
#include "platform/qttext.h"

namespace runqlx {

namespace {

// The user's configuration: ~/.config/runqlx/runqlx.conf, beside the main window's.
const char* const kKindKey = "LeagueChart/kind";
const char* const kImageSizeKey = "LeagueChart/imageSize";
const char* const kGeometryKey = "LeagueChart/geometry";

const char* const kSubjectKey = "LeagueChart/plot";

constexpr int kMarkerSize = 9;
constexpr int kMarkSize = 18;
constexpr double kHoverRadius = 6;
// Beside the main window: this far from it, and narrowed to fit there down to this width.
constexpr int kGap = 8;
constexpr int kNarrowest = 520;
// Qt Charts makes a graphics item of every point of a scatter series (about
// 1 s for 30,000 points here); above this many teams the points are images
// that their series draws in one go instead (a tenth of that), a little less
// sharp on a screen of scale 2.
constexpr std::size_t kMostItemPoints = 2000;

QColor qtColour(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// A division's shape as a scatter series and the legend draw it.
struct QtShape {
    QScatterSeries::MarkerShape scatter;
    QLegend::MarkerShape legend;
};
QtShape qtShape(MarkerShape shape)
{
    static const QtShape shapes[kMarkerShapeCount] = {
        {QScatterSeries::MarkerShapeCircle, QLegend::MarkerShapeCircle},
        {QScatterSeries::MarkerShapeRectangle, QLegend::MarkerShapeRectangle},
        {QScatterSeries::MarkerShapeRotatedRectangle, QLegend::MarkerShapeRotatedRectangle},
        {QScatterSeries::MarkerShapeTriangle, QLegend::MarkerShapeTriangle},
        {QScatterSeries::MarkerShapeStar, QLegend::MarkerShapeStar},
        {QScatterSeries::MarkerShapePentagon, QLegend::MarkerShapePentagon},
    };
    return shapes[static_cast<std::size_t>(shape) % kMarkerShapeCount];
}

// A regular polygon (or star) in `box`, its first corner at the top.
QPolygonF polygonIn(const QRectF& box, int corners, bool star)
{
    QPolygonF p;
    const int steps = star ? corners * 2 : corners;
    const QPointF c = box.center();
    for (int i = 0; i < steps; ++i) {
        const double r = (star && i % 2 ? 0.45 : 1.0) * box.width() / 2;
        const double a = -M_PI / 2 + 2 * M_PI * i / steps;
        p << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return p;
}

// A point drawn as an image: the division's shape in the league's colour.
QImage markerImage(MarkerShape shape, const QColor& colour)
{
    QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    const QRectF box(0.5, 0.5, kMarkerSize - 1, kMarkerSize - 1);
    switch (shape) {
    case MarkerShape::Circle:
        p.drawEllipse(box);
        break;
    case MarkerShape::Square:
        p.drawRect(box.adjusted(1, 1, -1, -1));
        break;
    case MarkerShape::Diamond:
        p.drawPolygon(polygonIn(box, 4, false));
        break;
    case MarkerShape::Triangle:
        p.drawPolygon(polygonIn(box, 3, false));
        break;
    case MarkerShape::Star:
        p.drawPolygon(polygonIn(box, 5, true));
        break;
    case MarkerShape::Pentagon:
        p.drawPolygon(polygonIn(box, 5, false));
        break;
    }
    return image;
}

void setAxis(QValueAxis* axis, const AxisRange& range, const QString& title)
{
    axis->setRange(range.min, range.max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(range.tick);
    axis->setLabelFormat(QString("%.%1f").arg(range.decimals));
    axis->setTitleText(title);
}

// The chart view tells the window where the pointer is and where it clicked
// (a press and release at one place).
class ChartCanvas : public QChartView {
public:
    using QChartView::QChartView;
    std::function<void(QPoint)> hovered;
    std::function<void(QPoint)> clicked;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QChartView::mouseMoveEvent(event);
        if (hovered)
            hovered(event->position().toPoint());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        pressedAt_ = event->position().toPoint();
        QChartView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QChartView::mouseReleaseEvent(event);
        const QPoint at = event->position().toPoint();
        if (event->button() == Qt::LeftButton && (at - pressedAt_).manhattanLength() <= 4 && clicked)
            clicked(at);
    }

private:
    QPoint pressedAt_;
};

}  // namespace

// The bars of the bar chart, drawn by the window over the chart's plot area
// on the chart's axes: Qt Charts' area series takes seconds to fill the
// outline of thousands of bars (2.4 s for 3,000 here), a rectangle a bar
// takes milliseconds for 30,000.
class Runchart::BarsItem : public QGraphicsItem {
public:
    struct Bar {
        double from, to, value;
        QColor colour;
    };
    BarsItem(QChart* chart, QValueAxis* x, QValueAxis* y) : QGraphicsItem(chart), chart_(chart), x_(x), y_(y)
    {
        // Over the grid, under the averages' lines and the selection's ring.
        setZValue(3.5);
    }
    void setBars(std::vector<Bar> bars)
    {
        bars_ = std::move(bars);
        areaChanged();
    }
    void areaChanged()
    {
        prepareGeometryChange();
        update();
    }
    std::size_t count() const { return bars_.size(); }
    QRectF boundingRect() const override { return chart_->plotArea(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF area = chart_->plotArea();
        const double xScale = area.width() / (x_->max() - x_->min());
        const double yScale = area.height() / (y_->max() - y_->min());
        const double zero = area.bottom() - (0 - y_->min()) * yScale;
        painter->save();
        painter->setClipRect(area);
        // Whole pixels without smoothing: a bar narrower than a pixel is still
        // a pixel wide, and tens of thousands of them fill in milliseconds.
        painter->setRenderHint(QPainter::Antialiasing, false);
        for (const Bar& b : bars_) {
            const int left = static_cast<int>(std::floor(area.left() + (b.from - x_->min()) * xScale));
            const int right =
                std::max(static_cast<int>(std::ceil(area.left() + (b.to - x_->min()) * xScale)), left + 1);
            const double top = area.bottom() - (b.value - y_->min()) * yScale;
            const int high = static_cast<int>(std::round(std::min(top, zero)));
            const int low = static_cast<int>(std::round(std::max(top, zero)));
            painter->fillRect(QRect(QPoint(left, high), QPoint(right - 1, std::max(low - 1, high))), b.colour);
        }
        painter->restore();
    }

private:
    QChart* chart_;
    QValueAxis* x_;
    QValueAxis* y_;
    std::vector<Bar> bars_;
};

Runchart::Runchart(Platform& platform, ChartSource source, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), source_(std::move(source))
{
    setWindowTitle("League Chart");
    for (std::size_t s = 0; s < kChartSubjectCount; ++s)
        chosen_[s] = defaultSubjectFigures(static_cast<ChartSubject>(s));
    across_ = chosen_[0].across;
    up_ = chosen_[0].up;
    barFigure_ = chosen_[0].bars;
    buildControls();
    resize(kDefaultWidth, kDefaultHeight);
}

Runchart::~Runchart() = default;

void Runchart::guarded(const std::function<void()>& handler)
{
    runGuarded(platform_, handler);
}

void Runchart::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* bar = new QHBoxLayout();
    subjectBox_ = new QComboBox(this);
    subjectBox_->setObjectName("plot");
    subjectBox_->setAccessibleName("Plot");
    for (std::size_t s = 0; s < kChartSubjectCount; ++s)
        subjectBox_->addItem(QString::fromLatin1(chartSubjectCaption(static_cast<ChartSubject>(s))));
    auto* plotLabel = new QLabel("Plot:", this);
    plotLabel->setBuddy(subjectBox_);
    bar->addWidget(plotLabel);
    bar->addWidget(subjectBox_);
    bar->addSpacing(12);
    scatterButton_ = new QRadioButton("Scatter", this);
    barsButton_ = new QRadioButton("Bars", this);
    scatterButton_->setChecked(true);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(scatterButton_);
    kinds->addButton(barsButton_);
    bar->addWidget(scatterButton_);
    bar->addWidget(barsButton_);
    bar->addSpacing(12);

    auto figureBox = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setMaxVisibleItems(static_cast<int>(kChartFigureCount));
        return box;
    };
    scatterControls_ = new QWidget(this);
    auto* scatterRow = new QHBoxLayout(scatterControls_);
    scatterRow->setContentsMargins(0, 0, 0, 0);
    acrossBox_ = figureBox("across");
    upBox_ = figureBox("up");
    scatterRow->addWidget(new QLabel("Across:", scatterControls_));
    scatterRow->addWidget(acrossBox_);
    scatterRow->addSpacing(8);
    scatterRow->addWidget(new QLabel("Up:", scatterControls_));
    scatterRow->addWidget(upBox_);
    bar->addWidget(scatterControls_);
    barControls_ = new QWidget(this);
    auto* barRow = new QHBoxLayout(barControls_);
    barRow->setContentsMargins(0, 0, 0, 0);
    barBox_ = figureBox("bars");
    barRow->addWidget(new QLabel("Figure:", barControls_));
    barRow->addWidget(barBox_);
    bar->addWidget(barControls_);
    bar->addStretch(1);
    layout->addLayout(bar);
    fillFigureBoxes();
    chart_ = new QChart();
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignRight);
    auto* canvas = new ChartCanvas(chart_, this);
    canvas->setRenderHint(QPainter::Antialiasing);
    canvas->setMouseTracking(true);
    canvas->hovered = [this](QPoint at) {
        guarded([this, at] {
            const std::string caption = captionAt(at);
            if (caption.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(view_->mapToGlobal(at), mixedToQt(caption), view_);
        });
    };
    canvas->clicked = [this](QPoint at) { guarded([this, at] { clickAt(at); }); };
    view_ = canvas;
    layout->addWidget(view_, 1);

    auto* foot = new QHBoxLayout();
    notShown_ = new QLabel(this);
    notShown_->setObjectName("notShown");
    foot->addWidget(notShown_);
    foot->addStretch(1);
    auto* refresh = new QPushButton("Refresh", this);
    refresh->setObjectName("refresh");
    foot->addWidget(refresh);
    foot->addSpacing(12);
    foot->addWidget(new QLabel("Image size:", this));
    imageSize_ = new QComboBox(this);
    imageSize_->setObjectName("imageSize");
    imageSize_->addItems({"Window", QString::fromUtf8("2 × window"), QString::fromUtf8("3 × window")});
    foot->addWidget(imageSize_);
    auto* save = new QPushButton(QString::fromUtf8("Save Image…"), this);
    save->setObjectName("saveImage");
    foot->addWidget(save);
    layout->addLayout(foot);
    showControlsOfKind();

    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        placeNames();
        if (barsItem_)
            barsItem_->areaChanged();
    });
    connect(subjectBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setSubject(static_cast<ChartSubject>(i)); }); });
    connect(scatterButton_, &QRadioButton::toggled, this,
            [this](bool on) { guarded([this, on] { setKind(on ? ChartKind::Scatter : ChartKind::Bars); }); });
    connect(acrossBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setScatterFigures(static_cast<std::size_t>(i), up_); }); });
    connect(upBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setScatterFigures(across_, static_cast<std::size_t>(i)); }); });
    connect(barBox_, &QComboBox::activated, this,
            [this](int i) { guarded([this, i] { setBarFigure(static_cast<std::size_t>(i)); }); });
    connect(imageSize_, &QComboBox::activated, this, [this](int i) { remember(kImageSizeKey, i + 1); });
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { this->refresh(); }); });
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { saveImage(); }); });
}

void Runchart::fillFigureBoxes()
{
    for (QComboBox* box : {acrossBox_, upBox_, barBox_}) {
        const QSignalBlocker block(box);
        box->clear();
        for (const ChartFigure& f : figures())
            box->addItem(QString::fromLatin1(f.label));
    }
}

QString Runchart::figureLabel(std::size_t figure) const
{
    return QString::fromLatin1(figures()[figure].label);
}

QString Runchart::figureKey(const char* which) const
{
    return QString::fromStdString(subjectFigureSetting(subject_, which));
}

void Runchart::showControlsOfKind()
{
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
    if (memory_)
        memory_->setValue(key, value);
}

void Runchart::rememberIn(QSettings* memory)
{
    memory_ = memory;
    if (!memory_)
        return;
    const ChartSubject shown = subject_;
    for (std::size_t i = 0; i < kChartSubjectCount; ++i) {
        subject_ = static_cast<ChartSubject>(i);
        auto figure = [this](const char* which, std::size_t fallback) {
            const auto found = subjectFigureByKey(subject_, memory_->value(figureKey(which)).toString().toStdString());
            return found ? *found : fallback;
        };
        SubjectFigures& c = chosen_[i];
        c = {figure("across", c.across), figure("up", c.up), figure("bars", c.bars)};
    }
    subject_ = chartSubjectByKey(memory_->value(kSubjectKey).toString().toStdString()).value_or(shown);
    across_ = chosen_[static_cast<std::size_t>(subject_)].across;
    up_ = chosen_[static_cast<std::size_t>(subject_)].up;
    barFigure_ = chosen_[static_cast<std::size_t>(subject_)].bars;
    fillFigureBoxes();
    kind_ = memory_->value(kKindKey).toString() == "bars" ? ChartKind::Bars : ChartKind::Scatter;
    const int size = memory_->value(kImageSizeKey, 1).toInt();
    imageSize_->setCurrentIndex(size >= 1 && size <= imageSize_->count() ? size - 1 : 0);
    showControlsOfKind();
}

void Runchart::rememberGeometry()
{
    if (placed_)
        remember(kGeometryKey, saveGeometry());
}

void Runchart::hideEvent(QHideEvent* event)
{
    rememberGeometry();
    QWidget::hideEvent(event);
}

void Runchart::showBeside(QWidget* main)
{
    if (!ensureLoaded())
        return;
    if (!placed_) {
        placed_ = true;
        const QByteArray remembered = memory_ ? memory_->value(kGeometryKey).toByteArray() : QByteArray();
        if (remembered.isEmpty() || !restoreGeometry(remembered) || !rememberedFrameUsable(frameGeometry())) {
            const QScreen* screen = main->screen();
            const QRect m = main->frameGeometry();
            const QRect s = screen ? screen->availableGeometry() : QRect(m.topLeft(), size());
            const QSize frame = frameExtent(*this);
            const Box at = besideWindow({m.x(), m.y(), m.width(), m.height()}, width() + frame.width(),
                                        height() + frame.height(), {s.x(), s.y(), s.width(), s.height()}, kGap,
                                        std::max(kNarrowest, minimumSizeHint().width()) + frame.width());
            resize(at.width - frame.width(), at.height - frame.height());
            move(at.x, at.y);
        }
    }
    show();
    raise();
    activateWindow();
}

bool Runchart::ensureLoaded()
{
    if (subject_ != ChartSubject::Teams) {
        loadPlayers();
        return true;
    }
    if (const StatsTable* shown = source_.shownStatistics()) {
        load(*shown);
        return true;
    }
    if (!loaded_ || stale_ || folder_ != source_.datDirectory())
        load(source_.scanStatistics());
    return loaded_;
}

void Runchart::listsRescanned()
{
    if (!loaded_ || refreshing_)
        return;
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    if (subject_ != ChartSubject::Teams) {
        loadPlayers();
        return;
    }
    // The statistics list's rows cost nothing to take; a scan of its own
    // only when the team list shows another folder than the chart.
    if (const StatsTable* shown = source_.shownStatistics())
        load(*shown);
    else if (folder_ != source_.datDirectory())
        load(source_.scanStatistics());
    else
        stale_ = true;
}

void Runchart::refresh()
{
    refreshing_ = true;
    const ScopeExit done([this] { refreshing_ = false; });
    source_.refreshList();
    refreshing_ = false;
    if (subject_ != ChartSubject::Teams)
        loadPlayers();
    else if (const StatsTable* shown = source_.shownStatistics())
        load(*shown);
    else
        load(source_.scanStatistics());
}

void Runchart::load(StatsTable rows)
{
    load(teamItems(std::move(rows)));
}

void Runchart::loadPlayers()
{
    const PlayerKind kind = *subjectPlayers(subject_);
    const PlayerStore* store = source_.playerStore ? source_.playerStore() : nullptr;
    std::vector<std::uint32_t> rows = source_.players ? source_.players(kind) : std::vector<std::uint32_t>();
    if (!store)
        return;
    load(playerItems(*store, kind, std::move(rows)));
    if (!store->filled()) {
        notShown_->setText("The players are read with the team lists: Refresh reads them now.");
        notShown_->setVisible(true);
    }
}

void Runchart::playersChanged()
{
    if (loaded_ && subject_ != ChartSubject::Teams && isVisible())
        loadPlayers();
}

void Runchart::load(std::unique_ptr<ChartItems> items)
{
    items_ = std::move(items);
    teams_ = items_->plotted(kind_ == ChartKind::Scatter ? std::vector<std::size_t>{across_, up_}
                                                         : std::vector<std::size_t>{barFigure_});
    groups_ = teamGroups(teams_);
    folder_ = source_.datDirectory();
    loaded_ = true;
    stale_ = false;
    notShown_->setText(toQt(items_->notShown(teams_.withoutFigures)));
    notShown_->setVisible(teams_.withoutFigures > 0);
    marked_.reset();
    rebuild();
    markSelectedTeam();
}

void Runchart::rebuild()
{
    // Whatever points at the series and axes goes before them (removing
    // them may move the plot area, whose handler places names and bars).
    dropNames();
    delete barsItem_;
    barsItem_ = nullptr;
    pointSeries_.clear();
    meanSeries_.clear();
    mark_ = nullptr;
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }

    const bool scatter = kind_ == ChartKind::Scatter;
    xAxis_ = scatter ? new QValueAxis(chart_) : new QCategoryAxis(chart_);
    yAxis_ = new QValueAxis(chart_);
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    std::vector<QAbstractSeries*> unlisted;
    auto add = [this](QAbstractSeries* series) {
        chart_->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
    };
    auto addUnlisted = [&](QAbstractSeries* series) {
        add(series);
        unlisted.push_back(series);
    };
    const std::size_t leagues = teams_.leagues.size();
    if (scatter) {
        const bool images = teams_.size() > kMostItemPoints;
        for (const TeamGroup& g : groups_) {
            const QColor colour = qtColour(leagueColour(g.league));
            QXYSeries* series = nullptr;
            if (images) {
                auto* line = new QLineSeries();
                line->setPen(Qt::NoPen);
                line->setMarkerSize(kMarkerSize);  // by default the pen's width, none here
                line->setLightMarker(markerImage(divisionShape(g.division), colour));
                series = line;
            } else {
                auto* points = new QScatterSeries();
                points->setMarkerShape(qtShape(divisionShape(g.division)).scatter);
                points->setMarkerSize(kMarkerSize);
                points->setColor(colour);
                points->setBorderColor(colour.darker(140));
                series = points;
            }
            addUnlisted(series);
            pointSeries_.push_back(series);
        }
    } else {
        barsItem_ = new BarsItem(chart_, xAxis_, yAxis_);
    }
    // The league averages: across and up for a scatter, one line for bars.
    for (std::size_t l = 0; l < leagues; ++l) {
        for (int line = 0; line < (scatter ? 2 : 1); ++line) {
            auto* mean = new QLineSeries();
            mean->setPen(QPen(qtColour(leagueColour(l)), 1.5, Qt::DashLine));
            addUnlisted(mean);
            meanSeries_.push_back(mean);
        }
    }
    mark_ = new QScatterSeries();
    mark_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    mark_->setMarkerSize(kMarkSize);
    mark_->setColor(Qt::transparent);
    mark_->setBorderColor(Qt::black);
    mark_->setPen(QPen(Qt::black, 2));
    addUnlisted(mark_);

    // The legend names colours (leagues), shapes (divisions) and the
    // averages' line, not the series that draw the points.
    auto legendEntry = [&](const QString& name, const QColor& colour, QLegend::MarkerShape shape,
                           Qt::PenStyle style = Qt::SolidLine) {
        auto* entry = new QLineSeries();
        entry->setName(name);
        entry->setPen(QPen(colour, 2, style));
        add(entry);
        for (QLegendMarker* marker : chart_->legend()->markers(entry)) {
            marker->setShape(shape);
            if (shape != QLegend::MarkerShapeFromSeries)
                marker->setBrush(colour);
        }
    };
    for (std::size_t l = 0; l < leagues; ++l)
        legendEntry(toQt(leagueCaption(teams_.leagues[l])), qtColour(leagueColour(l)), QLegend::MarkerShapeRectangle);
    if (scatter)
        for (std::size_t d = 0; d < teams_.divisions.size(); ++d)
            legendEntry(toQt(divisionCaption(teams_.divisions[d])), QColor(110, 110, 110),
                        qtShape(divisionShape(d)).legend);
    legendEntry("League average", QColor(110, 110, 110), QLegend::MarkerShapeFromSeries, Qt::DashLine);
    for (QAbstractSeries* series : unlisted)
        for (QLegendMarker* marker : chart_->legend()->markers(series))
            marker->setVisible(false);
    replot();
}

void Runchart::replot()
{
    if (!mark_)
        return;
    const std::size_t leagues = teams_.leagues.size();
    if (kind_ == ChartKind::Scatter) {
        const ChartFigure& across = figures()[across_];
        const ChartFigure& up = figures()[up_];
        scatter_ = planScatter(teams_, items_->values(teams_, across_), items_->values(teams_, up_), across.derived,
                               up.derived);
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(groups_[g].teams.size()));
            for (const std::size_t t : groups_[g].teams)
                points.append(QPointF(scatter_.x[t], scatter_.y[t]));
            pointSeries_[g]->replace(points);
        }
        setAxis(xAxis_, scatter_.xAxis, figureLabel(across_));
        setAxis(yAxis_, scatter_.yAxis, figureLabel(up_));
        for (std::size_t l = 0; l < leagues; ++l) {
            const LeagueMean& m = scatter_.means[l];
            meanSeries_[2 * l]->replace({{m.x, scatter_.yAxis.min}, {m.x, scatter_.yAxis.max}});
            meanSeries_[2 * l + 1]->replace({{scatter_.xAxis.min, m.y}, {scatter_.xAxis.max, m.y}});
        }
        chart_->setTitle(figureLabel(up_) + " against " + figureLabel(across_));
        dropNames();
        if (namesDrawn(teams_.size()))
            for (const std::size_t row : teams_.rows)
                names_.push_back(new QGraphicsSimpleTextItem(mixedToQt(items_->shortName(row)), chart_));
    } else {
        const ChartFigure& figure = figures()[barFigure_];
        bars_ = planBars(teams_, items_->values(teams_, barFigure_), figure.derived);
        std::vector<BarsItem::Bar> bars;
        bars.reserve(bars_.order.size());
        for (std::size_t rank = 0; rank < bars_.order.size(); ++rank) {
            const std::size_t t = bars_.order[rank];
            bars.push_back({static_cast<double>(rank) + kBarGap, static_cast<double>(rank + 1) - kBarGap,
                            bars_.values[t], qtColour(leagueColour(teams_.league[t]))});
        }
        const auto n = static_cast<double>(bars_.order.size());
        for (std::size_t l = 0; l < leagues; ++l)
            meanSeries_[l]->replace({{0, bars_.means[l].x}, {n, bars_.means[l].x}});
        auto* names = static_cast<QCategoryAxis*>(xAxis_);
        for (const QString& label : names->categoriesLabels())
            names->remove(label);
        names->setRange(0, std::max(n, 1.0));
        names->setTruncateLabels(false);
        names->setStartValue(0);
        if (namesDrawn(bars_.order.size())) {
            const std::vector<std::string> labels = items_->barLabels(teams_, bars_.order);
            for (std::size_t rank = 0; rank < labels.size(); ++rank)
                names->append(pathToQt(labels[rank]), static_cast<double>(rank + 1));
            names->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
            names->setLabelsAngle(-60);
        }
        setAxis(yAxis_, bars_.valueAxis, figureLabel(barFigure_));
        chart_->setTitle(QString("%1, %2 %3, largest first")
                             .arg(figureLabel(barFigure_))
                             .arg(bars_.order.size())
                             .arg(chartSubjectKey(subject_)));
        barsItem_->setBars(std::move(bars));
    }
    placeNames();
    placeMark();
}

void Runchart::dropNames()
{
    for (QGraphicsSimpleTextItem* name : names_)
        delete name;
    names_.clear();
}

void Runchart::placeNames()
{
    if (!mark_ || names_.size() != teams_.size())
        return;
    const QRectF area = chart_->plotArea();
    for (std::size_t t = 0; t < names_.size(); ++t) {
        const QPointF at = chart_->mapToPosition(valuePointOf(t), mark_);
        const QRectF box = names_[t]->boundingRect();
        names_[t]->setPos(at.x() + kMarkerSize / 2.0 + 3, at.y() - box.height() / 2);
        names_[t]->setVisible(area.contains(at));
    }
}

QPointF Runchart::valuePointOf(std::size_t team) const
{
    if (kind_ == ChartKind::Scatter)
        return {scatter_.x[team], scatter_.y[team]};
    const auto rank = std::find(bars_.order.begin(), bars_.order.end(), team) - bars_.order.begin();
    return {static_cast<double>(rank) + 0.5, bars_.values[team]};
}

void Runchart::placeMark()
{
    if (!mark_)
        return;
    mark_->clear();
    if (marked_ && *marked_ < teams_.size())
        mark_->append(valuePointOf(*marked_));
}

std::optional<std::size_t> Runchart::teamOfFile(const std::string& fileName) const
{
    // A team has many players: none of them stands for it.
    if (fileName.empty() || subject_ != ChartSubject::Teams)
        return std::nullopt;
    for (std::size_t t = 0; t < teams_.size(); ++t)
        if (items_->teamFile(teams_.rows[t]) == fileName)
            return t;
    return std::nullopt;
}

void Runchart::markSelectedTeam()
{
    if (!loaded_)
        return;
    marked_ = teamOfFile(source_.selectedTeam());
    placeMark();
}

std::string Runchart::markedTeam() const
{
    return marked_ ? items_->teamFile(teams_.rows[*marked_]) : std::string();
}

std::size_t Runchart::plottedTeams() const
{
    std::size_t n = 0;
    for (const QXYSeries* s : pointSeries_)
        n += static_cast<std::size_t>(s->count());
    return n + (barsItem_ ? barsItem_->count() : 0);
}

std::optional<QPointF> Runchart::positionOf(const std::string& fileName) const
{
    const auto team = teamOfFile(fileName);
    return team ? positionOfPlotted(*team) : std::nullopt;
}

std::optional<QPointF> Runchart::positionOfPlotted(std::size_t item) const
{
    if (item >= teams_.size() || !mark_)
        return std::nullopt;
    const QPointF inChart = chart_->mapToPosition(valuePointOf(item), mark_);
    return QPointF(view_->mapFromScene(chart_->mapToScene(inChart)));
}

std::optional<std::size_t> Runchart::teamAt(QPointF pos) const
{
    if (!mark_ || teams_.size() == 0)
        return std::nullopt;
    const QPointF inChart = chart_->mapFromScene(view_->mapToScene(pos.toPoint()));
    const QRectF area = chart_->plotArea();
    if (!area.adjusted(-kHoverRadius, -kHoverRadius, kHoverRadius, kHoverRadius).contains(inChart))
        return std::nullopt;
    const QPointF value = chart_->mapToValue(inChart, mark_);
    const double xScale = area.width() / (xAxis_->max() - xAxis_->min());
    const double yScale = area.height() / (yAxis_->max() - yAxis_->min());
    if (kind_ == ChartKind::Scatter)
        return nearestPoint(scatter_.x, scatter_.y, value.x(), value.y(), xScale, yScale, kHoverRadius);
    const auto rank = barAt(value.x(), bars_.order.size());
    if (!rank)
        return std::nullopt;
    const std::size_t team = bars_.order[*rank];
    const double v = bars_.values[team];
    const double slack = 3 / yScale;  // a bar of nothing can still be pointed at
    if (value.y() < std::min(v, 0.0) - slack || value.y() > std::max(v, 0.0) + slack)
        return std::nullopt;
    return team;
}

std::string Runchart::captionAt(QPointF pos) const
{
    const auto team = teamAt(pos);
    if (!team)
        return {};
    const std::vector<std::size_t> figures =
        kind_ == ChartKind::Scatter ? std::vector<std::size_t>{across_, up_} : std::vector<std::size_t>{barFigure_};
    return items_->caption(teams_.rows[*team], figures);
}

void Runchart::clickAt(QPointF pos)
{
    const auto team = teamAt(pos);
    if (!team)
        return;
    marked_ = team;
    placeMark();
    source_.selectTeam(items_->teamFile(teams_.rows[*team]));
}

void Runchart::setKind(ChartKind kind)
{
    kind_ = kind;
    remember(kKindKey, kind == ChartKind::Bars ? "bars" : "scatter");
    showControlsOfKind();
    if (loaded_ && items_->figuresChooseItems())
        load(std::move(items_));
    else if (loaded_)
        rebuild();
}

void Runchart::setSubject(ChartSubject subject)
{
    chosen_[static_cast<std::size_t>(subject_)] = {across_, up_, barFigure_};
    subject_ = subject;
    const SubjectFigures& c = chosen_[static_cast<std::size_t>(subject)];
    across_ = c.across;
    up_ = c.up;
    barFigure_ = c.bars;
    remember(kSubjectKey, chartSubjectKey(subject));
    fillFigureBoxes();
    showControlsOfKind();
    if (loaded_) {
        loaded_ = false;
        ensureLoaded();
    }
}

void Runchart::figuresChanged()
{
    // A player is plotted only with the figures he has: which ones are plotted may change.
    if (items_->figuresChooseItems())
        load(std::move(items_));
    else
        replot();
}

void Runchart::setScatterFigures(std::size_t across, std::size_t up)
{
    across_ = std::min(across, figures().size() - 1);
    up_ = std::min(up, figures().size() - 1);
    remember(qPrintable(figureKey("across")), figures()[across_].key);
    remember(qPrintable(figureKey("up")), figures()[up_].key);
    showControlsOfKind();
    if (loaded_ && kind_ == ChartKind::Scatter)
        figuresChanged();
}

void Runchart::setBarFigure(std::size_t figure)
{
    barFigure_ = std::min(figure, figures().size() - 1);
    remember(qPrintable(figureKey("bars")), figures()[barFigure_].key);
    showControlsOfKind();
    if (loaded_ && kind_ == ChartKind::Bars)
        figuresChanged();
}

void Runchart::saveImage()
{
    FileDialogRequest request;
    request.title = "Save Image";
    request.filter = "PNG or SVG images|*.png;*.svg";
    request.defaultSuffix = "png";
    request.startFolder = imageFolder_.empty() ? source_.homeDirectory() : imageFolder_;
    request.initialName = "league-chart.png";
    const auto chosen = platform_.saveFileName(request);
    setCurrentDirectory(source_.homeDirectory());
    if (!chosen)
        return;
    imageFolder_ = folderPart(*chosen);
    const auto format = imageFormatFor(*chosen);
    if (!format) {
        platform_.showMessage(kImageNameProblem, MessageIcon::Warning);
        return;
    }
    // At the window's size times the chosen factor: the chart drawn again
    // at that size, not a picture of the screen enlarged.
    const int scale = imageSize_->currentIndex() + 1;
    const QSize size = view_->size();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (*format == ImageFormat::Png) {
        const qreal ratio = view_->devicePixelRatioF() * scale;
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            view_->render(&painter, QRectF(QPointF(), size), view_->rect());
        }
        image.save(&bytes, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(size * scale);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle("League Chart");
        svg.setDescription(chart_->title());
        QPainter painter(&svg);
        view_->render(&painter, QRectF(QPointF(), size), view_->rect());
        painter.end();
        const QSize pixels = size * scale;
        const QByteArray& drawn = bytes.data();
        const std::string sized = svgSizedInPixels(
            std::string(drawn.constData(), static_cast<std::size_t>(drawn.size())), pixels.width(), pixels.height());
        bytes.buffer() = QByteArray(sized.data(), static_cast<qsizetype>(sized.size()));
    }
    const QByteArray& data = bytes.data();
    const std::string problem =
        replaceFileTellingWhy(*chosen, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (!problem.empty())
        platform_.showMessage(problem, MessageIcon::Error);
}

}  // namespace runqlx
