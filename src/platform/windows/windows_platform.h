#pragma once

#include "jump_list.h"
#include "platform.h"
#include "system/com.h"
#include "taskbar_button_watch.h"
#include "taskbar_progress.h"
#include "tray_notification.h"

#include <QPointer>

#include <memory>

// Windows does most of what the windows ask for through Qt: its own "topmost"
// state keeps a window above, a frameless change needs no help, and Qt's alert
// flashes the taskbar button (FlashWindowEx). The rest is the shell's: the
// program's AppUserModelID, given before any window shows; a countdown's
// progress on the taskbar button; a notification at a countdown's end while
// another program is the active one; and the jump list's tasks, offered once
// the shell has made the window's taskbar button.
class WindowsPlatform final : public Platform {
public:
    WindowsPlatform();
    ~WindowsPlatform() override;

    bool CanKeepWindowsAbove() const override { return true; }
    void AfterFrameChange(QWidget*) override {}
    void RequestAttention(QWidget* window, const QString& text) override;
    void ShowCountdownProgress(QWidget* window, const vorquel::CountdownProgress& progress) override;
    int EndRun(int status) override { return status; }

private:
    void ButtonCreated(HWND window);

    const com::Apartment apartment_;  // first: the shell's objects go before it
    TaskbarProgress progress_;
    QPointer<QWidget> progressWindow_;  // the window the progress is shown on
    TaskbarButtonWatch watch_;
    TrayNotification notification_;
    std::unique_ptr<jump_list::Publishing> jumpList_;  // once the shell is there
};
