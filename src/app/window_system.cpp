#include "window_system.h"

#include "x_window_manager.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether the X window manager keeps windows above the others: one that
// announces itself says so in _NET_SUPPORTED; the X window managers of some
// Wayland compositors leave it out. With no announcement there is nothing to
// ask, and the request is left to do what it can.
bool XWindowManagerKeepsAbove() {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return true;
    const xcb_window_t root = XFirstRoot(connection);
    return XWindowManagerCheck(connection, root) == XCB_NONE ||
           XWindowManagerSupports(connection, root, "_NET_WM_STATE_ABOVE");
}

}  // namespace

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool CanKeepWindowsAbove() {
    if (OnWayland()) return false;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return XWindowManagerKeepsAbove();
    return true;
}

int EndRun(int status) {
    if (!OnWayland()) return status;
    std::fflush(nullptr);
    std::_Exit(status);
}
