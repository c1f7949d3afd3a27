// Where the chart writes the teams' names: beside each point of a scatter
// where the name overlaps no other name, no point and no average line, and
// stays inside the plot area (else the name is left out: the point still
// names its team when hovered, stepped to or read in the table); and which
// of the bars' slanted names are written when the bars stand too close for
// all of them.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace runqlx {

// A box in pixels, y growing downwards.
struct LabelBox {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool intersects(const LabelBox& other) const
    {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    bool within(const LabelBox& outer) const
    {
        return x >= outer.x && y >= outer.y && right() <= outer.right() && bottom() <= outer.bottom();
    }
    bool operator==(const LabelBox&) const = default;
};

struct LabelPoint {
    double x = 0, y = 0;
};

struct LabelSize {
    double width = 0, height = 0;
};

// What the names must keep clear of.
struct LabelSurroundings {
    LabelBox area;                    // the plot area: names stay inside it
    std::vector<double> verticals;    // x of each vertical line across the area
    std::vector<double> horizontals;  // y of each horizontal line across the area
    double lineWidth = 3;             // the width a line keeps clear, its pen and a margin
    double markerSize = 9;            // every point's marker, a square this wide about it
    double gap = 3;                   // between a marker and its name
};

// The box of each point's name (`sizes[i]` for `points[i]`), or nothing where
// no place near the point is free. Names are placed in the points' order:
// to the right of the point first, then to the left, above, below and
// across the corners, then the same a step further out.
std::vector<std::optional<LabelBox>> placeLabels(const std::vector<LabelPoint>& points,
                                                 const std::vector<LabelSize>& sizes, const LabelSurroundings& around);

// Bars `pitch` pixels apart whose names are written at `angleDegrees` from
// the axis (60 for names that climb to the right): every how-many-th bar is
// named so that the names of `textHeight` stand `gap` pixels apart. 1 where
// every bar's name fits.
std::size_t barNameStride(double pitch, double textHeight, double angleDegrees, double gap = 2);

}  // namespace runqlx
