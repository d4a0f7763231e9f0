#pragma once

#include <QTimer>

#include <deque>
#include <functional>

// Work that callers queue, run in the order it came, in slices of at most 2 ms
// from a zero-interval timer. Qt delivers every event that is waiting before
// it runs a timer: requests served as they arrive would hold the read-out's
// tick back for as long as a flood of them lasts.
class SlicedWork {
public:
    SlicedWork();
    void Add(std::function<void()> work);

private:
    void Work();

    std::deque<std::function<void()>> waiting_;
    QTimer timer_;
};
