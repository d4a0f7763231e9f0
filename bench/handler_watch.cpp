// handler_watch: how long the GUI thread spends in each event handler of a Qt
// program it is preloaded into (LD_PRELOAD), with nothing added to the program.
//
//   LD_PRELOAD=libhandler_watch.so HANDLER_WATCH_FILE=FILE PROGRAM
//
// Once the application object exists, every event its main thread delivers
// goes through Qt's notify callback: this wraps the delivery and times the
// outermost one, the handler the event loop called (anything it sends on is
// part of it). On SIGUSR1 the main thread appends to FILE, at once, one line
// per handler of at least 0.2 ms since the last dump: "START_MS DURATION_MS
// EVENT_TYPE", START on CLOCK_MONOTONIC, then "end N" with N the handlers timed
// in all. Measures, never judges.
#include <private/qobject_p.h>
#include <private/qthread_p.h>
#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Handler {
    double startMs;
    double durationMs;
    int type;
};

constexpr double kKeptFromMs = 0.2;

std::atomic<bool> dumpAsked{false};
int wakeUp[2] = {-1, -1};
std::vector<Handler> handlers;
unsigned long long timed = 0;
int depth = 0;
const QThread* mainThread = nullptr;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Dump() {
    const char* path = std::getenv("HANDLER_WATCH_FILE");
    if (path == nullptr) return;
    if (FILE* out = std::fopen(path, "a")) {
        for (const Handler& h : handlers) std::fprintf(out, "%.3f %.3f %d\n", h.startMs, h.durationMs, h.type);
        std::fprintf(out, "end %llu\n", timed);
        std::fclose(out);
    }
    handlers.clear();
}

// Qt's notify callback: delivering the event here, as notifyInternal2 would,
// and answering true keeps Qt from delivering it again.
bool OnNotify(void** data) {
    if (QThread::currentThread() != mainThread) return false;
    auto* receiver = static_cast<QObject*>(data[0]);
    auto* event = static_cast<QEvent*>(data[1]);
    auto* result = static_cast<bool*>(data[2]);
    const int type = event->type();  // a posted event is gone once delivered
    const bool outermost = depth == 0;
    const double start = outermost ? NowMs() : 0;
    {
        QScopedScopeLevelCounter level(QObjectPrivate::get(receiver)->threadData.loadRelaxed());
        struct Depth {
            Depth() { ++depth; }
            ~Depth() { --depth; }
        } nested;
        *result = QCoreApplication::instance()->notify(receiver, event);
    }
    if (outermost) {
        const double duration = NowMs() - start;
        ++timed;
        if (duration >= kKeptFromMs) handlers.push_back({start, duration, type});
        if (dumpAsked.exchange(false)) Dump();
    }
    return true;
}

void Install() {
    // Qt calls every registered callback: a second would deliver each event twice.
    if (mainThread != nullptr) return;
    mainThread = QThread::currentThread();
    handlers.reserve(1 << 16);
    // The signal wakes an idle loop through a pipe, so the dump comes at once.
    if (pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
    std::signal(SIGUSR1, [](int) {
        dumpAsked = true;
        [[maybe_unused]] const ssize_t written = write(wakeUp[1], "", 1);
    });
    QInternal::registerCallback(QInternal::EventNotifyCallback, OnNotify);
    // Made once the event loop runs, as the application is still being made here.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
                char drained[16];
                while (read(wakeUp[0], drained, sizeof drained) > 0) {
                }
            });
        },
        Qt::QueuedConnection);
}

}  // namespace

// Runs as the application object is made, before any event is delivered.
Q_COREAPP_STARTUP_FUNCTION(Install)
