#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <time.h>

#include <cstdio>

// What the bench's X tools share: the monotonic clock every watcher and script
// reads, the X server's damage reports on a window, and whether a damaged area
// touches the rectangle being watched.
namespace bench {

inline double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline bool Touches(const XRectangle& area, int x, int y, int w, int h) {
    return area.x < x + w && x < area.x + area.width && area.y < y + h && y < area.y + area.height;
}

// The display, with every repaint of `window` reported as a raw rectangle
// (event type `*damageNotify`) and `events` selected on it too; nullptr, said
// on the standard error in `tool`'s name, where that cannot be had.
inline Display* WatchDamage(const char* tool, Window window, long events, int* damageNotify) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", tool);
        return nullptr;
    }
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", tool);
        XCloseDisplay(display);
        return nullptr;
    }
    *damageNotify = eventBase + XDamageNotify;
    if (events != 0) XSelectInput(display, window, events);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    return display;
}

}  // namespace bench
