#include "teams/ui/runprogress.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "teams/catalogue.h"

namespace runqlx {

Runprogress::Runprogress(QWidget* owner) : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("Runprogress");
    setFixedSize(kWidth, kHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // One sunken panel fills the window.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    outer->addWidget(panel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(3);
    heading_ = new QLabel(QString::fromLatin1(kProgressHeading), panel);
    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    heading_->setFont(headingFont);

    // The two status lines share one cell; the front one fills its own
    // background, so only its text shows and quick changes do not flicker.
    auto* statusCell = new QGridLayout();
    statusCell->setContentsMargins(0, 0, 0, 0);
    statusBack_ = new QLabel(QString::fromLatin1(kProgressStatusLayout), panel);
    statusFront_ = new QLabel(QString::fromLatin1(kProgressStatusLayout), panel);
    statusFront_->setAutoFillBackground(true);
    statusCell->addWidget(statusBack_, 0, 0);
    statusCell->addWidget(statusFront_, 0, 0);

    percent_ = new QLabel(QString::fromLatin1(kProgressPercentLayout), panel);
    bar_ = new QProgressBar(panel);
    bar_->setRange(0, 10000);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(16);

    for (QLabel* l : {heading_, statusBack_, statusFront_, percent_})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(heading_);
    layout->addLayout(statusCell);
    layout->addWidget(percent_);
    layout->addWidget(bar_);
}

void Runprogress::showCentredOn(QWidget* owner)
{
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    show();
    paintNow();
}

void Runprogress::stepAsideFrom(QWidget* owner)
{
    // Message boxes open in the middle of the main window, or of the screen
    // while the main window is not shown yet (the scan at start-up).
    QRect screenArea;
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        screenArea = screen->availableGeometry();
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry() : screenArea;
    if (!area.isValid())
        return;
    // Room above the middle for a message box of up to this half height.
    constexpr int kMessageHalfHeight = 150;
    int top = area.center().y() - kMessageHalfHeight - kHeight;
    if (screenArea.isValid())
        top = std::max(top, screenArea.top());
    const QPoint place(area.center().x() - kWidth / 2, top);
    if (place == pos())
        return;
    move(place);
    wholeDue_ = true;
}

void Runprogress::setStatus(const QString& text)
{
    if (text == statusFront_->text())
        return;
    statusBack_->setText(text);
    statusFront_->setText(text);
    statusDue_ = true;
}

void Runprogress::setPercentText(const QString& text)
{
    if (text == percent_->text())
        return;
    percent_->setText(text);
    percentDue_ = true;
}

void Runprogress::setBar(int value)
{
    if (value == bar_->value())
        return;
    // QProgressBar paints itself at once when its value changes what it
    // shows; without updates for the moment it only asks the event loop to.
    bar_->setUpdatesEnabled(false);
    bar_->setValue(value);
    bar_->setUpdatesEnabled(true);
    barDue_ = true;
}

void Runprogress::paintNow()
{
    // Until the window system has mapped the window, painting it is dropped:
    // let that notice (and other window-system work) through, but no input,
    // so nothing else can start while the scan runs.
    if (!testAttribute(Qt::WA_Mapped))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A repaint of any part of the window paints every part that waits to be
    // painted (a line whose text changed, the bar whose value did), so one
    // of those parts is enough.
    if (wholeDue_)
        repaint();
    else if (statusDue_)
        statusFront_->parentWidget()->repaint(statusFront_->geometry());  // both lines, the front one last
    else if (percentDue_)
        percent_->repaint();
    else if (barDue_)
        bar_->repaint();
    wholeDue_ = statusDue_ = percentDue_ = barDue_ = false;
}

}  // namespace runqlx
