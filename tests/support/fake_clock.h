#pragma once

#include "core/clock.h"

#include <cstdint>

namespace vorquel::testing_support {

// Both clocks under the test's hand. The wall clock can jump on its own, as a
// clock or daylight-saving change makes it; the elapsed clock only moves forward.
class FakeClock final : public Clock {
public:
    static constexpr std::int64_t kBootMs = 3'600'000;  // the window is created an hour after boot
    std::int64_t elapsedMs = kBootMs;
    double wallAtStart = 46'000 + 0.5;  // a date at noon, in days
    std::int64_t wallJumpMs = 0;

    TDateTime Now() const override {
        return wallAtStart + static_cast<double>(elapsedMs - kBootMs + wallJumpMs) / kMsPerDay;
    }
    TDateTime Elapsed() const override { return static_cast<double>(elapsedMs) / kMsPerDay; }
};

}  // namespace vorquel::testing_support
