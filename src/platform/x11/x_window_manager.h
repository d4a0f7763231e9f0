#pragma once

#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// What the running X window manager says of itself on the root window, asked
// through Qt's own X connection.

struct XReplyDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
// A reply from the X server, freed as libxcb asks.
template <typename Reply>
using XReply = std::unique_ptr<Reply, XReplyDeleter>;

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* XConnection();

xcb_atom_t XAtom(xcb_connection_t* connection, const char* name);

// The window an EWMH window manager names on ROOT as its own, once that window
// names itself too; XCB_NONE while none runs or the one named is gone.
xcb_window_t XWindowManagerCheck(xcb_connection_t* connection, xcb_window_t root);

// The name the window manager gives itself; empty while none announces itself.
QString XWindowManagerName(xcb_connection_t* connection, xcb_window_t root);

// Whether ROOT's _NET_SUPPORTED lists HINT (an atom's name); worth asking only
// while a window manager announces itself (XWindowManagerCheck), since one
// that is gone can leave the list behind.
bool XWindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, const char* hint);

// The root window of Qt's first screen.
xcb_window_t XFirstRoot(xcb_connection_t* connection);

// The window ROOT names as the active one in its _NET_ACTIVE_WINDOW property,
// whose atom the caller keeps; XCB_NONE where it names none.
xcb_window_t XActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t netActiveWindow);

// WINDOW's _NET_WM_USER_TIME, read where WINDOW keeps it (on the window its
// _NET_WM_USER_TIME_WINDOW names, where there is one); 0 where it has none.
xcb_timestamp_t XUserTime(xcb_connection_t* connection, xcb_window_t window);
