// The production clock's two readings come from the right Windows sources.

#include "platform/system/system_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace vorquel {
namespace {

long long Milliseconds(TDateTime days) { return std::llround(days * kMsPerDay); }

long long PerformanceCounterMs() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER count{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return count.QuadPart / frequency.QuadPart * 1000 + count.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart;
}

long long LocalTimeMs(const SYSTEMTIME& t) {
    const long long msOfDay = ((t.wHour * 60LL + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
    return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * 86'400'000LL + msOfDay;
}

// Any other source (the wall clock, the unbiased interrupt time, the tick count)
// has another origin or lags behind and falls outside the bracket.
TEST(SystemClockOnWindows, ElapsedIsThePerformanceCounter) {
    const long long before = PerformanceCounterMs();
    const long long elapsed = Milliseconds(SystemClock().Elapsed());
    const long long after = PerformanceCounterMs();
    EXPECT_LE(before, elapsed);
    EXPECT_LE(elapsed, after);
}

TEST(SystemClockOnWindows, NowIsTheLocalDateAndTime) {
    // GetLocalTime moves in clock ticks of up to 16 ms; the precise reading may run ahead of it.
    constexpr long long kTickMs = 16;
    SYSTEMTIME before{};
    SYSTEMTIME after{};
    GetLocalTime(&before);
    const long long now = Milliseconds(SystemClock().Now());
    GetLocalTime(&after);
    EXPECT_LE(LocalTimeMs(before), now);
    EXPECT_LE(now, LocalTimeMs(after) + kTickMs);
}

}  // namespace
}  // namespace vorquel
