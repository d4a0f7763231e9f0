#pragma once

// What the window system the program runs on allows, asked once the application
// object exists.

// Native Wayland, as opposed to X11 (Xwayland included) or an offscreen test run.
bool OnWayland();

// Stock Wayland has no request that keeps a window above the others, and the X
// window managers of some Wayland compositors (sway's) ignore the X one. Asks
// the window system each time: an X window manager can start after the program.
bool CanKeepWindowsAbove();

// Ends the run with the event loop's exit status. On Wayland the process ends
// right here, its output flushed: Qt 6.4's Wayland teardown can wait forever for
// its event thread, blocked reading events, and the compositor frees everything
// the program held once the connection closes. Elsewhere it returns STATUS for
// main to return.
int EndRun(int status);
