// press_waiter: from a key press reaching a window to the window's repaint.
//
//   press_waiter WINDOW X Y WIDTH HEIGHT PRESSES TIMEOUT_S COMMAND [ARGS...]
//
// Selects key presses and the X server's damage reports on WINDOW (which holds
// the keyboard focus), then PRESSES times starts COMMAND (which presses a key,
// e.g. xdotool key F5) and, while it runs, waits for the press to arrive and for the window's
// first repaint after it outside the rectangle X,Y,WIDTH,HEIGHT (the read-out,
// which a running stopwatch repaints on its own every tick). X hands a key
// press to every client that selected it at the same moment, so its arrival
// here is its arrival at the program. Prints one line per press: the time from
// the arrival to the repaint in milliseconds. Between presses it waits until
// the window has been quiet outside the rectangle for 50 ms.
#include "x_damage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using bench::NowMs;

bool Inside(const XRectangle& area, int x, int y, int w, int h) {
    return area.x >= x && area.y >= y && area.x + area.width <= x + w && area.y + area.height <= y + h;
}

struct Watch {
    Display* display;
    int damageEvent;
    int x, y, w, h;

    // The next key press or repaint outside the rectangle before `deadline`:
    // 'k', 'r', or 0 when none came.
    char Next(double deadline) {
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == KeyPress) return 'k';
                if (event.type == damageEvent &&
                    !Inside(reinterpret_cast<const XDamageNotifyEvent&>(event).area, x, y, w, h))
                    return 'r';
            }
            const double left = deadline - NowMs();
            if (left <= 0) return 0;
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left) + 1);
        }
    }
};

pid_t Start(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    return child;
}

bool Succeeded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 9) {
        std::fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT PRESSES TIMEOUT_S COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int presses = std::atoi(argv[6]);
    const double timeoutMs = std::strtod(argv[7], nullptr) * 1000;
    int damageEvent = 0;
    Display* display = bench::WatchDamage("press_waiter", window, KeyPressMask, &damageEvent);
    if (display == nullptr) return 1;
    Watch watch{display, damageEvent, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};

    for (int press = 1; press <= presses; ++press) {
        // Quiet first: a repaint still due from the last press is not this one's.
        while (watch.Next(NowMs() + 50) != 0) {
        }
        // Watched while the command runs: the press arrives before it ends.
        const pid_t command = Start(argv + 8);
        const double deadline = NowMs() + timeoutMs;
        char seen = 0;
        while ((seen = watch.Next(deadline)) == 'r') {
        }
        if (seen != 'k') {
            std::fprintf(stderr, "press_waiter: press %d did not reach the window\n", press);
            return 1;
        }
        const double arrived = NowMs();
        if (watch.Next(arrived + timeoutMs) != 'r') {
            std::fprintf(stderr, "press_waiter: no repaint after press %d\n", press);
            return 1;
        }
        std::printf("%.3f\n", NowMs() - arrived);
        std::fflush(stdout);
        if (!Succeeded(command)) {
            std::fprintf(stderr, "press_waiter: the command failed at press %d\n", press);
            return 1;
        }
    }
    XCloseDisplay(display);
    return 0;
}
