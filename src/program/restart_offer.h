#pragma once

#include "core/run_record.h"

#include <QObject>

#include <functional>

class RunKeeper;
class QWidget;

// Windows starts a program again after an update, or after a restart with
// "restart apps", where the program asked to be; the start then comes back
// from the record as any start does. Vorquel asks while a start would come back
// to anything but the usual start (ComesBackUnusual: a count that runs, another
// mode or view, on top, a window elsewhere) and withdraws otherwise, so that a
// clock in its usual place is not started again unasked. Follows each record
// the keeper hands over; the offer is made or withdrawn only when that changes.
class RestartOffer : public QObject {
    Q_OBJECT
public:
    // Makes (true) or withdraws (false) the offer.
    using Offer = std::function<void(bool offered)>;

    RestartOffer(RunKeeper& keeper, const QWidget& window, Offer offer);

private:
    void Follow(const vorquel::RunRecord& kept);

    const QWidget& window_;
    Offer offer_;
    bool offered_ = false;  // a new process has made none
};

// Windows' own registration for its restarts (restart_offer_windows.cpp): after
// an update or a restart, not after a crash or a hang, with no arguments.
void OfferSystemRestart(bool offered);
