/*
 * Picks one screen for a window and moves the window's corner so that it fits there. Shared area
 * decides first, and distance only between screens that share none.
 */
#include "screen_geometry.h"

#include <algorithm>
#include <cstdint>

namespace vorquel {

WindowPlace PlaceOnScreens(WindowPlace place, int width, int height, const std::vector<ScreenRect>& screens) {
    if (screens.empty()) return place;
    // In 64 bits: a place from a record may lie a million pixels off.
    const auto overlap = [&](const ScreenRect& s) {
        const std::int64_t w =
            std::min<std::int64_t>(place.x + std::int64_t{width}, s.x + std::int64_t{s.width}) - std::max(place.x, s.x);
        const std::int64_t h = std::min<std::int64_t>(place.y + std::int64_t{height}, s.y + std::int64_t{s.height}) -
                               std::max(place.y, s.y);
        // Both sides must be positive: two negative ones would multiply into a false area.
        return w > 0 && h > 0 ? w * h : 0;
    };
    const auto distance = [&](const ScreenRect& s) {
        const auto gap = [](std::int64_t from, std::int64_t size, std::int64_t lo, std::int64_t len) {
            // A span from 2000 to 2300 beside a screen from 0 to 1920 has a gap of 80.
            if (from + size <= lo) return lo - (from + size);
            if (from >= lo + len) return from - (lo + len);
            return std::int64_t{0};
        };
        const std::int64_t dx = gap(place.x, width, s.x, s.width);
        const std::int64_t dy = gap(place.y, height, s.y, s.height);
        // Left squared, as it is only compared.
        return dx * dx + dy * dy;
    };
    const ScreenRect* best = &screens.front();
    for (const ScreenRect& s : screens) {
        const std::int64_t a = overlap(s);
        const std::int64_t b = overlap(*best);
        // Strictly better is required, so the earlier screen wins a tie.
        if (a > b || (a == 0 && b == 0 && distance(s) < distance(*best))) best = &s;
    }
    const auto clampInto = [](int at, int size, int lo, int len) {
        // std::clamp needs its upper bound not below the lower, hence the size test first.
        return size >= len ? lo : std::clamp(at, lo, lo + len - size);
    };
    return {clampInto(place.x, width, best->x, best->width), clampInto(place.y, height, best->y, best->height)};
}

}  // namespace vorquel
