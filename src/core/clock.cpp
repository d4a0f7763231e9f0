#include "clock.h"

#include <chrono>
#include <ctime>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(__linux__)
#include <time.h>
#endif

namespace vorquel {

namespace {

TDateTime FromLocalFields(int year, unsigned month, unsigned day, long long msOfDay) {
    return DaysFromCivil(year, month, day) + static_cast<double>(msOfDay) / kMsPerDay;
}

}  // namespace

long DaysFromCivil(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    const sys_days epoch = std::chrono::year{1899} / December / 30;
    return static_cast<long>((date - epoch).count());
}

#if defined(_WIN32)
TDateTime SystemClock::Now() const {
    // The system's time zone and daylight-saving rules as Windows applies them; the C
    // runtime's localtime_s would follow a TZ variable instead wherever one is set,
    // and take a name it does not know for UTC.
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&now, &utc);
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
    const long long msOfDay = ((local.wHour * 60LL + local.wMinute) * 60 + local.wSecond) * 1000 + local.wMilliseconds;
    return FromLocalFields(local.wYear, local.wMonth, local.wDay, msOfDay);
}
#else
TDateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const long long msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    return FromLocalFields(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                           static_cast<unsigned>(local.tm_mday), msOfDay);
}
#endif

TDateTime SystemClock::Elapsed() const {
    long long ms = 0;
#if defined(_WIN32)
    // The performance counter counts every tick since Windows started, standby,
    // hibernation and connected standby included, is never set or slewed with the
    // wall clock, and resolves far below a millisecond. QueryUnbiasedInterruptTime
    // stops while the machine sleeps; GetTickCount64 counts sleep too but moves only
    // every 10-16 ms, too coarse for hundredths.
    LARGE_INTEGER frequency{};
    LARGE_INTEGER count{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    const long long perSecond = frequency.QuadPart;
    ms = count.QuadPart / perSecond * 1000 + count.QuadPart % perSecond * 1000 / perSecond;
#elif defined(__linux__)
    // CLOCK_BOOTTIME goes on counting while the machine sleeps; CLOCK_MONOTONIC does not.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    ms = static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#else
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
             .count();
#endif
    return static_cast<double>(ms) / kMsPerDay;
}

}  // namespace vorquel
