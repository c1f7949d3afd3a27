#include "charts/ui/barsitem.h"

#include <QChart>
#include <QPainter>
#include <QValueAxis>
#include <cmath>

namespace runqlx {

namespace {
// Bars at least this wide get a darker edge, which sets a light bar (yellow)
// off the white behind it.
constexpr int kEdgedWidth = 4;
}  // namespace

BarsItem::BarsItem(QChart* chart, QValueAxis* x, QValueAxis* y) : QGraphicsItem(chart), chart_(chart), x_(x), y_(y)
{
    // Over the grid, under the averages' lines and the selection's ring.
    setZValue(3.5);
}

void BarsItem::setBars(std::vector<Bar> bars)
{
    bars_ = std::move(bars);
    areaChanged();
}

void BarsItem::areaChanged()
{
    prepareGeometryChange();
    update();
}

QRectF BarsItem::boundingRect() const
{
    return chart_->plotArea();
}

void BarsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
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
        const int right = std::max(static_cast<int>(std::ceil(area.left() + (b.to - x_->min()) * xScale)), left + 1);
        const double top = area.bottom() - (b.value - y_->min()) * yScale;
        const int high = static_cast<int>(std::round(std::min(top, zero)));
        const int low = static_cast<int>(std::round(std::max(top, zero)));
        const QRect bar(QPoint(left, high), QPoint(right - 1, std::max(low - 1, high)));
        painter->fillRect(bar, b.colour);
        if (bar.width() >= kEdgedWidth && bar.height() >= 2) {
            painter->setPen(b.colour.darker(140));
            painter->drawRect(bar.adjusted(0, 0, -1, -1));
        }
    }
    painter->restore();
}

}  // namespace runqlx
