#include "ending_signals.h"

// Nothing to watch: Received is never emitted, and Installed() says so.
EndingSignals::EndingSignals(QObject* parent) : QObject(parent) {}

EndingSignals::~EndingSignals() = default;

void EndingSignals::Drain() {}
