#include "led_geometry.h"

#include "led_readout.h"

namespace vorquel {

int LedGeometry::Width() const { return LedReadout::kCells * digitWidth + (LedReadout::kCells - 1) * digitSpacing; }

int LedGeometry::CellLeft(int cell) const { return cell * (digitWidth + digitSpacing); }

std::vector<SegmentShape> CellShapes(const LedGeometry& g, bool hasColon) {
    const double w = g.digitWidth;
    const double h = g.digitHeight;
    const double t = g.segmentThickness;
    const double cut = g.segmentSpacing / 2.0;  // each bar end is cut back by half the spacing
    const double mid = h / 2.0;

    // Outer bars are bevelled at their ends so that they meet their neighbours at
    // a mitre; the middle bar is pointed at both ends.
    std::vector<SegmentShape> shapes = {
        {SegA, {{cut, 0}, {w - cut, 0}, {w - cut - t, t}, {cut + t, t}}},
        {SegB, {{w, cut}, {w, mid - cut}, {w - t, mid - t / 2 - cut}, {w - t, t + cut}}},
        {SegC, {{w, mid + cut}, {w, h - cut}, {w - t, h - t - cut}, {w - t, mid + t / 2 + cut}}},
        {SegD, {{cut, h}, {w - cut, h}, {w - cut - t, h - t}, {cut + t, h - t}}},
        {SegE, {{0, mid + cut}, {0, h - cut}, {t, h - t - cut}, {t, mid + t / 2 + cut}}},
        {SegF, {{0, cut}, {0, mid - cut}, {t, mid - t / 2 - cut}, {t, t + cut}}},
        {SegG,
         {{cut + t / 2, mid},
          {cut + t, mid - t / 2},
          {w - cut - t, mid - t / 2},
          {w - cut - t / 2, mid},
          {w - cut - t, mid + t / 2},
          {cut + t, mid + t / 2}}},
    };
    if (hasColon) {
        // Placed as the original read-out placed them: in a 50 x 100 cell the dots
        // span 19..29 across, the upper one 24..34 and the lower one 69..79 down.
        const int d = g.dotSize;
        const double left = g.digitWidth / 2 - d / 2 - 1;
        shapes.push_back({SegCH, {}, left, static_cast<double>(g.digitHeight / 4 - 1), static_cast<double>(d)});
        shapes.push_back(
            {SegCL, {}, left, static_cast<double>(g.digitHeight * 3 / 4 - d / 2 - 1), static_cast<double>(d)});
    }
    return shapes;
}

}  // namespace vorquel
