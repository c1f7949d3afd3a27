/*
 * Builds the league chart's series, axes, team names and rings in a QChart, and keeps them in step
 * with the plot area. ChartTeams takes the plotted teams of the shared chart items, groups them,
 * and gives each league a colour. It forwards names and figures to the items through each team's
 * list row. ChartSeries::build empties the chart and creates the series for a scatter or bar view.
 * plot does nothing until build has run. plot then fills the series from a plan, setMarked and
 * setStepped move the rings, and teamAt and pointOf map between chart points and teams.
 */
#include "charts/ui/chartseries.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/labelplacement.h"
#include "charts/ui/barsitem.h"
#include "common/scopeexit.h"
#include "platform/qttext.h"

namespace runqlx {

namespace {

// A point's diameter in pixels, used both by the scatter series and by the drawn marker image.
constexpr int kMarkerSize = 9;
// Both rings are wider than a point, so they circle it. The step ring is the wider, so both can
// show around one team.
constexpr int kMarkSize = 18;
constexpr int kStepSize = 24;
// Qt Charts makes a graphics item of every point of a scatter series (about
// 1 s for 30,000 points here); above this many teams the points are images
// that their series draws in one go instead (a tenth of that), a little less
// sharp on a screen of scale 2.
constexpr std::size_t kMostItemPoints = 2000;
// The bars' names climb at this angle from the axis.
constexpr double kBarNameAngle = 60;
// What a name keeps clear of an average line: the line's pen and a margin.
constexpr double kLineClearance = 4;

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
    // The modulo wraps a value of kMarkerShapeCount or more back into the table instead of reading
    // past its end. The table follows MarkerShape's order.
    return shapes[static_cast<std::size_t>(shape) % kMarkerShapeCount];
}

// A regular polygon (or star) in `box`, its first corner at the top.
QPolygonF polygonIn(const QRectF& box, int corners, bool star)
{
    QPolygonF p;
    // A star alternates outer and inner corners, so a five-pointed star takes 10 steps, each 36
    // degrees apart.
    const int steps = star ? corners * 2 : corners;
    const QPointF c = box.center();
    for (int i = 0; i < steps; ++i) {
        // The odd corners of a star lie at 0.45 of the outer radius, which forms its notches.
        const double r = (star && i % 2 ? 0.45 : 1.0) * box.width() / 2;
        // Starting at -90 degrees puts the first corner straight up, since screen y grows
        // downward.
        const double a = -M_PI / 2 + 2 * M_PI * i / steps;
        p << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return p;
}

// A point drawn as an image: the division's shape in the league's colour.
QImage markerImage(MarkerShape shape, const QColor& colour)
{
    QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32_Premultiplied);
    // A transparent fill makes everything outside the shape see-through where the image is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    // Insetting by half a pixel puts the 1-pixel border on pixel centres, 0.5 to 8.5, so it stays
    // inside the 9-pixel image.
    const QRectF box(0.5, 0.5, kMarkerSize - 1, kMarkerSize - 1);
    switch (shape) {
    case MarkerShape::Circle:
        p.drawEllipse(box);
        break;
    case MarkerShape::Square:
        // The square spans 1.5 to 7.5, a pixel inside the box on every side.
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
    // Dynamic ticks anchored at 0 fall on multiples of the interval. With a tick of 0.05, they
    // fall at 0.20, 0.25, 0.30 and so on, whatever the range's ends.
    axis->setTickAnchor(0);
    axis->setTickInterval(range.tick);
    // A printf-style format: 3 decimals give "%.3f", so 0.25 is labelled "0.250".
    axis->setLabelFormat(QString("%.%1f").arg(range.decimals));
    axis->setTitleText(title);
}

QString figureLabel(const ChartTeams& teams, std::size_t figure)
{
    return QString::fromLatin1(teams.figures()[figure].label);
}

// A ring about a point: the selection's solid and black, the keys' dashed.
QScatterSeries* ringSeries(int size, Qt::PenStyle style)
{
    auto* ring = new QScatterSeries();
    ring->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    ring->setMarkerSize(size);
    // Only the border is drawn, so the point inside the ring stays visible.
    ring->setColor(Qt::transparent);
    ring->setBorderColor(Qt::black);
    ring->setPen(QPen(Qt::black, 2, style));
    return ring;
}

}  // namespace

// ---- ChartTeams -----------------------------------------------------------

ChartTeams::ChartTeams(std::shared_ptr<const ChartItems> plottedItems, const std::vector<std::size_t>& figures)
    : items(std::move(plottedItems))
{
    // The teams come from the shared items for these figures. A team's index from here on is its
    // position in teams.rows, not its list row.
    teams = items->plotted(figures);
    groups = teamGroups(teams);
    colours = leagueColours(teams.leagues);
}

std::string ChartTeams::fileName(std::size_t team) const
{
    // Each of these forwards maps the plotted team's index to its statistics-list row through
    // teams.rows before asking the shared items.
    return items->teamFile(teams.rows[team]);
}

std::string ChartTeams::shortName(std::size_t team) const
{
    return items->shortName(teams.rows[team]);
}

std::string ChartTeams::caption(std::size_t team, const std::vector<std::size_t>& figures) const
{
    return items->caption(teams.rows[team], figures);
}

std::string ChartTeams::figureText(std::size_t team, std::size_t figure) const
{
    return items->figureText(teams.rows[team], figure);
}

std::vector<double> ChartTeams::values(std::size_t figure) const
{
    return items->values(teams, figure);
}

std::vector<std::string> ChartTeams::barLabels(const std::vector<std::size_t>& order) const
{
    return items->barLabels(teams, order);
}

std::string ChartTeams::notShown() const
{
    return items->notShown(teams.withoutFigures);
}

// ---- ChartSeries ----------------------------------------------------------

ChartSeries::ChartSeries(QChart* chart, QObject* parent) : QObject(parent), chart_(chart)
{
    // Names, bar captions and bars are placed in pixels, so any move or resize of the plot area
    // must lay them out again.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        placeNames();
        nameBars();
        if (barsItem_)
            barsItem_->areaChanged();
    });
}

