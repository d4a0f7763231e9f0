/*
 * Ends the process by _Exit, flushing stdio first because _Exit may not.
 */
#include "wayland_platform.h"

#include <cstdio>
#include <cstdlib>

int WaylandPlatform::EndRun(int status) {
    PlainPlatform::EndRun(status);
    std::fflush(nullptr);
    std::_Exit(status);
}
