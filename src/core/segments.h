#pragma once

#include <cstdint>

namespace vorquel {

// The segments of one read-out cell: seven bars and the two colon dots.
// A cell has no decimal point.
enum Segment : std::uint16_t {
    SegA = 1u << 0,   // top
    SegB = 1u << 1,   // upper right
    SegC = 1u << 2,   // lower right
    SegD = 1u << 3,   // bottom
    SegE = 1u << 4,   // lower left
    SegF = 1u << 5,   // upper left
    SegG = 1u << 6,   // middle
    SegCH = 1u << 7,  // upper colon dot
    SegCL = 1u << 8,  // lower colon dot
};

using Segments = std::uint16_t;

inline constexpr Segments kBars = SegA | SegB | SegC | SegD | SegE | SegF | SegG;
inline constexpr Segments kDots = SegCH | SegCL;

}  // namespace vorquel
