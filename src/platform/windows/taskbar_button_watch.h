#pragma once

#include <QAbstractNativeEventFilter>

#include <windows.h>

#include <functional>

// Hears the shell's "TaskbarButtonCreated", which it sends a window whenever it
// makes the window's taskbar button: at the window's first showing, after the
// window was made anew, and after Explorer restarted. The button's progress
// and the jump list wait for it. Installed on the application, it lets every
// message through.
class TaskbarButtonWatch : public QAbstractNativeEventFilter {
public:
    using Heard = std::function<void(HWND window)>;
    explicit TaskbarButtonWatch(Heard heard);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Heard heard_;
    const UINT buttonCreated_;  // 0 where the message could not be registered
};
