#include "record_writer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The writers alive now, for the exit's last writes. Never destroyed: a
// writer that goes after the exit handler has run still finds it.
struct LiveWriters {
    std::mutex mutex;
    std::vector<RecordWriter*> writers;
};

void StopAllAtExit();

LiveWriters& Live() {
    static auto* const live = new LiveWriters;
    static const bool registered = std::atexit(StopAllAtExit) == 0;
    (void)registered;
    return *live;
}

// Held throughout: a writer whose owner ends it meanwhile waits in its
// destructor until its stop here is over.
void StopAllAtExit() {
    const std::lock_guard lock(Live().mutex);
    for (RecordWriter* writer : Live().writers) writer->Stop();
}

}  // namespace

RecordWriter::RecordWriter(WriteFunction write, FailureFunction failed)
    : write_(std::move(write)), failed_(std::move(failed)), thread_([this] { Run(); }) {
    const std::lock_guard lock(Live().mutex);
    Live().writers.push_back(this);
}

RecordWriter::~RecordWriter() {
    {
        const std::lock_guard lock(Live().mutex);
        std::erase(Live().writers, this);
    }
    Stop();
}

void RecordWriter::Put(std::string text) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(text);
        changed_.notify_all();
        if (!stopping_) return;
    }
    // The thread may be gone, or about to go: written here, after the write
    // under way, unless the thread takes it first.
    WriteWaiting();
}

void RecordWriter::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void RecordWriter::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    const std::lock_guard joining(joining_);
    if (thread_.joinable()) thread_.join();
}

void RecordWriter::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return pending_ || stopping_; });
            if (!pending_) return;  // stopping, with nothing left to write
        }
        WriteWaiting();
    }
}

// The text is taken only once the turn is this write's: every write takes the
// newest text there is at its start, so a later write never carries an older one.
void RecordWriter::WriteWaiting() {
    const std::lock_guard turn(turn_);
    std::string text;
    {
        const std::lock_guard lock(mutex_);
        if (!pending_) return;
        text = std::move(*pending_);
        pending_.reset();
        writing_ = true;
    }
    QString problem;
    if (!write_(text, &problem) && !failed_once_) {
        failed_once_ = true;
        if (failed_) failed_(problem);
    }
    const std::lock_guard lock(mutex_);
    writing_ = false;
    changed_.notify_all();
}
