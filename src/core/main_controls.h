#pragma once

#include "countdown_progress.h"
#include "led_geometry.h"

#include <cstdint>
#include <string>

namespace vorquel {

enum class TimerId { Up, Down, Clock };

// What the countdown dialog's ShowModal returns.
enum class ModalResult { Ok = 1, Cancel = 2 };

struct CountdownFields {
    std::string hours, minutes, seconds, hundredths;
};

// The main window's controls as the handlers see them: one property each. The Qt
// window implements this over real widgets; the tests over a fake.
class MainControls {
public:
    virtual ~MainControls() = default;

    // The read-out LCrono. What it reads back is always eleven characters.
    virtual void SetReadoutText(const std::string& text) = 0;
    virtual std::string ReadoutText() const = 0;

    virtual void SetModeCaption(const std::string& caption) = 0;      // LModo
    virtual void SetMiniModeCaption(const std::string& caption) = 0;  // LModoMini

    // BStartStop and BReset: these change the buttons alone, never their actions.
    virtual void SetStartStopEnabled(bool enabled) = 0;
    virtual void SetStartStopImageIndex(int index) = 0;
    virtual void SetStartStopCaption(const std::string& caption) = 0;
    virtual std::string StartStopCaption() const = 0;
    virtual void SetResetEnabled(bool enabled) = 0;
    virtual void SetResetCaption(const std::string& caption) = 0;
    virtual void SetStartStopLeft(int left) = 0;
    virtual void SetResetLeft(int left) = 0;

    // Switching a timer on that is off starts a fresh period; switching it on
    // again while on keeps its phase. Throws EOutOfResources when none is left.
    virtual void SetTimerEnabled(TimerId timer, bool enabled) = 0;

    // A single shot, precise to the millisecond, that runs TimerEndTimer once after
    // ms milliseconds; arming it again replaces the shot pending. When none can be
    // had the countdown still ends on its next tick.
    virtual void ArmEndTimer(std::int64_t ms) = 0;
    virtual void DisarmEndTimer() = 0;

    // The window: outer width and height in pixels, frame, menu bar, stacking.
    virtual void SetWindowWidth(int width) = 0;
    virtual void SetWindowHeight(int height) = 0;
    virtual void SetFramed(bool framed) = 0;
    virtual void SetMenuBarAttached(bool attached) = 0;
    virtual void SetBackgroundWhite() = 0;
    virtual void SetStayOnTop(bool onTop) = 0;
    virtual void SetSempreVisibleChecked(bool checked) = 0;

    // The read-out's place and size settings, and what the views show.
    virtual void SetReadoutLeft(int left) = 0;
    virtual void SetReadoutGeometry(const LedGeometry& geometry) = 0;
    virtual void SetLogoVisible(bool visible) = 0;
    virtual void SetEmblemVisible(bool visible) = 0;
    virtual void SetMiniModeVisible(bool visible) = 0;

    // The countdown dialog, shown modally; its fields keep their texts between uses.
    virtual ModalResult ShowCountdownDialog() = 0;
    virtual CountdownFields CountdownFieldTexts() const = 0;

    // A modal message box under the application title; returns when it is closed.
    virtual void ShowMessage(const std::string& text) = 0;

    // Reaches a user who is not looking at the window: the window system's
    // urgency hint and a desktop notification with text. Returns at once.
    virtual void RequestAttention(const std::string& text) = 0;

    // The countdown's progress where the desktop shows it, outside the window:
    // told when it changes, a running countdown's growth at most every
    // kProgressIntervalMs, never once a tick. Returns at once.
    virtual void SetCountdownProgress(const CountdownProgress& progress) = 0;
};

}  // namespace vorquel
