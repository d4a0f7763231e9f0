#pragma once

#include <QPointer>

class NoDecoration;
class QWidget;

// Keeps a top-level window's decoration in step with its frameless flag on
// native Wayland, where Qt 6.4 alone gets it wrong: going frameless it drops the
// window's xdg-decoration object, so the compositor goes back to drawing its own
// title bar round the strip, and framed again it draws a second title bar of its
// own under the compositor's.
//
// After each change of the flag the native window is made anew, as a new window
// would be: framed, Qt asks the compositor for its decorations again; frameless,
// the window asks for client-side decorations and, being frameless, draws none.
// Where it is placed then is the compositor's choice, as it is for any Wayland
// window.
class WaylandDecoration {
public:
    WaylandDecoration();
    ~WaylandDecoration();

    void AfterFrameChange(QWidget* window);

private:
    // The frameless window's decoration object: a child of the window, so that it
    // goes before the window's toplevel does.
    QPointer<NoDecoration> keeper_;
};
