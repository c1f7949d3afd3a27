/*
 * Implements the modal about box: a drawn baseball above a fixed column of centred text lines, in
 * a window whose title bar has no system buttons. Any mouse press closes it with accept(), whether
 * on the dialog itself through mousePressEvent or on a child through the event filter installed on
 * every child. Escape is swallowed, so a click is the only way out.
 */
#include "app/runabout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace runqlx {

namespace {
// A small baseball, drawn rather than shipped as a file.
QPixmap baseballPicture()
{
    // The pixmap is 48 x 48 and transparent, with the ball inset 3 px. Each red seam is an arc of
    // a rectangle that hangs off one side. Angles are in sixteenths of a degree: -60·16 with a
    // 120·16 sweep bows toward the centre from the left, and 120·16 mirrors it on the right.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(250, 248, 240));
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    p.setPen(QPen(QColor(200, 30, 30), 1.6));
    p.drawArc(QRectF(-14, 6, 30, 36), -60 * 16, 120 * 16);
    p.drawArc(QRectF(32, 6, 30, 36), 120 * 16, 120 * 16);
    return pm;
}
}  // namespace

// CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the close, minimise
// and maximise buttons.
Runabout::Runabout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("About Run QLX...");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* picture = new QLabel(this);
    picture->setPixmap(baseballPicture());
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    for (const char* line : {"Run QLX", "Version 2.2.2", "Build:  March 4, 2003",
                             "A front end for the QLX baseball engine", "Play ball, and keep your box scores."}) {
        auto* l = new QLabel(QString::fromLatin1(line), this);
        l->setAlignment(Qt::AlignCenter);
        // Each label is named by its own text so that it can be found by that text.
        l->setObjectName(QString::fromLatin1(line));
        layout->addWidget(l);
    }
    // Every child passes its clicks to the box, so that a click anywhere closes it.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The fixed size follows the layout's size hint, so the box cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Runabout::showCentredOn(QWidget* owner)
{
    adjustSize();
    // Centres on the owner's geometry; with a null owner the window manager places the box.
    // adjustSize first makes rect() match the final size.
    if (owner)
        move(owner->geometry().center() - rect().center());
    // exec() blocks until a click calls accept().
    exec();
}

void Runabout::mousePressEvent(QMouseEvent* event)
{
    // The base class handles the press before the box closes.
    QDialog::mousePressEvent(event);
    accept();
}

bool Runabout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        accept();
        // Returning true consumes the press, so the child never acts on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Runabout::keyPressEvent(QKeyEvent* event)
{
    // Esc is not offered: the box closes on a click only.
    if (event->key() == Qt::Key_Escape)
        return;
    // Every key other than Escape gets QDialog's usual handling.
    QDialog::keyPressEvent(event);
}

}  // namespace runqlx
