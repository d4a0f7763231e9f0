#pragma once

#include "bus/launcher_entry.h"
#include "platform.h"

// The platform where nothing is known of the window system (offscreen, or one
// that is neither X11 nor Wayland), and what every platform shares: the
// desktop's notification service on the session bus, the launcher entry's
// progress there, and the global menu's absence where there is no bus.
class PlainPlatform : public Platform {
public:
    PlainPlatform();

    // With nothing to ask, the window's own request is left to do what it can.
    bool CanKeepWindowsAbove() const override { return true; }
    void AfterFrameChange(QWidget*) override {}
    void RequestAttention(QWidget* window, const QString& text) override;
    void ShowCountdownProgress(QWidget*, const vorquel::CountdownProgress& progress) override {
        launcher_.Show(progress);
    }
    // The launcher entry is cleared at every end of the run that passes here.
    int EndRun(int status) override;

private:
    LauncherEntry launcher_;
};
