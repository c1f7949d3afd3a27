// Where a window goes on the screens it has: the size it takes on a screen's
// free area (a window larger than that area is shown smaller, its contents
// scrolling), where it is centred, and whether a remembered position can be
// used again (the screens may have changed since, or their scale).
#pragma once
#include <vector>

namespace runqlx {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenSize {
    int width = 0, height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The size of a window whose contents want `wanted`, on a free area of
// `available`, when its frame (title bar and borders) adds `frame`: the
// wanted size, made smaller where the area is not big enough.
ScreenSize fittedSize(ScreenSize wanted, ScreenRect available, ScreenSize frame);

// The place of a window of `size` (frame included) centred on `over` (the
// window it belongs to), moved as little as needed to lie within `available`.
ScreenRect centredWithin(ScreenSize size, ScreenRect over, ScreenRect available);

// A remembered place of a window (`frame`: its whole frame) is used only when
// its title bar (the top `titleHeight` pixels, over the whole width) lies on
// one screen's free area and most of the window (more than half of it) lies
// on the screens.
bool placeStillUsable(ScreenRect frame, int titleHeight, const std::vector<ScreenRect>& screens);

// A remembered place and size: usable as placeStillUsable says, and no larger
// than the free area of a screen that holds its title bar, so that all of the
// window can be brought into view there.
bool frameStillFits(ScreenRect frame, int titleHeight, const std::vector<ScreenRect>& screens);

}  // namespace runqlx
