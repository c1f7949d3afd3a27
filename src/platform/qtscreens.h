// The screens as Qt has them now, for the placement rules of windowfit.h.
#pragma once
#include <QRect>
#include <vector>

#include "platform/windowfit.h"

namespace runqlx {

inline ScreenRect screenRect(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// The free area of every screen (without panels and docks).
std::vector<ScreenRect> availableScreenAreas();

// A remembered frame (position and size) is used again only when its title
// bar lies whole on a screen's free area and most of the window with it, and
// it is no larger than that screen's free area: screens and their scale may
// have changed since it was remembered.
bool rememberedFrameUsable(const QRect& frame);

}  // namespace runqlx
