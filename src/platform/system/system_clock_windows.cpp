#include "system_clock.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

vorquel::TDateTime SystemClock::Now() const {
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
    return vorquel::DateTimeOf(local.wYear, local.wMonth, local.wDay, msOfDay);
}

vorquel::TDateTime SystemClock::Elapsed() const {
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
    return vorquel::ElapsedOf(count.QuadPart / perSecond * 1000 + count.QuadPart % perSecond * 1000 / perSecond);
}
