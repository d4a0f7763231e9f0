#pragma once

#include "core/countdown_progress.h"
#include "core/regional_settings.h"

#include <memory>
#include <optional>

class QString;
class QWidget;

// What the windows ask of the window system and of the desktop session around
// them, in the few places where Qt alone does not do what they need. The one
// door between the widgets and the platform's own code: X11 (x11/), native
// Wayland (wayland/), or the plain fallback for anything else (offscreen runs
// among them), which asks nothing of a window system.
class Platform {
public:
    virtual ~Platform() = default;

    // Whether the window system can keep a window above the others now: stock
    // Wayland has no request for it, and some X window managers (sway's) ignore
    // the X one. Asked each time: an X window manager can start, stop or change
    // under a running program.
    virtual bool CanKeepWindowsAbove() const = 0;

    // The frameless flag of `window` has just changed on its native window. Some
    // window systems need help to follow it; one window at a time is followed,
    // the last one given.
    virtual void AfterFrameChange(QWidget* window) = 0;

    // Reaches a user who is not looking at `window`: the window system's
    // urgency hint on it and, where a notification service runs on the session
    // bus, one notification of `text` under the window's title. Returns at once.
    virtual void RequestAttention(QWidget* window, const QString& text) = 0;

    // A countdown's progress, shown outside `window` where the desktop shows
    // one (the taskbar button, a dock's or task manager's entry). The window
    // tells it each time it changes (MainControls::SetCountdownProgress), which
    // is never once a tick; it returns at once. Where the desktop shows none,
    // nothing.
    virtual void ShowCountdownProgress(QWidget* /*window*/, const vorquel::CountdownProgress& /*progress*/) {}

    // `box` is about to open over `window` on the program's own account (a
    // countdown's end), not at the user's word. Where `window` is not the active
    // window, the box is to open above it without taking the keyboard from the
    // program the user works in, and to take the keyboard at a click on it or
    // on `window`, or when the user switches to `window`; where `window` is
    // active, the box takes the keyboard as any box does. Where the window
    // system itself keeps a program in the background from taking the keyboard,
    // nothing.
    virtual void BeforeUnaskedBox(QWidget* /*box*/, QWidget* /*window*/) {}

    // Ends the run with the event loop's exit `status`: returns it for main to
    // return, or ends the process right here where the window system's own
    // teardown cannot be trusted to finish.
    virtual int EndRun(int status) = 0;
};

// The platform of the window system the application object opened; call once
// QApplication exists and before the first window is made.
std::unique_ptr<Platform> MakePlatform();

// The user's time, decimal and thousands separators as the system itself keeps
// them, where it keeps them apart from the locale Qt reads (Windows' regional
// settings); nothing elsewhere, where Qt's locale is the source.
std::optional<vorquel::RegionalSettings> SystemRegionalSettings();
