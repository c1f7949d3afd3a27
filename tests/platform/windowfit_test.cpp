// Where windows go on the screens they have: sizes fitted to a free area, a
// window centred over its owner, and whether a remembered place still serves.
#include <gtest/gtest.h>

#include "platform/windowfit.h"

namespace runqlx {
namespace {

const ScreenRect kLeft{0, 0, 1600, 1170};  // a free area above a 30-pixel panel
const ScreenRect kRight{1600, 0, 1280, 1024};

TEST(WindowFit, ASizeShrinksOnlyWhereTheFreeAreaIsTooSmall)
{
    EXPECT_EQ(fittedSize({900, 600}, kLeft, {10, 40}), (ScreenSize{900, 600}));
    EXPECT_EQ(fittedSize({2000, 600}, kLeft, {10, 40}), (ScreenSize{1590, 600}));
    EXPECT_EQ(fittedSize({900, 1500}, kLeft, {10, 40}), (ScreenSize{900, 1130}));
    EXPECT_EQ(fittedSize({900, 600}, {0, 0, 5, 5}, {10, 40}), (ScreenSize{1, 1}));
}

TEST(WindowFit, AWindowIsCentredOverItsOwnerWithinTheFreeArea)
{
    EXPECT_EQ(centredWithin({400, 200}, {100, 100, 800, 600}, kLeft), (ScreenRect{300, 300, 400, 200}));
    // Moved as little as needed to stay on the free area.
    EXPECT_EQ(centredWithin({400, 200}, {1400, 1100, 300, 100}, kLeft), (ScreenRect{1200, 970, 400, 200}));
    // Larger than the area: its top left corner is kept on it.
    EXPECT_EQ(centredWithin({2000, 1500}, {100, 100, 800, 600}, kLeft), (ScreenRect{0, 0, 2000, 1500}));
}

TEST(WindowFit, ARememberedPlaceServesWhileItsTitleBarAndMostOfItAreOnTheScreens)
{
    const std::vector<ScreenRect> screens{kLeft, kRight};
    const struct {
        const char* what;
        ScreenRect frame;
        bool usable;  // placeStillUsable
        bool fits;    // frameStillFits
    } cases[] = {
        {"on the first screen", {100, 100, 900, 640}, true, true},
        {"on the second screen", {1700, 100, 900, 640}, true, true},
        {"title bar across both screens", {1200, 100, 900, 640}, false, false},
        {"title bar above the screens", {100, -10, 900, 640}, false, false},
        {"mostly below the screen", {100, 900, 900, 640}, false, false},
        {"partly below, mostly on it", {100, 600, 900, 640}, true, true},
        {"taller than the second screen", {1700, 0, 900, 1100}, true, false},
        {"wider than the second screen", {1600, 0, 1300, 640}, false, false},
        {"no size", {100, 100, 0, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeStillUsable(c.frame, 32, screens), c.usable);
        EXPECT_EQ(frameStillFits(c.frame, 32, screens), c.fits);
    }
    EXPECT_FALSE(placeStillUsable({100, 100, 900, 640}, 32, {}));
}

}  // namespace
}  // namespace runqlx
