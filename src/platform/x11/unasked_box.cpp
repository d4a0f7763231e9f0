#include "unasked_box.h"

#include "x_window_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace {

// A WM_TAKE_FOCUS stamped this long after Qt's own request comes from
// something the user did: the five window managers stamp their answer to that
// request within a few milliseconds of it, from the events it came with.
constexpr std::int32_t kUserAfterRequestMs = 1000;

void SetTakesInput(QWidget* box, bool takes) {
    Qt::WindowFlags flags = box->windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !takes);
    if (flags == box->windowFlags()) return;
    // On the native window in place, as it stands, prepared or shown.
    box->overrideWindowFlags(flags);
    if (QWindow* window = box->windowHandle()) window->setFlags(flags);
}

xcb_window_t IdOf(const QWidget* widget) {
    const QWindow* window = widget != nullptr ? widget->windowHandle() : nullptr;
    return window != nullptr ? static_cast<xcb_window_t>(window->winId()) : static_cast<xcb_window_t>(XCB_NONE);
}

}  // namespace

UnaskedBox::~UnaskedBox() { Watch(false); }

void UnaskedBox::Prepare(QWidget* box, QWidget* window) {
    Watch(false);
    box_ = box;
    window_ = window;
    const bool quiet = !window->isActiveWindow();
    box->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    SetTakesInput(box, !quiet);
    Watch(quiet);
}

xcb_window_t UnaskedBox::BoxId() const { return IdOf(box_); }
xcb_window_t UnaskedBox::WindowId() const { return IdOf(window_); }

void UnaskedBox::Watch(bool on) {
    if (on == watching_) return;
    if (on) {
        connection_ = XConnection();
        if (connection_ == nullptr || box_ == nullptr || box_->windowHandle() == nullptr) return;
        if (activeWindow_ == XCB_ATOM_NONE) {
            root_ = XFirstRoot(connection_);
            activeWindow_ = XAtom(connection_, "_NET_ACTIVE_WINDOW");
            protocols_ = XAtom(connection_, "WM_PROTOCOLS");
            takeFocus_ = XAtom(connection_, "WM_TAKE_FOCUS");
        }
        mapTime_ = 0;
        QCoreApplication::instance()->installNativeEventFilter(this);
        box_->installEventFilter(this);
        box_->windowHandle()->installEventFilter(this);
    } else {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
        if (box_ != nullptr) {
            box_->removeEventFilter(this);
            if (QWindow* window = box_->windowHandle()) window->removeEventFilter(this);
        }
    }
    watching_ = on;
}

// Given the way the X server's protocol does it: the box is told it takes
// input again and takes the focus, stamped with the user's action.
void UnaskedBox::GiveKeyboard(xcb_timestamp_t time) {
    if (box_ == nullptr || !box_->isVisible()) return;
    SetTakesInput(box_, true);
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, BoxId(), time);
    xcb_flush(connection_);
}

bool UnaskedBox::TurnedTo(xcb_timestamp_t takeFocusTime) const {
    // Qt's request is stamped with the box's user time, taken as it mapped;
    // server times wrap, so they are compared by their difference.
    xcb_timestamp_t request = XUserTime(connection_, BoxId());
    if (static_cast<std::int32_t>(mapTime_ - request) > 0) request = mapTime_;
    return static_cast<std::int32_t>(takeFocusTime - request) > kUserAfterRequestMs;
}

bool UnaskedBox::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!watching_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            lastTime_ = change->time;
            if (change->window == root_ && change->atom == activeWindow_ &&
                XActiveWindow(connection_, root_, activeWindow_) == WindowId())
                GiveKeyboard(change->time);
            break;
        }
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == BoxId()) mapTime_ = lastTime_;
            break;
        case XCB_FOCUS_IN: {
            // The window given the focus by the window manager; not the focus
            // merely passing through it on its way to the pointer or the root.
            const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
            if (focus->event == WindowId() && focus->detail < XCB_NOTIFY_DETAIL_POINTER) GiveKeyboard(XCB_CURRENT_TIME);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (client->window == BoxId() && client->format == 32 && client->type == protocols_ &&
                client->data.data32[0] == takeFocus_ && TurnedTo(client->data.data32[1]))
                GiveKeyboard(client->data.data32[1]);
            break;
        }
        default: break;
    }
    return false;  // Qt handles every event as ever
}

bool UnaskedBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::Hide) {
        Watch(false);
    } else if (box_ != nullptr && watched == box_->windowHandle() && event->type() == QEvent::MouseButtonPress) {
        GiveKeyboard(static_cast<xcb_timestamp_t>(static_cast<QInputEvent*>(event)->timestamp()));
    }
    return QObject::eventFilter(watched, event);
}
