#include "platform/qtscreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace runqlx {

namespace {

// The height of a title bar as the rule counts it.
constexpr int kTitleHeight = 32;

}  // namespace

std::vector<ScreenRect> availableScreenAreas()
{
    std::vector<ScreenRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screenRect(screen->availableGeometry()));
    return areas;
}

bool rememberedFrameUsable(const QRect& frame)
{
    if (!placeStillUsable(screenRect(frame), kTitleHeight, availableScreenAreas()))
        return false;
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft() + QPoint(frame.width() / 2, kTitleHeight / 2));
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    return frame.width() <= area.width() && frame.height() <= area.height();
}

}  // namespace runqlx
