#pragma once

#include "core/remote_wire.h"
#include "system/owned_handle.h"

#include <QObject>
#include <QWinEventNotifier>

#include <functional>
#include <string>

// One client's instance of the pipe, served on the GUI thread: overlapped
// reads and writes, each watched by a QWinEventNotifier, never a call that
// blocks. Its lines are handed on one at a time, the next only once the one
// before has been answered (Resume): a client that floods the pipe is read no
// faster than it is served. Deletes itself once closed.
class PipeConnection : public QObject {
public:
    using LineHandler = std::function<void(PipeConnection&, const std::string& line)>;
    using ClosedHandler = std::function<void(PipeConnection&)>;

    // `pipe` is a connected instance.
    PipeConnection(OwnedHandle pipe, LineHandler onLine, ClosedHandler onClosed, QObject* parent);
    ~PipeConnection() override;

    void Start();
    // Queues a line to the client.
    void Send(const std::string& line);
    // The last line handed on is answered: on to the next.
    void Resume();

private:
    void Read();
    void ReadDone();
    void Deliver();
    void Write();
    void WriteDone();
    void CloseAfterSending();
    void Close();
    void Release();

    OwnedHandle pipe_;
    OwnedHandle readEvent_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OwnedHandle writeEvent_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED readOverlapped_{};
    OVERLAPPED writeOverlapped_{};
    QWinEventNotifier readNotifier_;
    QWinEventNotifier writeNotifier_;
    LineHandler onLine_;
    ClosedHandler onClosed_;
    vorquel::remote::wire::LineReader reader_;
    char buffer_[4096];
    std::string outgoing_;
    std::string inFlight_;  // what WriteFile is writing; kept until it is done
    bool reading_ = false;
    bool writing_ = false;
    bool answering_ = false;   // a line handed on and not yet answered
    bool delivering_ = false;  // inside Deliver's loop
    bool closing_ = false;     // nothing more is read; closed once all is written
    bool closed_ = false;
};
