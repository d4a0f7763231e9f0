// repaint_times: when a part of a window is repainted, seen from the X server.
//
//   repaint_times WINDOW X Y WIDTH HEIGHT SECONDS
//
// Selects the X server's damage reports on WINDOW, prints "ready", then for
// SECONDS one line per report that touches the rectangle X,Y,WIDTH,HEIGHT of
// the window (the read-out): the time on CLOCK_MONOTONIC in milliseconds, so
// that the caller can set it beside other processes' times. Every report is
// kept; the caller looks at the gaps between them.
#include "x_damage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

using bench::NowMs;
using bench::Touches;

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT SECONDS\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    int damageNotify = 0;
    Display* display = bench::WatchDamage("repaint_times", window, 0, &damageNotify);
    if (display == nullptr) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    const double end = NowMs() + std::strtod(argv[6], nullptr) * 1000;
    for (double now = NowMs(); now < end; now = NowMs()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageNotify) continue;
            // Taken as the report is read: the server sends it as it draws.
            if (Touches(reinterpret_cast<const XDamageNotifyEvent&>(event).area, x, y, w, h))
                std::printf("%.3f\n", NowMs());
        }
        std::fflush(stdout);
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(end - now) + 1);
    }
    XCloseDisplay(display);
    return 0;
}
