// Where a window goes on the screens it has: the size it takes on a screen's
// free area (a window larger than that area is shown smaller, its contents
// scrolling), where it is centred, where a window opens beside the main
// window, and whether a remembered position can be used again (the screens
// may have changed since, or their scale).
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

// Where a window that wants `wanted` (frame included) opens beside the main
// window `main` (its frame) on the free area `screen`, `gap` apart, without
// covering it: to its right at the size it wants when that fits, else to its
// left; else narrowed to the roomier side while that leaves it `minWidth`.
// When neither side leaves that much, the main window moves across (as
// little as needed, its height kept) so that the window fits beside it at up
// to the width it wants. Only a screen too narrow for both makes them
// overlap: the main window then stands at the screen's left edge and the
// window, `minWidth` wide, at its right edge. Neither is larger than the
// screen, nor off it.
struct SideBySide {
    ScreenRect main;    // the main window's frame, moved or as it was
    ScreenRect window;  // the new window's frame
    bool operator==(const SideBySide&) const = default;
};
SideBySide besideMainWindow(ScreenRect main, ScreenSize wanted, ScreenRect screen, int gap, int minWidth);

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
