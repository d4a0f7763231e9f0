#pragma once

#include "datetime.h"

namespace vorquel {

// Two readings of time, both in days. The wall clock gives the local time of day
// and follows every clock and daylight-saving change; the elapsed clock never
// jumps and keeps counting through a suspend, so durations are measured on it.
// The system's clocks are the platform's (platform/system/system_clock.h); the
// tests have a fake.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime Now() const = 0;      // local wall-clock time, to the millisecond
    virtual TDateTime Elapsed() const = 0;  // monotonic, to the millisecond
};

// Days since 1899-12-30 (the epoch of TDateTime) for a civil date.
long DaysFromCivil(int year, unsigned month, unsigned day);

// A local date and the milliseconds into that day, as a wall-clock reading.
TDateTime DateTimeOf(int year, unsigned month, unsigned day, long long msOfDay);

// Milliseconds counted on an elapsed clock, as its reading.
TDateTime ElapsedOf(long long ms);

}  // namespace vorquel
