/*
 * Turns civil dates and millisecond counts into readings in days.
 */
#include "clock.h"

#include <chrono>

namespace vorquel {

long DaysFromCivil(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    // This is day 0: 1900-01-01 gives 2, and earlier dates are negative.
    const sys_days epoch = std::chrono::year{1899} / December / 30;
    return static_cast<long>((date - epoch).count());
}

TDateTime DateTimeOf(int year, unsigned month, unsigned day, long long msOfDay) {
    // Noon, 43,200,000 ms, adds 0.5 to the day number.
    return DaysFromCivil(year, month, day) + static_cast<double>(msOfDay) / kMsPerDay;
}

TDateTime ElapsedOf(long long ms) { return static_cast<double>(ms) / kMsPerDay; }

}  // namespace vorquel
