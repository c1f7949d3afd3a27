#include "charts/labelplacement.h"

#include <cmath>

namespace runqlx {

namespace {

// The places tried for a name of `size` beside a point, nearest first; `out`
// moves them that much further from the point.
std::vector<LabelBox> candidates(const LabelPoint& p, const LabelSize& size, const LabelSurroundings& around,
                                 double out)
{
    const double w = size.width, h = size.height;
    const double side = around.markerSize / 2 + around.gap + out;  // beside the marker
    const double corner = around.markerSize / 2 + out;             // across a corner of it
    return {
        {p.x + side, p.y - h / 2, w, h},                          // right
        {p.x - side - w, p.y - h / 2, w, h},                      // left
        {p.x - w / 2, p.y - side - h, w, h},                      // above
        {p.x - w / 2, p.y + side, w, h},                          // below
        {p.x + corner, p.y - corner - around.gap - h, w, h},      // above right
        {p.x + corner, p.y + corner + around.gap, w, h},          // below right
        {p.x - corner - w, p.y - corner - around.gap - h, w, h},  // above left
        {p.x - corner - w, p.y + corner + around.gap, w, h},      // below left
    };
}

}  // namespace

std::vector<std::optional<LabelBox>> placeLabels(const std::vector<LabelPoint>& points,
                                                 const std::vector<LabelSize>& sizes, const LabelSurroundings& around)
{
    std::vector<LabelBox> taken;
    const LabelBox& area = around.area;
    for (const double x : around.verticals)
        taken.push_back({x - around.lineWidth / 2, area.y, around.lineWidth, area.height});
    for (const double y : around.horizontals)
        taken.push_back({area.x, y - around.lineWidth / 2, area.width, around.lineWidth});
    const double m = around.markerSize;
    for (const LabelPoint& p : points)
        taken.push_back({p.x - m / 2, p.y - m / 2, m, m});

    std::vector<std::optional<LabelBox>> placed(points.size());
    for (std::size_t i = 0; i < points.size() && i < sizes.size(); ++i) {
        for (const double out : {0.0, sizes[i].height}) {
            for (const LabelBox& box : candidates(points[i], sizes[i], around, out)) {
                if (!box.within(area))
                    continue;
                bool free = true;
                for (const LabelBox& other : taken)
                    free = free && !box.intersects(other);
                if (free) {
                    placed[i] = box;
                    break;
                }
            }
            if (placed[i])
                break;
        }
        if (placed[i])
            taken.push_back(*placed[i]);
    }
    return placed;
}

std::size_t barNameStride(double pitch, double textHeight, double angleDegrees, double gap)
{
    // Parallel names of bars k apart stand k * pitch * sin(angle) apart,
    // measured across their lines.
    const double across = pitch * std::sin(std::fabs(angleDegrees) * M_PI / 180);
    const double needed = textHeight + gap;
    if (!(across > 0))
        return 1;
    const double stride = std::ceil(needed / across - 1e-9);
    return stride < 1 ? 1 : static_cast<std::size_t>(stride);
}

}  // namespace runqlx
