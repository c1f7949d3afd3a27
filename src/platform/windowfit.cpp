#include "platform/windowfit.h"

#include <algorithm>

namespace runqlx {

namespace {

long long area(const ScreenRect& r)
{
    return r.width > 0 && r.height > 0 ? static_cast<long long>(r.width) * r.height : 0;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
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
    return titleOnAScreen && 2 * onScreens > area(frame);
}

bool frameStillFits(ScreenRect frame, int titleHeight, const std::vector<ScreenRect>& screens)
{
    if (!placeStillUsable(frame, titleHeight, screens))
        return false;
    const ScreenRect titleBar{frame.x, frame.y, frame.width, std::min(titleHeight, frame.height)};
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& s) {
        return contains(s, titleBar) && frame.width <= s.width && frame.height <= s.height;
    });
}

}  // namespace runqlx
