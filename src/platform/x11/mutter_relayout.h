#pragma once

#include <QPointer>

class QWidget;
class RelayoutWindow;

// Mutter 43 on X11 (GNOME's window manager, GNOME Shell's too) can lose the
// layout of its scene when a window's frame comes or goes: it notices that the
// window's picture changed size while it lays the scene out, asks for a new
// layout there and then drops that request. From then on the window's picture
// keeps the box it had at that moment through every later resize and move,
// stretched over it, although the X window itself is right. A window of its top
// layer (override-redirect) coming or going makes Mutter lay the whole scene out
// again, which puts the picture right.
//
// After a window's frame changed, under Mutter, this shows and hides a
// transparent one-pixel override-redirect window over the window's corner a few
// times over the next seconds, so that one of them comes after Mutter's next
// layout, however busy the machine. It does nothing under any other window
// manager.
class MutterRelayout {
public:
    MutterRelayout();
    ~MutterRelayout();

    void AfterFrameChange(QWidget* window);

private:
    QPointer<RelayoutWindow> relayout_;  // a child of the window it stands over
};
