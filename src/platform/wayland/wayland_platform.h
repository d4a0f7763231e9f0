#pragma once

#include "decoration.h"
#include "platform/plain_platform.h"

// Qt's native Wayland client: no request keeps a window above the others, the
// frameless strip needs help with its decorations, and the run ends without
// Qt's tear-down of the connection.
class WaylandPlatform : public PlainPlatform {
public:
    bool CanKeepWindowsAbove() const override { return false; }
    void AfterFrameChange(QWidget* window) override { decoration_.AfterFrameChange(window); }

    // The process ends right here, its output flushed: Qt 6.4's Wayland
    // tear-down can wait forever for its event thread, blocked reading events,
    // and the compositor frees everything the program held once the connection
    // closes.
    int EndRun(int status) override;

private:
    WaylandDecoration decoration_;
};
