/*
 * Maps text to lit segments, cell by cell, and reports which cells changed. The constructor
 * settles the character table from the regional separators; SetText then looks each character up,
 * drops the dots where a cell has no colon, and stores the segments together with the text that
 * reads back.
 */
#include "led_readout.h"

#include "utf8.h"

namespace vorquel {

namespace {

char32_t FirstChar(std::string_view text) {
    const std::u32string decoded = DecodeUtf8(text);
    // An empty separator becomes U'\0', which the constructor takes as no separator.
    return decoded.empty() ? U'\0' : decoded.front();
}

}  // namespace

LedReadout::LedReadout(const RegionalSettings& regional)
    : patterns_{
          {U'0', SegA | SegB | SegC | SegD | SegE | SegF},
          {U'1', SegB | SegC},
          {U'2', SegA | SegB | SegD | SegE | SegG},
          {U'3', SegA | SegB | SegC | SegD | SegG},
          {U'4', SegB | SegC | SegF | SegG},
          {U'5', SegA | SegC | SegD | SegF | SegG},
          {U'6', SegA | SegC | SegD | SegE | SegF | SegG},
          {U'7', SegA | SegB | SegC},
          {U'8', kBars},
          {U'9', SegA | SegB | SegC | SegD | SegF | SegG},
          {U':', kDots},
          {U'.', SegCL},
          {U'-', SegG},  // negative countdown totals keep their signs on the read-out
      } {
    // The full stop's dot belongs to whatever the system uses as decimal separator.
    const char32_t decimal = FirstChar(regional.decimalSeparator);
    const char32_t thousands = FirstChar(regional.thousandsSeparator);
    if (decimal != U'\0' && decimal != U'.') {
        // Read before the overwrite, because the thousands separator inherits it: with ',' for
        // decimals and '.' for thousands, ',' gets the lower dot and '.' gets the empty pattern
        // ',' had.
        const Segments before = PatternOf(decimal);
        patterns_[decimal] = SegCL;
        if (thousands != U'\0' && thousands != decimal) patterns_[thousands] = before;
    }
    text_ = std::string(kCells, ' ');
}

Segments LedReadout::PatternOf(char32_t c) const {
    const auto found = patterns_.find(c);
    return found == patterns_.end() ? Segments{0} : found->second;
}

LedReadout::CellMask LedReadout::SetText(std::string_view text) {
    // Compares with the recorded eleven characters, not the last argument: "12" given twice is
    // laid out twice, the second time returning 0.
    if (text == text_) return 0;
    const std::u32string chars = DecodeUtf8(text);
    CellMask changed = 0;
    std::u32string recorded;
    for (int n = 0; n < kCells; ++n) {
        Cell next;
        // Characters past the eleventh are ignored, and cells past the end of a short text go
        // blank.
        if (static_cast<std::size_t>(n) < chars.size()) {
            const char32_t c = chars[static_cast<std::size_t>(n)];
            const Segments pattern = PatternOf(c);
            // A colon is recorded even where the cell has no dots to show it.
            next.recorded = (pattern != 0 || c == U' ') ? c : U' ';
            next.lit = pattern & (HasColon(n) ? Segments(kBars | kDots) : kBars);
        }
        Cell& cell = cells_[static_cast<std::size_t>(n)];
        // Segments are compared, not characters: a colon replacing a blank in a cell without dots
        // needs no repaint.
        if (cell.lit != next.lit) changed |= static_cast<CellMask>(1u << n);
        cell = next;
        recorded.push_back(next.recorded);
    }
    text_ = EncodeUtf8(recorded);
    return changed;
}

std::string LedReadout::Text() const { return text_; }

}  // namespace vorquel
