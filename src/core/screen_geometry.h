#pragma once

#include <vector>

namespace vorquel {

// A window's outer top-left corner, in the desktop's pixels.
struct WindowPlace {
    int x = 0;
    int y = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where a window of the given outer size placed at `place` stands wholly on one
// of `screens`: the one it overlaps most, or the nearest where it overlaps none;
// a window larger than its screen keeps to the screen's top-left corner. With no
// screens known the place stays.
WindowPlace PlaceOnScreens(WindowPlace place, int width, int height, const std::vector<ScreenRect>& screens);

}  // namespace vorquel
