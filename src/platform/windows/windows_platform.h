#pragma once

#include "platform.h"

// Windows does all the windows ask for through Qt: its own "topmost" state keeps
// a window above, a frameless change needs no help, and Qt's alert flashes the
// taskbar button (FlashWindowEx).
class WindowsPlatform final : public Platform {
public:
    bool CanKeepWindowsAbove() const override { return true; }
    void AfterFrameChange(QWidget*) override {}
    void RequestAttention(QWidget* window, const QString& text) override;
    int EndRun(int status) override { return status; }
};
