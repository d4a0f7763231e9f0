#include "record_writer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The writers alive now, for the exit's last writes. Made before the exit
// handler is registered, so that it outlives the handler's run.
struct LiveWriters {
    std::mutex mutex;
    std::vector<RecordWriter*> writers;
};

void StopAllAtExit();

LiveWriters& Live() {
    static LiveWriters live;
    static const bool registered = std::atexit(StopAllAtExit) == 0;
    (void)registered;
    return live;
}

void StopAllAtExit() {
    std::vector<RecordWriter*> writers;
    {
        const std::lock_guard lock(Live().mutex);
        writers = Live().writers;
    }
    for (RecordWriter* writer : writers) writer->Stop();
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
    std::unique_lock lock(mutex_);
    if (stopping_) {
        lock.unlock();
        WriteNow(text);
        return;
    }
    pending_ = std::move(text);
    changed_.notify_all();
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
    if (thread_.joinable()) thread_.join();
}

void RecordWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, with nothing left to write
        const std::string text = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        WriteNow(text);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

void RecordWriter::WriteNow(const std::string& text) {
    QString problem;
    if (write_(text, &problem) || failed_once_) return;
    failed_once_ = true;
    if (failed_) failed_(problem);
}
