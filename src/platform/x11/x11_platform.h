#pragma once

#include "mutter_relayout.h"
#include "platform/plain_platform.h"
#include "unasked_box.h"

// Qt's X11 client, on an X server of its own or on a Wayland session's Xwayland:
// the running window manager says what it can do, Mutter needs help after a
// frame change, and a box the program opens on its own is kept from the
// keyboard of another program.
class X11Platform : public PlainPlatform {
public:
    // An X window manager that announces itself says in _NET_SUPPORTED whether
    // it keeps windows above; the X window managers of some Wayland compositors
    // leave it out. With no announcement (no window manager, or one of the old
    // kind) there is nothing to ask, and the request is left to do what it can.
    bool CanKeepWindowsAbove() const override;
    void AfterFrameChange(QWidget* window) override { relayout_.AfterFrameChange(window); }
    void BeforeUnaskedBox(QWidget* box, QWidget* window) override { unaskedBox_.Prepare(box, window); }

private:
    MutterRelayout relayout_;
    UnaskedBox unaskedBox_;
};
