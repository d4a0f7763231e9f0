#pragma once

#include <X11/Xlib.h>

#include <time.h>

// What the bench's X tools share: the monotonic clock every watcher and script
// reads, and whether a damaged area touches the rectangle being watched.
namespace bench {

inline double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline bool Touches(const XRectangle& area, int x, int y, int w, int h) {
    return area.x < x + w && x < area.x + area.width && area.y < y + h && y < area.y + area.height;
}

}  // namespace bench
