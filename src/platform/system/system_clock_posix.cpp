/*
 * Reads the wall clock as local date and time, and apart from it a running count that setting the
 * wall clock does not move.
 */
#include "system_clock.h"

#include <chrono>
#include <ctime>

#include <time.h>

vorquel::TDateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // time_t carries whole seconds, so the milliseconds come from the same reading; a second
    // reading could already be in the next second.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // 13:05:09.250 gives 47109 seconds, so 47109250.
    const long long msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    return vorquel::DateTimeOf(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                               static_cast<unsigned>(local.tm_mday), msOfDay);
}

vorquel::TDateTime SystemClock::Elapsed() const {
#if defined(__linux__)
    // CLOCK_BOOTTIME goes on counting while the machine sleeps; CLOCK_MONOTONIC does not.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // 12 s and 345678901 ns give 12345 ms; the rest is cut off.
    return vorquel::ElapsedOf(static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000);
#else
    using namespace std::chrono;
    return vorquel::ElapsedOf(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
#endif
}
