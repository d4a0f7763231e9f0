#pragma once

#include <string>

namespace vorquel {

// What start-up knows of the desktop session before the application object exists:
// the environment's word on it and whether the command line names a platform.
struct SessionFacts {
    std::string qtQpaPlatform;   // QT_QPA_PLATFORM
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string xDisplay;        // DISPLAY
    bool platformArgument = false;
};

// The window-system platform the program asks for itself, or "" to leave the
// choice to Qt. On a Wayland session that also offers an X display the program
// runs as an X client: the big desktops keep an X client's frameless strip, its
// on-top state and its place, and stock Wayland has no request for any of them.
// A platform the user names, in the environment or on the command line, wins.
std::string ChosenPlatform(const SessionFacts& facts);

}  // namespace vorquel
