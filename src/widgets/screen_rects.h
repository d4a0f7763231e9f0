#pragma once

#include "core/screen_geometry.h"

#include <vector>

// Which part of a screen a window is kept on.
enum class ScreenArea {
    // All of it: when the screens change, a window that still stands wholly on
    // one stays, even over a panel where the user put it.
    Whole,
    // What the desktop's panels and docks leave free: a window that comes back
    // with its run is placed there, as a new window would be.
    Available,
};

// The application's screens as the core's rectangles, for vorquel::PlaceOnScreens.
std::vector<vorquel::ScreenRect> ScreenRects(ScreenArea area);
