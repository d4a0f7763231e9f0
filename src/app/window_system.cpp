#include "window_system.h"

#include "x_window_manager.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// An X window manager that announces itself says in _NET_SUPPORTED whether it
// keeps windows above; the X window managers of some Wayland compositors leave
// it out. With no announcement (or no X) there is nothing to ask, and the
// request is left to do what it can.
bool CanKeepWindowsAbove() {
    if (OnWayland()) return false;
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return true;
    const xcb_window_t root = XFirstRoot(connection);
    return XWindowManagerCheck(connection, root) == XCB_NONE ||
           XWindowManagerSupports(connection, root, "_NET_WM_STATE_ABOVE");
}

int EndRun(int status) {
    if (!OnWayland()) return status;
    std::fflush(nullptr);
    std::_Exit(status);
}
