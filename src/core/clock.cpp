#include "clock.h"

#include <chrono>
#include <ctime>

#if defined(__linux__)
#include <time.h>
#endif

namespace vorquel {

long DaysFromCivil(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    const sys_days epoch = std::chrono::year{1899} / December / 30;
    return static_cast<long>((date - epoch).count());
}

TDateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const long days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                    static_cast<unsigned>(local.tm_mday));
    const long long msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    return days + static_cast<double>(msOfDay) / kMsPerDay;
}

TDateTime SystemClock::Elapsed() const {
    long long ms = 0;
#if defined(__linux__)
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
