#pragma once

#include "segments.h"

#include <vector>

namespace vorquel {

// The read-out's size settings, in pixels. Cells are upright (no slant).
struct LedGeometry {
    int digitHeight = 100;
    int digitWidth = 50;
    int digitSpacing = 4;
    int segmentThickness = 10;
    int dotSize = 10;
    int segmentSpacing = 2;  // cut out at each bar end; never changed

    static LedGeometry Complete() { return {}; }
    static LedGeometry Compact() { return {30, 10, 1, 2, 2, 2}; }

    int Width() const;  // eleven cells and ten gaps
    int Height() const { return digitHeight; }
    int CellLeft(int cell) const;  // 0-based cell, from the read-out's left edge

    bool operator==(const LedGeometry&) const = default;
};

struct PointF {
    double x = 0;
    double y = 0;
    bool operator==(const PointF&) const = default;
};

// One segment's outline within its cell: a polygon for a bar, a circle for a dot.
struct SegmentShape {
    Segment segment;
    std::vector<PointF> polygon;             // bars
    double left = 0, top = 0, diameter = 0;  // dots: the bounding square
    bool IsDot() const { return polygon.empty(); }
};

// Every segment a cell has, in cell coordinates: the seven bars, and the two
// dots where the cell has a colon.
std::vector<SegmentShape> CellShapes(const LedGeometry& geometry, bool hasColon);

}  // namespace vorquel
