// window_probe: what a program's window costs the X server, seen from outside the
// program, so that two programs are measured alike.
//
//   window_probe launch RESULT_FILE PROGRAM [ARGS...]
//       becomes PROGRAM (same process id, so the caller can watch and stop it);
//       a watcher left behind writes "WINDOW MILLISECONDS" to RESULT_FILE: the
//       first top-level window of that process to be mapped, and the time from
//       just before the program was started to its mapping.
//   window_probe damage WINDOW SECONDS
//       prints the number of pixels the window repainted during SECONDS (every
//       rectangle the X server reports as damaged, counted each time).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "window_probe: %s\n", what);
    std::exit(1);
}

// Waits up to `deadlineNs` (monotonic) for the next event; false on timeout.
bool NextEvent(Display* display, XEvent& event, std::int64_t deadlineNs) {
    while (XPending(display) == 0) {
        const std::int64_t left = deadlineNs - NowNs();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left / 1'000'000) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

long WindowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr && format == 32 && items == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data != nullptr) XFree(data);
    return pid;
}

int Launch(const char* resultFile, char** program) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the display");
    // Watching the root before the program exists: no mapping can be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    int startPipe[2];
    if (pipe2(startPipe, O_CLOEXEC) != 0) Fail("pipe failed");
    const pid_t programPid = getpid();
    const pid_t watcher = fork();
    if (watcher < 0) Fail("fork failed");
    if (watcher > 0) {
        // This process becomes the program; the start is taken just before.
        close(startPipe[0]);
        const std::int64_t start = NowNs();
        if (write(startPipe[1], &start, sizeof start) != sizeof start) Fail("cannot hand the start time over");
        execvp(program[0], program);
        std::fprintf(stderr, "window_probe: cannot start %s: %s\n", program[0], std::strerror(errno));
        return 127;
    }

    close(startPipe[1]);
    std::int64_t start = 0;
    if (read(startPipe[0], &start, sizeof start) != sizeof start) Fail("the program did not start");
    const std::int64_t deadline = start + 30'000'000'000;
    XEvent event;
    while (NextEvent(display, event, deadline)) {
        if (event.type != MapNotify || event.xmap.override_redirect) continue;
        const std::int64_t mapped = NowNs();
        if (WindowPid(display, event.xmap.window) != programPid) continue;
        FILE* out = std::fopen(resultFile, "w");
        if (out == nullptr) Fail("cannot write the result file");
        std::fprintf(out, "%lu %.2f\n", event.xmap.window, static_cast<double>(mapped - start) / 1e6);
        std::fclose(out);
        return 0;
    }
    Fail("no window of the program was mapped within 30 s");
}

int MeasureDamage(Window window, double seconds) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the display");
    int eventBase = 0;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) Fail("the X server has no DAMAGE extension");
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    const std::int64_t deadline = NowNs() + static_cast<std::int64_t>(seconds * 1e9);
    unsigned long long pixels = 0;
    unsigned long long reports = 0;
    XEvent event;
    while (NextEvent(display, event, deadline)) {
        if (event.type != eventBase + XDamageNotify) continue;
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        pixels += static_cast<unsigned long long>(damage.area.width) * damage.area.height;
        ++reports;
    }
    std::printf("%llu %llu\n", pixels, reports);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "launch" && argc >= 4) return Launch(argv[2], argv + 3);
    if (verb == "damage" && argc == 4) return MeasureDamage(std::strtoul(argv[2], nullptr, 0), std::atof(argv[3]));
    std::fprintf(stderr,
                 "usage: window_probe launch RESULT_FILE PROGRAM [ARGS...]\n"
                 "       window_probe damage WINDOW SECONDS\n");
    return 2;
}
