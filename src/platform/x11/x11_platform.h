#pragma once

#include "mutter_relayout.h"
#include "platform/plain_platform.h"

// Qt's X11 client, on an X server of its own or on a Wayland session's Xwayland:
// the running window manager says what it can do, and Mutter needs help after
// a frame change.
class X11Platform : public PlainPlatform {
public:
    // An X window manager that announces itself says in _NET_SUPPORTED whether
    // it keeps windows above; the X window managers of some Wayland compositors
    // leave it out. With no announcement (no window manager, or one of the old
    // kind) there is nothing to ask, and the request is left to do what it can.
    bool CanKeepWindowsAbove() const override;
    void AfterFrameChange(QWidget* window) override { relayout_.AfterFrameChange(window); }

private:
    MutterRelayout relayout_;
};
