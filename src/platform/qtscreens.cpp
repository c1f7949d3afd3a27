/*
 * Reads the current screens and a window's frame from Qt and feeds them to the placement rules of
 * windowfit.h.
 */
#include "platform/qtscreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace runqlx {

namespace {

// The height of a title bar as the rule counts it.
constexpr int kTitleHeight = 32;

}  // namespace

QSize frameExtent(const QWidget& window)
{
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    // An empty difference, as before the window system has framed the window, falls back to the
    // style's estimate: twice the frame width plus 8, and the title-bar height plus 8.
    if (!frame.isEmpty())
        return frame;
    const QStyle* style = window.style();
    return QSize(2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8,
                 style->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
}

std::vector<ScreenRect> availableScreenAreas()
{
    std::vector<ScreenRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screenRect(screen->availableGeometry()));
    return areas;
}

bool rememberedFrameUsable(const QRect& frame)
{
    // Every screen's free area is offered, so the frame may fit on any of them.
    return frameStillFits(screenRect(frame), kTitleHeight, availableScreenAreas());
}

bool windowPositionsWork()
{
    // Any platform name beginning with "wayland" counts as Wayland.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace runqlx
