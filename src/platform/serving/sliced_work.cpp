#include "sliced_work.h"

#include <QElapsedTimer>

namespace {

// Long enough for dozens of requests, short enough that a tick is never held up noticeably.
constexpr qint64 kSliceNs = 2'000'000;

}  // namespace

SlicedWork::SlicedWork() {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Work(); });
}

void SlicedWork::Add(std::function<void()> work) {
    waiting_.push_back(std::move(work));
    if (!timer_.isActive()) timer_.start();
}

void SlicedWork::Work() {
    QElapsedTimer slice;
    slice.start();
    while (!waiting_.empty() && slice.nsecsElapsed() < kSliceNs) {
        const std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        work();  // may open a box, whose own loop goes on with the next requests
    }
    if (!waiting_.empty() && !timer_.isActive()) timer_.start();
}
