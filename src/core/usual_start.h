#pragma once

#include "run_record.h"
#include "screen_geometry.h"

#include <optional>

namespace vorquel {

// Whether a start of the program now, coming back from `kept`, would show
// anything but the usual start (the clock, in the complete view, not kept
// above the others, centred where `usualPlace` says): a count that runs, or a
// window that stands otherwise or elsewhere. A record the user ended brings
// nothing back. A place kept where the usual one is not known counts as
// elsewhere.
bool ComesBackUnusual(const RunRecord& kept, const std::optional<WindowPlace>& usualPlace);

}  // namespace vorquel
