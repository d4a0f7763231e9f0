/*
 * Asks the X server questions over Qt's connection and turns the raw replies into plain values.
 * Each call waits for its answer and keeps nothing between calls, so the results are as fresh as
 * the moment of asking. Window properties are read through one helper, most of them by way of a
 * second that yields a list of 32-bit values; a failed request, a missing property and a wrong
 * type all come out of it as an empty list, which the callers turn into their own "none" value.
 */
#include "x_window_manager.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// WINDOW's PROPERTY of TYPE, at most LONGS 32-bit units of it; null when the
// window is gone, whose error is taken here, not left to Qt's event queue.
XReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                          xcb_atom_t type, std::uint32_t longs) {
    xcb_generic_error_t* error = nullptr;
    XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, longs), &error));
    std::free(error);
    return reply;
}

// The values of WINDOW's PROPERTY of TYPE, 32 bits each (none when it is missing).
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) {
    // This makes 16384 bytes at most; anything beyond is left unread without notice.
    constexpr std::uint32_t most = 4096;  // longs; an announcement is a few dozen
    const XReply<xcb_get_property_reply_t> reply = Property(connection, window, property, type, most);
    // A missing property is answered with type None and format 0, and one of another type with its
    // real type and no data, so a reply alone does not mean there is a value.
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 of them make 3 values. They are copied because they lie inside
    // the reply, which is freed on return.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

}  // namespace

xcb_connection_t* XConnection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != u"xcb") return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The connection stays Qt's own, so callers must not disconnect it.
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t XAtom(xcb_connection_t* connection, const char* name) {
    // The 0 asks the server to create the atom if no one has used the name yet, so a valid name
    // gives none only when the request fails.
    const XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t XWindowManagerCheck(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = XAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> named = Property32(connection, root, check, XCB_ATOM_WINDOW);
    // If the root names 0x400001, that window must hold exactly {0x400001} itself. A window that
    // is gone gives an empty list, which differs.
    if (named.size() != 1 || Property32(connection, named[0], check, XCB_ATOM_WINDOW) != named) return XCB_NONE;
    return named[0];
}

QString XWindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_window_t manager = XWindowManagerCheck(connection, root);
    if (manager == XCB_NONE) return {};
    const XReply<xcb_get_property_reply_t> name =
        Property(connection, manager, XAtom(connection, "_NET_WM_NAME"), XAtom(connection, "UTF8_STRING"), 256);
    // A manager without a name still gets a reply, of length 0, and so ends as an empty string
    // below.
    if (!name) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
}

bool XWindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, const char* hint) {
    const std::vector<std::uint32_t> supported =
        Property32(connection, root, XAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::ranges::find(supported, XAtom(connection, hint)) != supported.end();
}

xcb_window_t XFirstRoot(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_window_t XActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t netActiveWindow) {
    const std::vector<std::uint32_t> active = Property32(connection, root, netActiveWindow, XCB_ATOM_WINDOW);
    // A stored 0 equals XCB_NONE, so it reads the same as a missing property.
    return active.size() == 1 ? active[0] : static_cast<xcb_window_t>(XCB_NONE);
}

xcb_timestamp_t XUserTime(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<std::uint32_t> keeper =
        Property32(connection, window, XAtom(connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    // From here on only the named window is asked; there is no falling back to the first one.
    if (keeper.size() == 1) window = keeper[0];
    const std::vector<std::uint32_t> time =
        Property32(connection, window, XAtom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL);
    return time.size() == 1 ? time[0] : 0;
}
