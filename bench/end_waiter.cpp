// Times how late a countdown's end message appears, from X events alone.
//
//   end_waiter WINDOW LENGTH_MS [TIMEOUT_S]
//
// Selects key presses on WINDOW (the program's main window, which holds the
// keyboard focus) and the creation and mapping of top-level windows on the root.
// X delivers a key press to every client that selected it at the same moment, so
// the F5 press that starts the countdown reaches this waiter as it reaches the
// program: its arrival is the start. The first top-level window mapped after it is
// the end message. Prints "ready" once listening, then the lateness: the time from
// the press to the map, less LENGTH_MS, in milliseconds.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Waits for the next event, or fails once the deadline has passed.
bool NextEvent(Display* display, XEvent* event, double deadlineMs) {
    while (XPending(display) == 0) {
        const double left = deadlineMs - NowMs();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(display, event);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s WINDOW LENGTH_MS [TIMEOUT_S]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double lengthMs = std::strtod(argv[2], nullptr);
    const double timeoutMs = (argc == 4 ? std::strtod(argv[3], nullptr) : 30) * 1000;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "end_waiter: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, window, KeyPressMask);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const double deadline = NowMs() + timeoutMs;
    XEvent event;
    double pressed = -1;
    while (pressed < 0) {
        if (!NextEvent(display, &event, deadline)) {
            std::fprintf(stderr, "end_waiter: no F5 press reached the window\n");
            return 1;
        }
        if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_F5) pressed = NowMs();
    }
    for (;;) {
        if (!NextEvent(display, &event, pressed + lengthMs + timeoutMs)) {
            std::fprintf(stderr, "end_waiter: no window was mapped after the press\n");
            return 1;
        }
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) break;
    }
    const double mapped = NowMs();
    std::printf("%.2f\n", mapped - pressed - lengthMs);
    XCloseDisplay(display);
    return 0;
}
