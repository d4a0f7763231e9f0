#include "window_system.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The values of WINDOW's PROPERTY of TYPE, 32 bits each (none when it is missing).
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) {
    constexpr std::uint32_t most = 4096;  // longs; an announcement is a few dozen
    // A stale check window is gone: its error is taken here, not left to Qt's event queue.
    xcb_generic_error_t* error = nullptr;
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, most), &error),
        &std::free);
    std::free(error);
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether the X window manager keeps windows above the others: one that
// announces itself (a check window naming itself) says so in _NET_SUPPORTED;
// the X window managers of some Wayland compositors leave it out. With no
// announcement there is nothing to ask, and the request is left to do what it can.
bool XWindowManagerKeepsAbove() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return true;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> named = Property32(connection, root, check, XCB_ATOM_WINDOW);
    if (named.size() != 1 || Property32(connection, named[0], check, XCB_ATOM_WINDOW) != named) return true;
    const std::vector<std::uint32_t> supported =
        Property32(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::ranges::find(supported, Atom(connection, "_NET_WM_STATE_ABOVE")) != supported.end();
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
