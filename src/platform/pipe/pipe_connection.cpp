#include "pipe_connection.h"
#include "overlapped.h"

#include <QMetaObject>

namespace wire = vorquel::remote::wire;

namespace {

// A follower that stops reading is let go once this much waits for it: a
// status line is about a hundred bytes, told at most once a second.
constexpr std::size_t kMaxOutgoing = 64 * 1024;
// How long a closing connection waits for its last line to reach the pipe's
// buffer (the answer to Quit, say).
constexpr DWORD kLastWriteMs = 200;

}  // namespace

PipeConnection::PipeConnection(OwnedHandle pipe, LineHandler onLine, ClosedHandler onClosed, QObject* parent)
    : QObject(parent),
      pipe_(std::move(pipe)),
      readNotifier_(readEvent_.get()),
      writeNotifier_(writeEvent_.get()),
      onLine_(std::move(onLine)),
      onClosed_(std::move(onClosed)) {
    connect(&readNotifier_, &QWinEventNotifier::activated, this, [this] { ReadDone(); });
    connect(&writeNotifier_, &QWinEventNotifier::activated, this, [this] { WriteDone(); });
}

PipeConnection::~PipeConnection() { Release(); }

void PipeConnection::Start() {
    if (!readEvent_ || !writeEvent_) {
        Close();
        return;
    }
    Read();
}

void PipeConnection::Send(const std::string& line) {
    if (closed_) return;
    outgoing_ += line;
    outgoing_ += '\n';
    if (outgoing_.size() > kMaxOutgoing) {
        // Later: the caller may be going through the other connections.
        QMetaObject::invokeMethod(
            this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    Write();
}

void PipeConnection::Resume() {
    answering_ = false;
    Deliver();
}

void PipeConnection::Read() {
    if (reading_ || closing_ || closed_) return;
    readOverlapped_ = OVERLAPPED{};
    readOverlapped_.hEvent = readEvent_.get();
    // Done at once or later, the event is set and the notifier takes it from there.
    if (!ReadFile(pipe_.get(), buffer_, sizeof buffer_, nullptr, &readOverlapped_) &&
        GetLastError() != ERROR_IO_PENDING) {
        Close();
        return;
    }
    reading_ = true;
}

void PipeConnection::ReadDone() {
    if (!reading_) return;
    DWORD read = 0;
    const Overlapped state = Finished(pipe_.get(), readOverlapped_, read);
    if (state == Overlapped::UnderWay) return;
    reading_ = false;
    if (state == Overlapped::Failed) {
        Close();  // the client has gone
        return;
    }
    reader_.Feed(std::string_view(buffer_, read));
    Deliver();
}

void PipeConnection::Deliver() {
    if (delivering_) return;  // the loop below goes on
    delivering_ = true;
    while (!answering_ && !closing_ && !closed_) {
        if (std::optional<std::string> line = reader_.Next()) {
            answering_ = true;
            onLine_(*this, *line);
            continue;
        }
        if (reader_.Overlong()) {
            Send(wire::EncodeRefusal({vorquel::remote::Refusal::Invalid,
                                      "a request longer than " + std::to_string(wire::kMaxLine) + " bytes"}));
            CloseAfterSending();
            break;
        }
        Read();
        break;
    }
    delivering_ = false;
}

void PipeConnection::Write() {
    if (writing_ || outgoing_.empty() || closed_) return;
    inFlight_ = std::move(outgoing_);
    outgoing_.clear();
    writeOverlapped_ = OVERLAPPED{};
    writeOverlapped_.hEvent = writeEvent_.get();
    if (!WriteFile(pipe_.get(), inFlight_.data(), static_cast<DWORD>(inFlight_.size()), nullptr, &writeOverlapped_) &&
        GetLastError() != ERROR_IO_PENDING) {
        Close();
        return;
    }
    writing_ = true;
}

void PipeConnection::WriteDone() {
    if (!writing_) return;
    DWORD written = 0;
    const Overlapped state = Finished(pipe_.get(), writeOverlapped_, written);
    if (state == Overlapped::UnderWay) return;
    writing_ = false;
    if (state == Overlapped::Failed) {
        Close();
        return;
    }
    if (written < inFlight_.size()) outgoing_.insert(0, inFlight_, written);
    inFlight_.clear();
    if (closing_ && outgoing_.empty()) {
        Close();
        return;
    }
    Write();
}

void PipeConnection::CloseAfterSending() {
    closing_ = true;
    if (!writing_ && outgoing_.empty()) Close();
}

void PipeConnection::Close() {
    if (closed_) return;
    Release();
    if (onClosed_) onClosed_(*this);
    deleteLater();
}

void PipeConnection::Release() {
    if (closed_) return;
    closed_ = true;
    readNotifier_.setEnabled(false);
    writeNotifier_.setEnabled(false);
    if (writing_) WaitForSingleObject(writeEvent_.get(), kLastWriteMs);
    // Each operation must be over before its OVERLAPPED and buffer may go.
    if (reading_) Abandon(pipe_.get(), readOverlapped_);
    if (writing_) Abandon(pipe_.get(), writeOverlapped_);
    reading_ = writing_ = false;
    // Closed, not disconnected: the client still reads what was written.
    pipe_.Close();
}
