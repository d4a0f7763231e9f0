/*
 * Pins the sizes of the two LED views and the shapes of the segments in a cell. CellShapes returns
 * bars as polygons and colon dots by corner and diameter; BoundsOf brings both to a plain box, and
 * ShapeOf finds one segment in the list. With these the tests check positions, thickness and
 * containment, while Separated proves that bars do not overlap. Most shape rules run for both
 * views through CellShapesTest.
 */
#include "core/led_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorquel {
namespace {

struct Box {
    double left, top, right, bottom;
};

Box BoundsOf(const SegmentShape& shape) {
    if (shape.IsDot()) return {shape.left, shape.top, shape.left + shape.diameter, shape.top + shape.diameter};
    // The box starts from the first corner and not from zero, which would wrongly stretch it to
    // the cell's origin. A bar must therefore have at least one corner.
    Box box{shape.polygon[0].x, shape.polygon[0].y, shape.polygon[0].x, shape.polygon[0].y};
    for (const PointF& p : shape.polygon) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// Returns a reference into the vector passed in, so the caller must keep that vector alive; the
// tests hold it in a local variable.
const SegmentShape& ShapeOf(const std::vector<SegmentShape>& shapes, Segment segment) {
    const auto found =
        std::find_if(shapes.begin(), shapes.end(), [segment](const SegmentShape& s) { return s.segment == segment; });
    // Throwing makes a missing segment fail the test at once, before the end iterator could be
    // dereferenced.
    if (found == shapes.end()) throw std::runtime_error("segment missing");
    return *found;
}

// Two convex polygons are apart when some edge's normal separates their projections.
bool Separated(const std::vector<PointF>& a, const std::vector<PointF>& b) {
    const auto separatedAlongEdgesOf = [&](const std::vector<PointF>& poly) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const PointF& p = poly[i];
            // The modulo joins the last corner to the first, so the closing edge is tried as well.
            const PointF& q = poly[(i + 1) % poly.size()];
            // The edge turned by a right angle, (dy, -dx). It is not scaled to length one, as only
            // the order of the projections matters.
            const double nx = q.y - p.y;
            const double ny = p.x - q.x;
            // The limits start far beyond any coordinate here, so the first corner replaces both
            // of them.
            double aMin = 1e300, aMax = -1e300, bMin = 1e300, bMax = -1e300;
            for (const PointF& v : a) {
                aMin = std::min(aMin, nx * v.x + ny * v.y);
                aMax = std::max(aMax, nx * v.x + ny * v.y);
            }
            for (const PointF& v : b) {
                bMin = std::min(bMin, nx * v.x + ny * v.y);
                bMax = std::max(bMax, nx * v.x + ny * v.y);
            }
            // Strictly less: polygons that merely touch have equal projections and do not count as
            // apart, so the bars must leave a real gap.
            if (aMax < bMin || bMax < aMin) return true;
        }
        return false;
    };
    // Both sets of edges are needed, since the separating direction may belong to only one of the
    // two polygons.
    return separatedAlongEdgesOf(a) || separatedAlongEdgesOf(b);
}

TEST(LedGeometryTest, SettingsAndSizesOfTheTwoViews) {
    const LedGeometry complete = LedGeometry::Complete();
    const LedGeometry compact = LedGeometry::Compact();
    EXPECT_EQ(complete.digitHeight, 100);
    EXPECT_EQ(complete.digitWidth, 50);
    EXPECT_EQ(complete.digitSpacing, 4);
    EXPECT_EQ(complete.segmentThickness, 10);
    EXPECT_EQ(complete.dotSize, 10);
    EXPECT_EQ(complete.segmentSpacing, 2);
    EXPECT_EQ(compact.digitHeight, 30);
    EXPECT_EQ(compact.digitWidth, 10);
    EXPECT_EQ(compact.digitSpacing, 1);
    EXPECT_EQ(compact.segmentThickness, 2);
    EXPECT_EQ(compact.dotSize, 2);
    EXPECT_EQ(compact.segmentSpacing, 2);
    // Eleven cells with ten gaps between them: 11 * 50 + 10 * 4 = 590, and for the compact view 11
    // * 10 + 10 * 1 = 120.
    EXPECT_EQ(complete.Width(), 590);
    EXPECT_EQ(complete.Height(), 100);
    EXPECT_EQ(compact.Width(), 120);
    EXPECT_EQ(compact.Height(), 30);
}

