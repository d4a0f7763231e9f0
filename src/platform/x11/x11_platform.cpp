/*
 * Works by elimination: without an xcb connection or an announcing window manager it answers true,
 * so only an announced list can say no.
 */
#include "x11_platform.h"

#include "x_window_manager.h"

bool X11Platform::CanKeepWindowsAbove() const {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return true;
    const xcb_window_t root = XFirstRoot(connection);
    return XWindowManagerCheck(connection, root) == XCB_NONE ||
           XWindowManagerSupports(connection, root, "_NET_WM_STATE_ABOVE");
}
