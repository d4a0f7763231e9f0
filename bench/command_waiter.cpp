// Times a command to the running program, from X events alone.
//
//   command_waiter WINDOW X Y WIDTH HEIGHT TIMEOUT_S COMMAND [ARGS...]
//
// Selects the X server's damage reports on WINDOW, then starts COMMAND itself
// (as a shell would, fork and exec) and waits for the first repaint of the
// window after the start and for the first one that touches the rectangle
// X,Y,WIDTH,HEIGHT of the window (the read-out). Prints three times in
// milliseconds from the moment just before the fork: the command's end, the
// window's first repaint, the rectangle's first repaint.
#include "x_damage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using bench::NowMs;
using bench::Touches;

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT TIMEOUT_S COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    const double timeoutMs = std::strtod(argv[6], nullptr) * 1000;
    int damageNotify = 0;
    Display* display = bench::WatchDamage("command_waiter", window, 0, &damageNotify);
    if (display == nullptr) return 1;
    // Whatever was repainted before the command is not its doing.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[7], argv + 7);
        _exit(127);
    }
    double ended = -1, anyRepaint = -1, rectangle = -1;
    while (ended < 0 || rectangle < 0) {
        if (ended < 0) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = NowMs();
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    std::fprintf(stderr, "command_waiter: the command failed\n");
                    return 1;
                }
            }
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (anyRepaint < 0) anyRepaint = NowMs();
            if (rectangle < 0 && Touches(damage.area, x, y, w, h)) rectangle = NowMs();
        }
        if (NowMs() - start > timeoutMs) {
            std::fprintf(stderr, "command_waiter: nothing within the time allowed\n");
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, ended < 0 ? 1 : 50);  // the command's end is polled for, the X events waited on
    }
    std::printf("%.2f %.2f %.2f\n", ended - start, anyRepaint - start, rectangle - start);
    XCloseDisplay(display);
    return 0;
}