struct CellCase {
    const char* name;
    LedGeometry geometry;
    int edge;   // the read-out's left edge in the window
    int cell;   // 1-based
    int first;  // first and last pixel column in the window
    int last;
};

std::ostream& operator<<(std::ostream& out, const CellCase& c) { return out << c.name; }

class CellPositionTest : public testing::TestWithParam<CellCase> {};

TEST_P(CellPositionTest, SpansItsColumns) {
    const CellCase& c = GetParam();
    // CellLeft counts cells from 0, the table from 1. Complete cell 8 starts at 239 + 7 * (50 + 4)
    // = 617.
    const int first = c.edge + c.geometry.CellLeft(c.cell - 1);
    EXPECT_EQ(first, c.first);
    // The last column is inclusive, hence the minus one: 617 + 50 - 1 = 666.
    EXPECT_EQ(first + c.geometry.digitWidth - 1, c.last);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellPositionTest,
                         testing::Values(CellCase{"CompleteFirst", LedGeometry::Complete(), 239, 1, 239, 288},
                                         CellCase{"CompleteEighth", LedGeometry::Complete(), 239, 8, 617, 666},
                                         CellCase{"CompleteNinth", LedGeometry::Complete(), 239, 9, 671, 720},
                                         CellCase{"CompleteLast", LedGeometry::Complete(), 239, 11, 779, 828},
                                         CellCase{"CompactFirst", LedGeometry::Compact(), 54, 1, 54, 63},
                                         CellCase{"CompactEighth", LedGeometry::Compact(), 54, 8, 131, 140},
                                         CellCase{"CompactNinth", LedGeometry::Compact(), 54, 9, 142, 151},
                                         CellCase{"CompactLast", LedGeometry::Compact(), 54, 11, 164, 173}),
                         [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(LedGeometryTest, ColonDotsOfTheCompleteView) {
    // The list stays in a local because ShapeOf returns references into it. The dots are 10 wide
    // and centred on x = 24, at heights 29 and 74, all measured from the cell's own corner.
    const std::vector<SegmentShape> shapes = CellShapes(LedGeometry::Complete(), true);
    const Box upper = BoundsOf(ShapeOf(shapes, SegCH));
    const Box lower = BoundsOf(ShapeOf(shapes, SegCL));
    EXPECT_TRUE(ShapeOf(shapes, SegCH).IsDot());
    EXPECT_DOUBLE_EQ(upper.left, 19);
    EXPECT_DOUBLE_EQ(upper.right, 29);
    EXPECT_DOUBLE_EQ(upper.top, 24);
    EXPECT_DOUBLE_EQ(upper.bottom, 34);
    EXPECT_DOUBLE_EQ(lower.left, 19);
    EXPECT_DOUBLE_EQ(lower.right, 29);
    EXPECT_DOUBLE_EQ(lower.top, 69);
    EXPECT_DOUBLE_EQ(lower.bottom, 79);
}

struct ViewCase {
    const char* name;
    LedGeometry geometry;
};

// Lets GoogleTest print a case by its name in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ViewCase& c) { return out << c.name; }

class CellShapesTest : public testing::TestWithParam<ViewCase> {};

TEST_P(CellShapesTest, DotsOnlyInColonCells) {
    const LedGeometry& g = GetParam().geometry;
    // Seven bars without a colon; a colon cell adds the two dots to them and does not replace any.
    EXPECT_EQ(CellShapes(g, false).size(), 7u);
    const std::vector<SegmentShape> withColon = CellShapes(g, true);
    ASSERT_EQ(withColon.size(), 9u);
    for (Segment dot : {SegCH, SegCL}) {
        EXPECT_TRUE(ShapeOf(withColon, dot).IsDot());
        EXPECT_DOUBLE_EQ(ShapeOf(withColon, dot).diameter, g.dotSize);
    }
    // The upper dot above the middle, the lower one below it.
    EXPECT_LT(BoundsOf(ShapeOf(withColon, SegCH)).bottom, g.digitHeight / 2.0);
    EXPECT_GT(BoundsOf(ShapeOf(withColon, SegCL)).top, g.digitHeight / 2.0);
}

TEST_P(CellShapesTest, EveryShapeInsideTheCell) {
    const LedGeometry& g = GetParam().geometry;
    // Asks for the colon too, so the dots are held to the cell's limits along with the bars.
    for (const SegmentShape& shape : CellShapes(g, true)) {
        const Box box = BoundsOf(shape);
        EXPECT_GE(box.left, 0) << shape.segment;
        EXPECT_GE(box.top, 0) << shape.segment;
        EXPECT_LE(box.right, g.digitWidth) << shape.segment;
        EXPECT_LE(box.bottom, g.digitHeight) << shape.segment;
    }
}

TEST_P(CellShapesTest, BarsSitOnTheirEdgesAtTheirThickness) {
    const LedGeometry& g = GetParam().geometry;
    const std::vector<SegmentShape> shapes = CellShapes(g, false);
    // Taken as doubles so that the halving keeps a fraction should a view have an odd height.
    const double w = g.digitWidth, h = g.digitHeight, t = g.segmentThickness, mid = h / 2;
    const Box a = BoundsOf(ShapeOf(shapes, SegA)), b = BoundsOf(ShapeOf(shapes, SegB)),
              c = BoundsOf(ShapeOf(shapes, SegC)), d = BoundsOf(ShapeOf(shapes, SegD)),
              e = BoundsOf(ShapeOf(shapes, SegE)), f = BoundsOf(ShapeOf(shapes, SegF)),
              gm = BoundsOf(ShapeOf(shapes, SegG));
    EXPECT_DOUBLE_EQ(a.top, 0);
    EXPECT_DOUBLE_EQ(a.bottom, t);
    EXPECT_DOUBLE_EQ(d.bottom, h);
    EXPECT_DOUBLE_EQ(d.top, h - t);
    EXPECT_DOUBLE_EQ(b.right, w);
    EXPECT_DOUBLE_EQ(b.left, w - t);
    EXPECT_DOUBLE_EQ(c.right, w);
    EXPECT_DOUBLE_EQ(f.left, 0);
    EXPECT_DOUBLE_EQ(f.right, t);
    EXPECT_DOUBLE_EQ(e.left, 0);
    // The side bars may stop short of the middle but must not cross it, which leaves the upper and
    // lower pairs apart.
    EXPECT_LE(b.bottom, mid);
    EXPECT_LE(f.bottom, mid);
    EXPECT_GE(c.top, mid);
    EXPECT_GE(e.top, mid);
    // Top and bottom add up to the height only when the bar is centred: 45 + 55 = 100 in the
    // complete view.
    EXPECT_DOUBLE_EQ(gm.top + gm.bottom, h);  // centred on the middle
    EXPECT_DOUBLE_EQ(gm.bottom - gm.top, t);
    EXPECT_EQ(ShapeOf(shapes, SegG).polygon.size(), 6u);  // pointed at both ends
}

TEST_P(CellShapesTest, NoTwoBarsOverlap) {
    // Without the colon, because Separated works on polygons and the dots are described by a
    // diameter. Starting j at i + 1 tries each pair once and no bar against itself.
    const std::vector<SegmentShape> shapes = CellShapes(GetParam().geometry, false);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_TRUE(Separated(shapes[i].polygon, shapes[j].polygon))
                << "segments " << shapes[i].segment << " and " << shapes[j].segment;
}

INSTANTIATE_TEST_SUITE_P(Views, CellShapesTest,
                         testing::Values(ViewCase{"Complete", LedGeometry::Complete()},
                                         ViewCase{"Compact", LedGeometry::Compact()}),
                         [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorquel
