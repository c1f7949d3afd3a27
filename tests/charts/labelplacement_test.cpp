// Where the chart writes its teams' names: never over another name, a point
// or an average line, always inside the plot area and near the point it
// names; and which bar names are written when the bars stand close.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "charts/labelplacement.h"

namespace runqlx {
namespace {

const LabelBox kArea{50, 20, 700, 500};

double distanceToBox(const LabelPoint& p, const LabelBox& b)
{
    const double dx = std::max({b.x - p.x, 0.0, p.x - b.right()});
    const double dy = std::max({b.y - p.y, 0.0, p.y - b.bottom()});
    return std::hypot(dx, dy);
}

// Everything a placement must keep: inside the area, clear of every line,
// marker and other name, and near its own point.
void expectClear(const std::vector<LabelPoint>& points, const std::vector<LabelSize>& sizes,
                 const LabelSurroundings& around, const std::vector<std::optional<LabelBox>>& placed)
{
    ASSERT_EQ(placed.size(), points.size());
    const double m = around.markerSize;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        const LabelBox& box = *placed[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(box.within(around.area));
        EXPECT_DOUBLE_EQ(box.width, sizes[i].width);
        EXPECT_LE(distanceToBox(points[i], box), m + around.gap + 2 * sizes[i].height);  // a line or two away
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (j != i && placed[j]) {
                EXPECT_FALSE(box.intersects(*placed[j])) << "overlaps the name of " << j;
            }
            EXPECT_FALSE(box.intersects({points[j].x - m / 2, points[j].y - m / 2, m, m})) << "covers point " << j;
        }
        for (const double x : around.verticals)
            EXPECT_FALSE(
                box.intersects({x - around.lineWidth / 2, around.area.y, around.lineWidth, around.area.height}));
        for (const double y : around.horizontals)
            EXPECT_FALSE(
                box.intersects({around.area.x, y - around.lineWidth / 2, around.area.width, around.lineWidth}));
    }
}

TEST(LabelPlacement, ANameStandsRightOfItsPointAndMovesWhereThatIsTaken)
{
    LabelSurroundings around;
    around.area = kArea;
    const LabelSize size{60, 14};
    // Alone: to the right, centred on the point.
    auto placed = placeLabels({{200, 200}}, {size}, around);
    ASSERT_TRUE(placed[0]);
    EXPECT_EQ(*placed[0], (LabelBox{200 + 4.5 + 3, 193, 60, 14}));
    // At the right edge of the area: to the left instead.
    placed = placeLabels({{740, 200}}, {size}, around);
    ASSERT_TRUE(placed[0]);
    EXPECT_LT(placed[0]->right(), 740);
    // An average line just right of the point: the name keeps clear of it.
    around.verticals = {220};
    placed = placeLabels({{200, 200}}, {size}, around);
    ASSERT_TRUE(placed[0]);
    EXPECT_LT(placed[0]->right(), 220 - 1.5);
    // Two points side by side: the second name does not run into the first.
    around.verticals.clear();
    const std::vector<LabelPoint> pair{{200, 200}, {205, 202}};
    placed = placeLabels(pair, {size, size}, around);
    expectClear(pair, {size, size}, around, placed);
    EXPECT_TRUE(placed[0] && placed[1]);
}

TEST(LabelPlacement, ACrowdKeepsItsNamesApartAndDropsWhatFindsNoRoom)
{
    LabelSurroundings around;
    around.area = kArea;
    // A point in the middle of a tight crowd, lines through it.
    std::vector<LabelPoint> points{{400, 300}};
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (dx || dy)
                points.push_back({400 + dx * 10.0, 300 + dy * 10.0});
    const std::vector<LabelSize> sizes(points.size(), {70, 14});
    around.verticals = {395};
    around.horizontals = {305};
    const auto placed = placeLabels(points, sizes, around);
    expectClear(points, sizes, around, placed);
    EXPECT_FALSE(placed[0]);  // no room: left out, not drawn over another
    EXPECT_TRUE(placed[1]);   // the crowd's edge has room
}

TEST(LabelPlacement, FortyTeamsOfALeagueHaveTheirNamesApart)
{
    // Leagues of forty made-up teams, bunched around their averages as real
    // figures are, with two leagues' average lines across them.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::normal_distribution<double> across(400, 90), up(270, 70);
        std::uniform_int_distribution<int> letters(4, 8);
        std::vector<LabelPoint> points;
        std::vector<LabelSize> sizes;
        for (int t = 0; t < 40; ++t) {
            points.push_back({std::clamp(across(random), 60.0, 740.0), std::clamp(up(random), 30.0, 510.0)});
            sizes.push_back({7.0 * letters(random), 14});
        }
        LabelSurroundings around;
        around.area = kArea;
        around.verticals = {390, 415};
        around.horizontals = {260, 282};
        const auto placed = placeLabels(points, sizes, around);
        expectClear(points, sizes, around, placed);
        const auto named = std::count_if(placed.begin(), placed.end(), [](const auto& p) { return p.has_value(); });
        EXPECT_GE(named, 24);  // most teams keep their names
    }
}

TEST(LabelPlacement, BarsTooCloseForEveryNameNameEveryFewBars)
{
    const struct {
        double pitch, height, angle;
        std::size_t stride;
    } cases[] = {
        {40, 14, 60, 1},    // a few wide bars: every one named
        {12.5, 14, 60, 2},  // forty bars in 500 pixels
        {12.5, 14, 90, 2}, {20, 14, 90, 1},
        {3, 14, 60, 7},    {0, 14, 60, 1},  // no room worked out yet: nothing is skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        const std::size_t stride = barNameStride(c.pitch, c.height, c.angle);
        EXPECT_EQ(stride, c.stride);
        // Names that many bars apart stand clear of each other, one fewer would not.
        const double apart = c.pitch * std::sin(c.angle * M_PI / 180);
        if (apart > 0) {
            EXPECT_GE(stride * apart, c.height + 2);
            if (stride > 1) {
                EXPECT_LT((stride - 1) * apart, c.height + 2);
            }
        }
    }
}

}  // namespace
}  // namespace runqlx
