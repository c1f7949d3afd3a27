// Where windows go on the screens they have: sizes fitted to a free area, a
// window centred over its owner, a window beside the main window, and whether
// a remembered place still serves.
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

TEST(WindowFit, AWindowOpensBesideTheMainWindowWhichMakesRoomWhereItMust)
{
    const ScreenRect wide{0, 0, 1920, 1080};
    const struct {
        const char* what;
        ScreenRect screen, main;
        ScreenSize wanted;
        SideBySide expected;
    } cases[] = {
        {"room on the right", wide, {100, 100, 700, 500}, {900, 600}, {{100, 100, 700, 500}, {808, 100, 900, 600}}},
        {"room on the left only",
         wide,
         {1000, 100, 700, 500},
         {900, 600},
         {{1000, 100, 700, 500}, {92, 100, 900, 600}}},
        {"narrowed to the roomier side",
         wide,
         {600, 100, 700, 500},
         {900, 600},
         {{600, 100, 700, 500}, {1308, 100, 612, 600}}},
        {"low on the screen", wide, {100, 700, 700, 500}, {900, 600}, {{100, 700, 700, 500}, {808, 480, 900, 600}}},
        {"wider and taller than the screen",
         wide,
         {100, 100, 700, 500},
         {2000, 1200},
         {{100, 100, 700, 500}, {808, 0, 1112, 1080}}},
        // A main window centred on a screen 1600 or 1366 wide leaves too
        // little on either side: it moves to the left edge, the window
        // beside it as wide as the rest.
        {"centred on 1600",
         {0, 0, 1600, 1000},
         {449, 100, 702, 470},
         {900, 640},
         {{0, 100, 702, 470}, {710, 100, 890, 640}}},
        {"centred on 1366",
         {0, 0, 1366, 768},
         {332, 100, 702, 470},
         {900, 640},
         {{0, 100, 702, 470}, {710, 100, 656, 640}}},
        {"nearer the right edge: the window goes left",
         {0, 0, 1600, 1000},
         {500, 100, 702, 470},
         {900, 640},
         {{898, 100, 702, 470}, {0, 100, 890, 640}}},
        {"moved as little as needed",
         {0, 0, 1600, 1000},
         {449, 100, 702, 470},
         {700, 640},
         {{190, 100, 702, 470}, {900, 100, 700, 640}}},
        {"too narrow for both",
         {0, 0, 800, 600},
         {49, 30, 702, 470},
         {900, 640},
         {{0, 30, 702, 470}, {280, 0, 520, 600}}},
        {"a second screen",
         {1920, 0, 1920, 1080},
         {2000, 50, 700, 500},
         {900, 600},
         {{2000, 50, 700, 500}, {2708, 50, 900, 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SideBySide placed = besideMainWindow(c.main, c.wanted, c.screen, 8, 520);
        EXPECT_EQ(placed, c.expected);
        // Both on the screen, side by side wherever the screen holds both.
        for (const ScreenRect& r : {placed.main, placed.window}) {
            EXPECT_GE(r.x, c.screen.x);
            EXPECT_LE(r.x + r.width, c.screen.x + c.screen.width);
        }
        if (c.screen.width >= c.main.width + 8 + 520) {
            const bool apart = placed.window.x >= placed.main.x + placed.main.width ||
                               placed.window.x + placed.window.width <= placed.main.x;
            EXPECT_TRUE(apart);
        }
    }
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
