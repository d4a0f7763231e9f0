/*
 * Makes Mutter lay out its scene again by briefly mapping and unmapping a tiny X11 window.
 * RelayoutAfterFrameChange first checks that Qt runs on xcb and that the window manager names
 * itself as Mutter or GNOME Shell, then starts a timed series of showings on a helper object owned
 * by the main window. Later calls find that helper again and restart its series. Without
 * VORQUEL_MUTTER_RELAYOUT the function does nothing.
 */
#include "mutter_relayout.h"

#ifdef VORQUEL_MUTTER_RELAYOUT

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Null on platforms other than xcb, and also once the application object is gone, which the
// Relayout destructor relies on.
xcb_connection_t* Connection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != u"xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb hands out replies allocated with malloc, so they need free rather than delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The name the window manager gives itself on the window the root points to;
// empty while none runs.
QString WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const Reply<xcb_get_property_reply_t> pointer(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A missing property still gives a reply, but with length zero, so the size is checked before
    // the value is read as a window id.
    if (pointer == nullptr || xcb_get_property_value_length(pointer.get()) != sizeof(xcb_window_t)) return {};
    const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(pointer.get()));
    const Reply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, manager, Atom(connection, "_NET_WM_NAME"),
                                                Atom(connection, "UTF8_STRING"), 0, 256),
                               nullptr));
    if (name == nullptr) return {};
    // The value has no terminating zero, so its length in bytes is passed along.
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
}

// The off-screen window and its showings, one per main window.
class Relayout : public QObject {
public:
    Relayout(QWidget* window, xcb_connection_t* connection, xcb_window_t root)
        : QObject(window), connection_(connection), window_(xcb_generate_id(connection)) {
        setObjectName(Name());
        // Override-redirect keeps the window manager from framing or placing this window, so it
        // stays at (-1, -1), just off the screen.
        const uint32_t overrideRedirect = 1;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                          &overrideRedirect);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &Relayout::Step);
    }
    ~Relayout() override {
        // The window may be destroyed only over the connection that made it; if Qt has already
        // closed that one, there is nothing left to release.
        if (Connection() == connection_) {
            xcb_destroy_window(connection_, window_);
            xcb_flush(connection_);
        }
    }
    static QString Name() { return QStringLiteral("vorquelMutterRelayout"); }

    // Starts the showings anew; each showing and each hiding is a layout.
    void Start() {
        step_ = 0;
        // A restart in the middle of a showing hides the window first, so that the series begins
        // from hidden again.
        if (shown_) Toggle();
        timer_.start(kSteps[0]);
    }

private:
    // Mutter lays its scene out within a frame or two of a change; the later
    // steps are for a machine too busy to let it.
    static constexpr std::array kSteps = {150ms, 350ms, 1000ms, 1500ms};

    void Step() {
        Toggle();
        if (++step_ < kSteps.size()) timer_.start(kSteps[step_]);
    }

    void Toggle() {
        shown_ = !shown_;
        if (shown_)
            xcb_map_window(connection_, window_);
        else
            xcb_unmap_window(connection_, window_);
        // xcb only queues requests; without the flush the change could sit in the buffer past its
        // time.
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    QTimer timer_;
    std::size_t step_ = 0;
    bool shown_ = false;
};

}  // namespace

void RelayoutAfterFrameChange(QWidget* window) {
    xcb_connection_t* connection = Connection();
    // Without a window handle there is no native window yet, and winId() below would force one
    // into being.
    if (connection == nullptr || window->windowHandle() == nullptr) return;
    // The reply is wanted for its root field alone, the root window of the screen this window is
    // on.
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
        connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window->winId())), nullptr));
    if (tree == nullptr) return;
    const QString manager = WindowManagerName(connection, tree->root);
    if (manager != u"Mutter" && manager != u"GNOME Shell") return;
    // The class has no meta-object of its own: found by its name, it is ours.
    auto* found = window->findChild<QObject*>(Relayout::Name(), Qt::FindDirectChildrenOnly);
    auto* relayout = found != nullptr ? static_cast<Relayout*>(found) : new Relayout(window, connection, tree->root);
    relayout->Start();
}

#else

void RelayoutAfterFrameChange(QWidget*) {}

#endif
