#pragma once

#include "regional_settings.h"
#include "segments.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorquel {

// What the eleven-cell seven-segment read-out lights and what its text reads back.
// It knows nothing of pixels: the widget draws the lit segments, and repaints only
// the cells that SetText reports as changed.
class LedReadout {
public:
    static constexpr int kCells = 11;
    using CellMask = std::uint16_t;  // bit n-1 stands for cell n

    // The regional rule is applied here, once: the decimal separator takes the
    // full stop's lower dot, the thousands separator what the decimal separator had.
    explicit LedReadout(const RegionalSettings& regional = {});

    // Lays the text out over the cells, one character each, and returns the cells
    // whose lit segments changed (0: nothing to repaint). A text equal to Text()
    // changes nothing at all.
    CellMask SetText(std::string_view text);

    // Always exactly eleven characters: what each cell took, a blank where a cell
    // took nothing or a character it cannot show.
    std::string Text() const;

    Segments Lit(int cell) const { return cells_[static_cast<std::size_t>(cell)].lit; }  // 0-based
    static bool HasColon(int cell) { return cell == 2 || cell == 5 || cell == 8; }       // 0-based
    Segments PatternOf(char32_t c) const;

private:
    struct Cell {
        Segments lit = 0;
        char32_t recorded = U' ';
    };
    std::array<Cell, kCells> cells_{};
    std::unordered_map<char32_t, Segments> patterns_;
    std::string text_;
};

}  // namespace vorquel
