/*
 * Turns the chart view's mouse and key events into calls of the window's callbacks, each made only
 * when that callback is set. Every move reports the pointer. A left release within four pixels of
 * its press counts as a click. Unmodified arrows, Home, End, Enter and space step or choose. Other
 * keys, and any key held with Ctrl, Alt or Meta, go on to QChartView.
 */
#include "charts/ui/chartcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace runqlx {

ChartCanvas::ChartCanvas(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    // Strong focus lets the view take the keyboard by a click or by Tab, so the stepping keys
    // reach it.
    setFocusPolicy(Qt::StrongFocus);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    if (hovered)
        hovered(event->position().toPoint());
}

void ChartCanvas::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->position().toPoint();
    QChartView::mousePressEvent(event);
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    QChartView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Distance is Manhattan: a press at (10,10) released at (12,13) is 5 apart, so it is a drag
    // and not a click.
    if (event->button() == Qt::LeftButton && (at - pressedAt_).manhattanLength() <= 4 && clicked)
        clicked(at);
}

void ChartCanvas::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QChartView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (stepped)
            stepped(1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (stepped)
            stepped(-1);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (steppedToEnd)
            steppedToEnd(event->key() == Qt::Key_End);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (chosen)
            chosen();
        break;
    default:
        QChartView::keyPressEvent(event);
        return;
    }
    event->accept();
}

}  // namespace runqlx