void ChartSeries::clear()
{
    // Whatever points at the series and axes goes before them (removing
    // them may move the plot area, whose handler places names and bars).
    for (QGraphicsSimpleTextItem* name : names_)
        delete name;
    names_.clear();
    delete barsItem_;
    barsItem_ = nullptr;
    pointSeries_.clear();
    meanSeries_.clear();
    mark_ = step_ = nullptr;
    barNames_.clear();
    barNameStride_ = 0;
    // removeAllSeries also deletes the series, which is why only the pointers to them were dropped
    // above.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        // removeAxis hands the axis back to the caller without deleting it, so it is deleted here.
        chart_->removeAxis(axis);
        delete axis;
    }
    xAxis_ = yAxis_ = nullptr;
}

void ChartSeries::build(ChartKind kind, const ChartTeams& teams)
{
    clear();
    // Only a pointer is kept: the caller's ChartTeams must outlive this build and every later
    // call.
    teams_ = &teams;
    kind_ = kind;
    // The marked and stepped indices belong to the teams built before, so they are dropped.
    marked_.reset();
    stepped_.reset();
    scatter_ = {};
    bars_ = {};

    const bool scatter = kind_ == ChartKind::Scatter;
    // QCategoryAxis derives from QValueAxis, so one member holds either kind. The bars' category
    // axis carries their names.
    xAxis_ = scatter ? new QValueAxis(chart_) : new QCategoryAxis(chart_);
    yAxis_ = new QValueAxis(chart_);
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    // Series that draw points, averages and rings; their legend markers are hidden at the end.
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
    const std::size_t leagues = teams.teams.leagues.size();
    if (scatter) {
        // One series per league-and-division group keeps each group's colour and shape set once.
        const bool images = teams.size() > kMostItemPoints;
        for (const TeamGroup& g : teams.groups) {
            const QColor colour = qtColour(teams.colours[g.league]);
            QXYSeries* series = nullptr;
            if (images) {
                auto* line = new QLineSeries();
                line->setPen(Qt::NoPen);
                line->setMarkerSize(kMarkerSize);  // by default the pen's width, none here
                // Each point of the line series is drawn as this image. The hidden pen draws no
                // line between the points.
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
        // The name items are made hidden. placeNames shows those that find room once plot has
        // given the points their places.
        if (namesDrawn(teams.size()))
            for (std::size_t t = 0; t < teams.size(); ++t) {
                names_.push_back(new QGraphicsSimpleTextItem(mixedToQt(teams.shortName(t)), chart_));
                names_.back()->setVisible(false);
            }
    } else {
        xAxis_->setGridLineVisible(false);  // category lines would stand in the middle of the bars
        barsItem_ = new BarsItem(chart_, xAxis_, yAxis_);
    }
    // The league averages: across and up for a scatter, one line for bars.
    for (std::size_t l = 0; l < leagues; ++l) {
        // Scatter averages come in pairs per league: index 2l is the vertical line at the mean x,
        // and 2l+1 is the horizontal line at the mean y. Bars use index l.
        for (int line = 0; line < (scatter ? 2 : 1); ++line) {
            auto* mean = new QLineSeries();
            mean->setPen(QPen(qtColour(teams.colours[l]), 1.5, Qt::DashLine));
            addUnlisted(mean);
            meanSeries_.push_back(mean);
        }
    }
    mark_ = ringSeries(kMarkSize, Qt::SolidLine);
    addUnlisted(mark_);
    step_ = ringSeries(kStepSize, Qt::DotLine);
    addUnlisted(step_);

    // The legend names colours (leagues), shapes (divisions) and the
    // averages' line, not the series that draw the points.
    auto legendEntry = [&](const QString& name, const QColor& colour, QLegend::MarkerShape shape,
                           Qt::PenStyle style = Qt::SolidLine) {
        // An entry is a line series without points. It draws nothing on the plot and exists only
        // for its legend marker.
        auto* entry = new QLineSeries();
        entry->setName(name);
        entry->setPen(QPen(colour, 2, style));
        add(entry);
        for (QLegendMarker* marker : chart_->legend()->markers(entry)) {
            marker->setShape(shape);
            // A marker taken from the series shows its dashed pen, so a brush is given only to the
            // filled shapes.
            if (shape != QLegend::MarkerShapeFromSeries)
                marker->setBrush(colour);
        }
    };
    for (std::size_t l = 0; l < leagues; ++l)
        legendEntry(toQt(leagueCaption(teams.teams.leagues[l])), qtColour(teams.colours[l]),
                    QLegend::MarkerShapeRectangle);
    if (scatter)
        for (std::size_t d = 0; d < teams.teams.divisions.size(); ++d)
            legendEntry(toQt(divisionCaption(teams.teams.divisions[d])), QColor(110, 110, 110),
                        qtShape(divisionShape(d)).legend);
    legendEntry("League average", QColor(110, 110, 110), QLegend::MarkerShapeFromSeries, Qt::DashLine);
    for (QAbstractSeries* series : unlisted)
        for (QLegendMarker* marker : chart_->legend()->markers(series))
            marker->setVisible(false);
}

void ChartSeries::plot(const std::vector<std::size_t>& figures)
{
    // A null mark_ means build has not run since the chart was last emptied.
    if (!teams_ || !mark_)
        return;
    figures_ = figures;
    const ChartTeams& t = *teams_;
    const std::size_t leagues = t.teams.leagues.size();
    if (kind_ == ChartKind::Scatter) {
        // at throws if fewer than two figures are given for a scatter.
        const std::size_t across = figures.at(0), up = figures.at(1);
        scatter_ =
            planScatter(t.teams, t.values(across), t.values(up), t.figures()[across].derived, t.figures()[up].derived);
        for (std::size_t g = 0; g < t.groups.size(); ++g) {
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(t.groups[g].teams.size()));
            for (const std::size_t team : t.groups[g].teams)
                points.append(QPointF(scatter_.x[team], scatter_.y[team]));
            pointSeries_[g]->replace(points);
        }
        setAxis(xAxis_, scatter_.xAxis, figureLabel(t, across));
        setAxis(yAxis_, scatter_.yAxis, figureLabel(t, up));
        for (std::size_t l = 0; l < leagues; ++l) {
            const LeagueMean& m = scatter_.means[l];
            // The mean lines span the whole axis range, so they cross the plot from edge to edge.
            meanSeries_[2 * l]->replace({{m.x, scatter_.yAxis.min}, {m.x, scatter_.yAxis.max}});
            meanSeries_[2 * l + 1]->replace({{scatter_.xAxis.min, m.y}, {scatter_.xAxis.max, m.y}});
        }
        chart_->setTitle(figureLabel(t, up) + " against " + figureLabel(t, across));
    } else {
        const std::size_t figure = figures.at(0);
        bars_ = planBars(t.teams, t.values(figure), t.figures()[figure].derived);
        std::vector<BarsItem::Bar> bars;
        bars.reserve(bars_.order.size());
        for (std::size_t rank = 0; rank < bars_.order.size(); ++rank) {
            const std::size_t team = bars_.order[rank];
            // Rank 2 spans from 2 + kBarGap to 3 − kBarGap. That bar is centred on 2.5, where its
            // name and its ring go.
            bars.push_back({static_cast<double>(rank) + kBarGap, static_cast<double>(rank + 1) - kBarGap,
                            bars_.values[team], qtColour(t.colours[t.teams.league[team]])});
        }
        const auto n = static_cast<double>(bars_.order.size());
        for (std::size_t l = 0; l < leagues; ++l)
            meanSeries_[l]->replace({{0, bars_.means[l].x}, {n, bars_.means[l].x}});
        // With no bars the range would be 0 to 0, and the pixel scales in BarsItem::paint and
        // teamAt divide by that width.
        xAxis_->setRange(0, std::max(n, 1.0));
        barNames_.clear();
        // A stride of 0 defeats nameBars' same-stride shortcut, so the new names are written even
        // when the stride has not changed.
        barNameStride_ = 0;
        if (namesDrawn(bars_.order.size()))
            barNames_ = t.barLabels(bars_.order);
        nameBars();
        setAxis(yAxis_, bars_.valueAxis, figureLabel(t, figure));
        chart_->setTitle(QString("%1, %2 %3, largest first")
                             .arg(figureLabel(t, figure))
                             .arg(bars_.order.size())
                             .arg(QString::fromLatin1(chartSubjectKey(t.subject()))));
        // The bars come last, after the axes they are drawn on have their new ranges.
        barsItem_->setBars(std::move(bars));
    }
    // placeNames returns at once for bars; the rings need the new plan for their places.
    placeNames();
    placeRings();
}

void ChartSeries::placeNames()
{
    // Names exist only when build made one for every team, and the plan must cover the same teams,
    // or placement would index past either.
    if (kind_ != ChartKind::Scatter || !mark_ || !teams_ || names_.size() != teams_->size() ||
        scatter_.x.size() != names_.size())
        return;
    const QRectF area = chart_->plotArea();
    LabelSurroundings around;
    around.area = {area.x(), area.y(), area.width(), area.height()};
    around.markerSize = kMarkerSize;
    around.lineWidth = kLineClearance;
    for (const LeagueMean& m : scatter_.means) {
        // mapToPosition needs a series attached to both axes. The mark ring is always present
        // after build, even when empty.
        const QPointF at = chart_->mapToPosition(QPointF(m.x, m.y), mark_);
        around.verticals.push_back(at.x());
        around.horizontals.push_back(at.y());
    }
    std::vector<LabelPoint> points;
    std::vector<LabelSize> sizes;
    for (std::size_t t = 0; t < names_.size(); ++t) {
        const QPointF at = chart_->mapToPosition(valuePointOf(t), mark_);
        points.push_back({at.x(), at.y()});
        const QRectF box = names_[t]->boundingRect();
        sizes.push_back({box.width(), box.height()});
    }
    // placeLabels gives no box for a name that finds no room; that name stays hidden.
    const std::vector<std::optional<LabelBox>> placed = placeLabels(points, sizes, around);
    for (std::size_t t = 0; t < names_.size(); ++t) {
        names_[t]->setVisible(placed[t].has_value());
        if (placed[t])
            names_[t]->setPos(placed[t]->x, placed[t]->y);
    }
}

void ChartSeries::nameBars()
{
    auto* axis = qobject_cast<QCategoryAxis*>(xAxis_);
    if (kind_ != ChartKind::Bars || !axis)
        return;
    std::size_t stride = 0;
    if (!barNames_.empty()) {
        // With 300 names over a 900-pixel plot, each bar is 3 pixels wide. barNameStride then
        // picks how many bars apart the slanted names must stand to avoid overlap.
        const double pitch = chart_->plotArea().width() / static_cast<double>(barNames_.size());
        stride = barNameStride(pitch, QFontMetricsF(axis->labelsFont()).height(), kBarNameAngle);
    }
    // Changing the names may move the plot area, which asks for them again.
    if ((stride == barNameStride_ && stride != 0) || namingBars_)
        return;
    namingBars_ = true;
    const ScopeExit done([this] { namingBars_ = false; });
    barNameStride_ = stride;
    // Every old category is removed first, so names from an earlier figure or stride do not
    // linger.
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    axis->setTruncateLabels(false);
    axis->setStartValue(0);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A negative angle turns the text anticlockwise, so names climb from the axis.
    axis->setLabelsAngle(-static_cast<int>(kBarNameAngle));
    // Each name stands under the middle of its bar.
    for (std::size_t rank = 0; stride && rank < barNames_.size(); rank += stride)
        axis->append(mixedToQt(barNames_[rank]), static_cast<double>(rank) + 0.5);
}

QPointF ChartSeries::valuePointOf(std::size_t team) const
{
    if (kind_ == ChartKind::Scatter)
        return {scatter_.x[team], scatter_.y[team]};
    // A bar's x comes from its rank, found by a linear search of the order. A team missing from
    // the order gets the order's size as its rank.
    const auto rank = std::find(bars_.order.begin(), bars_.order.end(), team) - bars_.order.begin();
    return {static_cast<double>(rank) + 0.5, bars_.values[team]};
}

void ChartSeries::placeRings()
{
    if (!mark_)
        return;
    const std::size_t plotted = kind_ == ChartKind::Scatter ? scatter_.x.size() : bars_.values.size();
    // Each ring is emptied, then given the team's point only while that index lies within the
    // current plan. This drops an index left over from other teams.
    for (const auto& [ring, team] : {std::pair{mark_, marked_}, {step_, stepped_}}) {
        ring->clear();
        if (team && *team < plotted)
            ring->append(valuePointOf(*team));
    }
}

void ChartSeries::setMarked(std::optional<std::size_t> team)
{
    marked_ = team;
    placeRings();
}

void ChartSeries::setStepped(std::optional<std::size_t> team)
{
    stepped_ = team;
    placeRings();
}

void ChartSeries::setRingsShown(bool marked, bool stepped)
{
    if (mark_)
        mark_->setVisible(marked);
    if (step_)
        step_->setVisible(stepped);
}

std::size_t ChartSeries::plottedTeams() const
{
    std::size_t n = 0;
    for (const QXYSeries* s : pointSeries_)
        n += static_cast<std::size_t>(s->count());
    // In a scatter the bars item is null. In bars no point series exist, so one of the two terms
    // is always 0.
    return n + (barsItem_ ? barsItem_->count() : 0);
}

std::size_t ChartSeries::drawnNames() const
{
    if (kind_ == ChartKind::Bars) {
        const auto* axis = qobject_cast<const QCategoryAxis*>(xAxis_);
        // Bars count their axis categories, which hold only the named ranks, not every bar.
        return axis ? static_cast<std::size_t>(axis->count()) : 0;
    }
    return static_cast<std::size_t>(
        std::count_if(names_.begin(), names_.end(), [](const QGraphicsSimpleTextItem* n) { return n->isVisible(); }));
}

std::optional<QPointF> ChartSeries::pointOf(std::size_t team) const
{
    const std::size_t plotted = kind_ == ChartKind::Scatter ? scatter_.x.size() : bars_.values.size();
    if (!mark_ || team >= plotted)
        return std::nullopt;
    // The result is in the chart's own coordinates, the same as teamAt takes.
    return chart_->mapToPosition(valuePointOf(team), mark_);
}

std::optional<std::size_t> ChartSeries::teamAt(QPointF inChart, double radius) const
{
    if (!mark_ || !teams_ || teams_->size() == 0)
        return std::nullopt;
    const QRectF area = chart_->plotArea();
    // Widening the plot area by the radius lets a point on its edge be picked from just outside
    // it.
    if (!area.adjusted(-radius, -radius, radius, radius).contains(inChart))
        return std::nullopt;
    const QPointF value = chart_->mapToValue(inChart, mark_);
    // These are pixels per axis unit, so nearestPoint can measure the radius in pixels on both
    // axes.
    const double xScale = area.width() / (xAxis_->max() - xAxis_->min());
    const double yScale = area.height() / (yAxis_->max() - yAxis_->min());
    if (kind_ == ChartKind::Scatter)
        return nearestPoint(scatter_.x, scatter_.y, value.x(), value.y(), xScale, yScale, radius);
    const auto rank = barAt(value.x(), bars_.order.size());
    if (!rank)
        return std::nullopt;
    const std::size_t team = bars_.order[*rank];
    const double v = bars_.values[team];
    // Three pixels as a value: at 200 pixels per unit the slack is 0.015, so a zero-height bar can
    // still be picked near the zero line.
    const double slack = 3 / yScale;  // a bar of nothing can still be pointed at
    // The bar runs between 0 and its value, so a negative bar is hit below the zero line.
    if (value.y() < std::min(v, 0.0) - slack || value.y() > std::max(v, 0.0) + slack)
        return std::nullopt;
    return team;
}

std::vector<std::size_t> ChartSeries::stepOrder() const
{
    // For bars, stepping follows the bars from largest to smallest; for a scatter, the plan gives
    // the order.
    return kind_ == ChartKind::Scatter ? scatterStepOrder(scatter_) : bars_.order;
}

}  // namespace runqlx
