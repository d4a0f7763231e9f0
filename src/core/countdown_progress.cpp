/*
 * Filters progress reports: repeats are dropped, and only a change within Running has to wait for
 * the interval.
 */
#include "countdown_progress.h"

namespace vorquel {

bool ProgressWorthTelling(const CountdownProgress& last, const CountdownProgress& next, std::int64_t sinceLastMs) {
    if (next == last) return false;
    if (next.state != last.state || next.state != ProgressState::Running) return true;
    return sinceLastMs >= kProgressIntervalMs;
}

}  // namespace vorquel
