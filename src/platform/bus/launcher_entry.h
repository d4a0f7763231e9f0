#pragma once

#include "core/countdown_progress.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

class QThread;

// The program's entry in the launcher API (com.canonical.Unity.LauncherEntry),
// which KDE Plasma's task manager and the docks read: a countdown's progress
// (stopped part-way, it stays where it stopped: the API has no pause), and
// urgent while the end's box waits. Told by Update signals on the session bus
// for the desktop entry the program installs: the newest state at most once
// every kGapMs, never where no session bus is named. The entry is cleared as
// soon as the bus is reached, so that a run that crashed leaves no bar behind
// at the next start, and again at End().
//
// The bus is reached on a thread of its own and every signal is queued, so the
// GUI thread never waits on the bus until End(), the run's last step.
class LauncherEntry final : public QObject {
public:
    static constexpr std::int64_t kGapMs = vorquel::kProgressIntervalMs;
    static constexpr int kEndWaitMs = 500;

    // `nowMs` reads a monotonic clock in milliseconds (the tests' own).
    explicit LauncherEntry(std::function<std::int64_t()> nowMs = {});
    ~LauncherEntry() override;

    void Show(const vorquel::CountdownProgress& progress);

    // Clears the entry and waits, at most kEndWaitMs, until the bus has it: the
    // process ends next, and whatever it has only queued would be lost.
    void End();

    // Sends the newest state where it is due: when the bus is reached, and at
    // the end of each gap (a public tick handler, for the tests).
    void SendDue();

private:
    void Send(const vorquel::CountdownProgress& progress);
    void Reached();
    bool ReachingEnded();

    enum class Bus { None, Reaching, Reached };
    Bus bus_ = Bus::None;
    QThread* reaching_ = nullptr;
    std::function<std::int64_t()> nowMs_;
    vorquel::CountdownProgress wanted_;  // the newest told
    vorquel::CountdownProgress sent_;
    bool sentAny_ = false;
    std::int64_t sentAtMs_ = 0;
    QTimer gap_;
};
