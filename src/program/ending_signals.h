#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a session's end, a lost terminal, a kill without
// -9) turned into an ordinary event of the event loop. The handler itself only
// writes the signal's number into a pipe, as nothing but such calls is safe
// there; the event loop reads it and emits Received. Each handler is good for
// one signal: the next of its kind takes the system's default action, so a
// program stuck somewhere still ends.
class EndingSignals : public QObject {
    Q_OBJECT
public:
    explicit EndingSignals(QObject* parent = nullptr);
    // Gives the three signals back their default actions.
    ~EndingSignals() override;

    // False where the pipe could not be made: the signals then keep their
    // default actions.
    bool Installed() const { return notifier_ != nullptr; }

#if defined(_WIN32)
    // Windows sends a windowed program none of them: its session's end comes
    // as a window message (the session manager's save), a kill as a close.
    static constexpr int kSignals[] = {SIGTERM, SIGINT};
#else
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
#endif

signals:
    void Received(int signal);

private:
    void Drain();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
