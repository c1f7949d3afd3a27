// The screens as Qt has them now, for the placement rules of windowfit.h.
#pragma once
#include <QRect>
#include <QSize>
#include <vector>

#include "platform/windowfit.h"

class QWidget;

namespace runqlx {

inline ScreenRect screenRect(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// What a top-level window's frame (title bar and borders) adds to its size:
// as the window system tells once it is shown, before that as the style draws it.
QSize frameExtent(const QWidget& window);

// The free area of every screen (without panels and docks).
std::vector<ScreenRect> availableScreenAreas();

// A remembered frame (position and size) is used again only when its title
// bar lies whole on a screen's free area and most of the window with it, and
// it is no larger than that screen's free area: screens and their scale may
// have changed since it was remembered.
bool rememberedFrameUsable(const QRect& frame);

// Whether the program can place its own windows: Wayland does not let it (a
// position read there is no position, and one set there is ignored).
bool windowPositionsWork();

}  // namespace runqlx
