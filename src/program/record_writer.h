#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Writes the record on a thread of its own, so that the window never waits on
// the disk. It keeps only the newest text handed to it: a burst of changes
// costs the write under way and one more, and what is on disk lags what was
// handed over by at most that one write. Not a queue: texts overwritten before
// their turn are never written.
//
// One write runs at a time, whoever runs it (its thread, a text put after a
// stop, the exit's last writes), and each takes the newest text: the last
// write is always the newest. A writer still running when the process ends by
// exit() (as Qt's X11 side does when the display goes away) writes what it
// holds before the exit goes on.
class RecordWriter {
public:
    using WriteFunction = std::function<bool(const std::string& text, QString* problem)>;
    // Called once, for the first write that fails, on the thread that wrote.
    using FailureFunction = std::function<void(const QString& problem)>;

    RecordWriter(WriteFunction write, FailureFunction failed);
    // Writes what it holds, then ends its thread.
    ~RecordWriter();

    // The newest text: it replaces any that is still waiting. Returns at once,
    // or once a stop has begun, when it (or a newer text) is written.
    void Put(std::string text);

    // Returns once everything put so far is written (or has failed), the write
    // under way included.
    void Flush();

    // Flushes and ends the thread; from any thread, as often as wanted. A text
    // put later is written before its Put returns, on the caller's thread.
    void Stop();

    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

private:
    void Run();
    // Writes the newest text waiting, if any, once no other write runs.
    void WriteWaiting();

    WriteFunction write_;
    FailureFunction failed_;
    std::mutex turn_;  // held through each write: one at a time
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_once_ = false;  // under turn_
    std::mutex joining_;        // the exit's stop and the owner's may come at once
    std::thread thread_;        // last: starts once everything it uses is made
};
