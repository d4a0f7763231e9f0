/*
 * Compares the kept record with a default RunRecord, whose values are the usual start, then its
 * place with usualPlace.
 */
#include "usual_start.h"

namespace vorquel {

bool ComesBackUnusual(const RunRecord& kept, const std::optional<WindowPlace>& usualPlace) {
    if (kept.endedByUser) return false;
    const RunRecord usual;
    if (kept.running || kept.mode != usual.mode || kept.complete != usual.complete || kept.onTop != usual.onTop)
        return true;
    return kept.place && kept.place != usualPlace;
}

}  // namespace vorquel
