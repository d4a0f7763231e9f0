#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <xcb/xcb.h>

class QWidget;

// A box the program opens on its own account over a window that is not the
// active one: it opens without taking the keyboard from the program the user
// works in, and takes it once the user turns to it.
//
// Qt asks the window manager to activate a modal window as soon as it maps,
// with a fresh timestamp, and openbox, KWin, Mutter, xfwm4 and IceWM all grant
// that, _NET_WM_USER_TIME 0 on the box (Qt's WA_ShowWithoutActivating) or not.
// A box whose WM_HINTS say it takes no input while it offers WM_TAKE_FOCUS
// (Qt's WindowDoesNotAcceptFocus) is asked to take the focus instead, and Qt
// lets such a request pass: all five leave the keyboard where it was.
//
// The box takes input and the keyboard again when the user turns to it: a click
// on it, or its window made active (a click on it, Alt+Tab, a taskbar). Some
// window managers then give the window the focus or name it active; others pass
// the activation on to its modal box as a WM_TAKE_FOCUS, told from their answer
// to Qt's own request by being stamped well after it.
class UnaskedBox final : public QObject, public QAbstractNativeEventFilter {
public:
    ~UnaskedBox() override;

    // `box` is about to show over `window`: quiet where `window` is not active,
    // as any box where it is.
    void Prepare(QWidget* box, QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(bool on);
    void GiveKeyboard(xcb_timestamp_t time);
    bool TurnedTo(xcb_timestamp_t takeFocusTime) const;
    xcb_window_t BoxId() const;
    xcb_window_t WindowId() const;

    QPointer<QWidget> box_;
    QPointer<QWidget> window_;
    bool watching_ = false;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t takeFocus_ = XCB_ATOM_NONE;
    xcb_timestamp_t lastTime_ = 0;  // the server's time as the latest property change told it
    xcb_timestamp_t mapTime_ = 0;   // and as it was when the box mapped
};
