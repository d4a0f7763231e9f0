#pragma once

#include "core/clock.h"

// The system's own clocks, as the core reads time (core/clock.h): one
// implementation per system, system_clock_posix.cpp and
// system_clock_windows.cpp. No Qt: the core's tests under Wine run beside
// theirs without it.
class SystemClock final : public vorquel::Clock {
public:
    vorquel::TDateTime Now() const override;
    vorquel::TDateTime Elapsed() const override;
};
