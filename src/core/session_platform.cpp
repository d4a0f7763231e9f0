/*
 * Asks for "xcb" only on a Wayland session with an X display where no platform has been named.
 */
#include "session_platform.h"

namespace vorquel {

std::string ChosenPlatform(const SessionFacts& facts) {
    if (!facts.qtQpaPlatform.empty() || facts.platformArgument) return {};
    const bool waylandSession = !facts.waylandDisplay.empty() || facts.sessionType == "wayland";
    if (!waylandSession || facts.xDisplay.empty()) return {};
    return "xcb";
}

}  // namespace vorquel
