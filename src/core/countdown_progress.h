#pragma once

#include <cstdint>

namespace vorquel {

// Where a countdown stands, as the desktop shows it outside the window (the
// taskbar button, a dock's or task manager's entry).
enum class ProgressState : std::uint8_t {
    None,     // no countdown under way: the stopwatch, the clock, a countdown set but not started, a reset
    Running,  // a countdown runs
    Paused,   // a countdown stopped part-way
    Ended,    // a countdown has ended and its end box waits for the user
};

// A countdown's progress: the same state the read-out shows, and how much of
// the countdown's length has passed.
struct CountdownProgress {
    static constexpr int kWhole = 1000;

    ProgressState state = ProgressState::None;
    int passed = 0;  // in thousandths of the length: 0 with None, kWhole when Ended

    bool operator==(const CountdownProgress&) const = default;
};

// A running countdown's progress is told again at most this often: a taskbar
// or a dock needs no more, and the session bus should carry no more.
inline constexpr std::int64_t kProgressIntervalMs = 250;

// Whether `next` is told after `last` was told `sinceLastMs` ago: a new state
// at once, a running countdown's growth once kProgressIntervalMs have passed.
bool ProgressWorthTelling(const CountdownProgress& last, const CountdownProgress& next, std::int64_t sinceLastMs);

}  // namespace vorquel
