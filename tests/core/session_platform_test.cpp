/*
 * Runs ChosenPlatform over a table of session facts. The answer "xcb" is expected just where a
 * Wayland session type or a Wayland display comes together with an X display, and the user has
 * named no platform, neither in the first field nor by the flag that stands last.
 */
#include "core/session_platform.h"

#include <gtest/gtest.h>

namespace vorquel {
namespace {

TEST(ChosenPlatform, XClientOnAWaylandSessionUnlessTheUserChose) {
    const struct {
        const char* name;
        SessionFacts facts;
        const char* platform;
    } cases[] = {
        {"X11 session", {"", "x11", "", ":0", false}, ""},
        {"no session type, X only", {"", "", "", ":0", false}, ""},
        {"Wayland session with Xwayland", {"", "wayland", "wayland-0", ":0", false}, "xcb"},
        {"Wayland display, no session type", {"", "", "wayland-1", ":1", false}, "xcb"},
        {"Wayland session type, display not exported", {"", "wayland", "", ":0", false}, "xcb"},
        {"Wayland session without an X display", {"", "wayland", "wayland-0", "", false}, ""},
        {"user asks for Wayland", {"wayland", "wayland", "wayland-0", ":0", false}, ""},
        {"user asks for X", {"xcb", "wayland", "wayland-0", ":0", false}, ""},
        {"user asks for offscreen", {"offscreen", "wayland", "wayland-0", ":0", false}, ""},
        {"user names a platform on the command line", {"", "wayland", "wayland-0", ":0", true}, ""},
        {"nothing at all", {}, ""},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run reports each wrong row by its
    // name.
    for (const auto& c : cases) EXPECT_EQ(ChosenPlatform(c.facts), c.platform) << c.name;
}

}  // namespace
}  // namespace vorquel
