#pragma once

#include "datetime.h"

namespace vorquel {

// Two readings of time, both in days. The wall clock gives the local time of day
// and follows every clock and daylight-saving change; the elapsed clock never
// jumps and keeps counting through a suspend, so durations are measured on it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime Now() const = 0;      // local wall-clock time, to the millisecond
    virtual TDateTime Elapsed() const = 0;  // monotonic, to the millisecond
};

class SystemClock final : public Clock {
public:
    TDateTime Now() const override;
    TDateTime Elapsed() const override;
};

// Days since 1899-12-30 (the epoch of TDateTime) for a civil date.
long DaysFromCivil(int year, unsigned month, unsigned day);

}  // namespace vorquel
