/*
 * Pure rectangle arithmetic for placing windows. fittedSize and centredWithin size and clamp one
 * window, besideMainWindow settles two frames in one pass, and placeStillUsable and frameStillFits
 * judge a remembered frame against today's screens. The helpers treat a rectangle as covering x up
 * to but not including x + width. No state is kept, so the calls may come in any order.
 */
#include "platform/windowfit.h"

#include <algorithm>

namespace runqlx {

namespace {

long long area(const ScreenRect& r)
{
    // A rectangle with no positive width or height counts as area zero, which is what
    // intersection's empty result relies on; the product is taken in long long so a large frame
    // cannot overflow int.
    return r.width > 0 && r.height > 0 ? static_cast<long long>(r.width) * r.height : 0;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    // Example: a = {0,0,100,50}, b = {80,10,100,100} give left 80, top 10, right 100, bottom 50,
    // so {80,10,20,40}; rectangles that only touch give right == left and so the empty rectangle.
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

bool contains(const ScreenRect& outer, const ScreenRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

ScreenSize fittedSize(ScreenSize wanted, ScreenRect available, ScreenSize frame)
{
    // Example: wanted 2000x900, available 1920x1040, frame 10x40 gives min(2000,1910) x
    // min(900,1000) = 1910x900; the floor of 1 keeps the size positive even when the frame is
    // larger than the area.
    return {std::max(1, std::min(wanted.width, available.width - frame.width)),
            std::max(1, std::min(wanted.height, available.height - frame.height))};
}

ScreenRect centredWithin(ScreenSize size, ScreenRect over, ScreenRect available)
{
    int x = over.x + (over.width - size.width) / 2;
    int y = over.y + (over.height - size.height) / 2;
    // Within the free area, its top left corner first when it cannot all fit.
    x = std::max(available.x, std::min(x, available.x + available.width - size.width));
    y = std::max(available.y, std::min(y, available.y + available.height - size.height));
    return {x, y, size.width, size.height};
}

SideBySide besideMainWindow(ScreenRect main, ScreenSize wanted, ScreenRect screen, int gap, int minWidth)
{
    const int screenRight = screen.x + screen.width;
    // A window larger than the screen would leave its buttons out of reach.
    int width = std::min(wanted.width, screen.width);
    const int height = std::min(wanted.height, screen.height);
    // Capped so that a window already narrower than minWidth is never widened by the branches
    // below.
    minWidth = std::min(minWidth, width);
    const int roomRight = screenRight - (main.x + main.width + gap);
    // Both rooms are net of the gap and go negative when the main window reaches past an edge.
    // Example: screen {0,0,1920,1080}, main x 200 width 1000, gap 10 gives roomRight 710 and
    // roomLeft 190.
    const int roomLeft = main.x - gap - screen.x;
    int x = 0;
    if (width <= roomRight) {
        x = main.x + main.width + gap;
    } else if (width <= roomLeft) {
        x = main.x - gap - width;
    } else if (std::max(roomRight, roomLeft) >= minWidth) {
        const bool right = roomRight >= roomLeft;
        width = right ? roomRight : roomLeft;
        x = right ? main.x + main.width + gap : screen.x;
    } else {
        // The main window makes room, towards the side it is nearer to.
        const int room = screen.width - main.width - gap;
        const bool right = roomRight >= roomLeft;
        if (room >= minWidth) {
            width = std::min(width, room);
            // Continuing the example with wanted 800 and minWidth 750: room 910, right side,
            // main.x = 1920-800-10-1000 = 110 and the window at x 1120, ending exactly at 1920.
            main.x = right ? screenRight - width - gap - main.width : screen.x + width + gap;
            x = right ? main.x + main.width + gap : screen.x;
        } else {
            main.x = screen.x;
            width = minWidth;
            x = screenRight - width;
        }
    }
    main.x = std::max(std::min(main.x, screenRight - main.width), screen.x);
    x = std::max(std::min(x, screenRight - width), screen.x);
    // The window keeps the main window's top unless that would push its bottom below the screen.
    const int y = std::max(std::min(main.y, screen.y + screen.height - height), screen.y);
    return {main, {x, y, width, height}};
}

bool placeStillUsable(ScreenRect frame, int titleHeight, const std::vector<ScreenRect>& screens)
{
    if (area(frame) == 0)
        return false;
    const ScreenRect titleBar{frame.x, frame.y, frame.width, std::min(titleHeight, frame.height)};
    bool titleOnAScreen = false;
    long long onScreens = 0;
    for (const ScreenRect& s : screens) {
        titleOnAScreen = titleOnAScreen || contains(s, titleBar);
        onScreens += area(intersection(s, frame));
    }
    // Doubling the sum avoids a division; exactly half on the screens is not enough.
    return titleOnAScreen && 2 * onScreens > area(frame);
}

bool frameStillFits(ScreenRect frame, int titleHeight, const std::vector<ScreenRect>& screens)
{
    if (!placeStillUsable(frame, titleHeight, screens))
        return false;
    const ScreenRect titleBar{frame.x, frame.y, frame.width, std::min(titleHeight, frame.height)};
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& s) {
        // The same screen has to hold the title bar and be at least as wide and as tall as the
        // frame.
        return contains(s, titleBar) && frame.width <= s.width && frame.height <= s.height;
    });
}

}  // namespace runqlx
