#pragma once

#include "core/errors.h"
#include "core/led_readout.h"
#include "core/main_controls.h"
#include "core/main_window_logic.h"
#include "fake_clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorquel::testing_support {

// A timer as the window's timers behave: switching it on from off starts a fresh
// period, switching it on again while on keeps the phase.
struct FakeTimer {
    int intervalMs = 0;
    bool enabled = false;
    std::int64_t nextDueMs = 0;
};

// The main window's controls, holding a real read-out model so that what reads
// back is exactly what the program's read-out gives back.
class FakeControls final : public MainControls {
public:
    explicit FakeControls(const FakeClock& clock, const RegionalSettings& regional = {})
        : readout(regional), clock_(clock) {
        readout.SetText("00:00:00:00");
    }

    LedReadout readout;
    std::string modeCaption = "Reloxo";
    std::string miniCaption;
    bool startStopEnabled = true;
    int startStopImage = 0;
    std::string startStopCaption = "Iniciar";
    bool resetEnabled = true;
    std::string resetCaption = "Reiniciar";
    int startStopLeft = 507;
    int resetLeft = 595;
    int width = 850;
    int height = 0;
    bool framed = true;
    bool menuBar = true;
    bool stayOnTop = false;
    bool sempreVisibleChecked = false;
    int readoutLeft = 239;
    LedGeometry readoutGeometry = LedGeometry::Complete();
    bool logoVisible = true;
    bool emblemVisible = false;
    bool miniVisible = false;
    std::array<FakeTimer, 3> timers{FakeTimer{55}, FakeTimer{55}, FakeTimer{1000}};
    bool outOfTimers = false;

    // The countdown's single shot: when it is due, and how late the window
    // system delivers it (a shot that comes early is called by hand).
    FakeTimer endTimer;
    std::int64_t endTimerLatenessMs = 0;
    std::vector<std::int64_t> endTimerArmings;  // the ms asked for, each time it was armed

    // The countdown dialog: what the user answers, and the four fields' texts.
    ModalResult dialogAnswer = ModalResult::Ok;
    CountdownFields fields{"0", "0", "0", "0"};
    int dialogOpenings = 0;
    std::function<void()> whileDialogOpen;

    std::vector<std::string> messages;
    std::function<void()> whileMessageOpen;
    std::vector<std::string> attentionRequests;
    std::size_t messagesWhenAttentionAsked = 0;
    // Each progress told, in order, with the elapsed clock's reading then.
    struct ToldProgress {
        CountdownProgress progress;
        std::int64_t atMs;
    };
    std::vector<ToldProgress> progress;

    std::int64_t readoutRepaints = 0;  // texts that changed at least one cell

    FakeTimer& timer(TimerId id) { return timers[static_cast<std::size_t>(id)]; }
    std::string text() const { return readout.Text(); }
    bool running() const { return startStopCaption != "Iniciar"; }

    // Forgets the messages, attention requests and armings recorded so far, so
    // that a long run keeps none of them.
    void ForgetRecords() {
        endTimerArmings.clear();
        messages.clear();
        attentionRequests.clear();
        messagesWhenAttentionAsked = 0;
        progress.clear();
    }

    void SetReadoutText(const std::string& text) override {
        if (readout.SetText(text) != 0) ++readoutRepaints;
    }
    std::string ReadoutText() const override { return readout.Text(); }
    void SetModeCaption(const std::string& c) override { modeCaption = c; }
    void SetMiniModeCaption(const std::string& c) override { miniCaption = c; }
    void SetStartStopEnabled(bool e) override { startStopEnabled = e; }
    void SetStartStopImageIndex(int i) override { startStopImage = i; }
    void SetStartStopCaption(const std::string& c) override { startStopCaption = c; }
    std::string StartStopCaption() const override { return startStopCaption; }
    void SetResetEnabled(bool e) override { resetEnabled = e; }
    void SetResetCaption(const std::string& c) override { resetCaption = c; }
    void SetStartStopLeft(int l) override { startStopLeft = l; }
    void SetResetLeft(int l) override { resetLeft = l; }
    void SetTimerEnabled(TimerId id, bool on) override {
        FakeTimer& t = timer(id);
        if (!on) {
            t.enabled = false;
            return;
        }
        if (t.enabled) return;
        if (outOfTimers) throw EOutOfResources();
        t.enabled = true;
        t.nextDueMs = clock_.elapsedMs + t.intervalMs;
    }
    void ArmEndTimer(std::int64_t ms) override {
        endTimerArmings.push_back(ms);
        endTimer.enabled = true;
        endTimer.nextDueMs = clock_.elapsedMs + ms + endTimerLatenessMs;
    }
    void DisarmEndTimer() override { endTimer.enabled = false; }
    void SetWindowWidth(int w) override { width = w; }
    void SetWindowHeight(int h) override { height = h; }
    void SetFramed(bool f) override { framed = f; }
    void SetMenuBarAttached(bool a) override { menuBar = a; }
    void SetBackgroundWhite() override {}
    void SetStayOnTop(bool o) override { stayOnTop = o; }
    void SetSempreVisibleChecked(bool c) override { sempreVisibleChecked = c; }
    void SetReadoutLeft(int l) override { readoutLeft = l; }
    void SetReadoutGeometry(const LedGeometry& g) override { readoutGeometry = g; }
    void SetLogoVisible(bool v) override { logoVisible = v; }
    void SetEmblemVisible(bool v) override { emblemVisible = v; }
    void SetMiniModeVisible(bool v) override { miniVisible = v; }
    ModalResult ShowCountdownDialog() override {
        ++dialogOpenings;
        if (whileDialogOpen) whileDialogOpen();
        return dialogAnswer;
    }
    CountdownFields CountdownFieldTexts() const override { return fields; }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        if (whileMessageOpen) whileMessageOpen();
    }
    void RequestAttention(const std::string& text) override {
        attentionRequests.push_back(text);
        messagesWhenAttentionAsked = messages.size();
    }
    void SetCountdownProgress(const CountdownProgress& told) override { progress.push_back({told, clock_.elapsedMs}); }

private:
    const FakeClock& clock_;
};

// The window created and FormCreate run, with a message loop that lets time pass
// and delivers the timers' ticks in order.
class FakeWindow {
public:
    explicit FakeWindow(const RegionalSettings& regional = {})
        : controls(clock, regional), logic(controls, clock, regional.timeSeparator) {
        logic.FormCreate();
    }

    FakeClock clock;
    FakeControls controls;
    MainWindowLogic logic;

    // Moves time on by ms, one millisecond at a time, running every tick that falls due.
    void Advance(std::int64_t ms) {
        for (std::int64_t step = 0; step < ms; ++step) {
            ++clock.elapsedMs;
            DeliverEndTimer();
            Deliver(TimerId::Up, &MainWindowLogic::TimerUpTimer);
            Deliver(TimerId::Down, &MainWindowLogic::TimerDownTimer);
            Deliver(TimerId::Clock, &MainWindowLogic::TimerClockTimer);
        }
    }

    // Moves time on with no ticks at all, as a long wait seen only by the next tick.
    void Skip(std::int64_t ms) {
        clock.elapsedMs += ms;
        for (FakeTimer& t : controls.timers)
            if (t.enabled && t.nextDueMs < clock.elapsedMs) t.nextDueMs = clock.elapsedMs;
        FakeTimer& end = controls.endTimer;
        if (end.enabled && end.nextDueMs < clock.elapsedMs) end.nextDueMs = clock.elapsedMs;
    }

    // Sets the countdown in the dialog and confirms it.
    void SetCountdown(CountdownFields fields) {
        controls.fields = std::move(fields);
        controls.dialogAnswer = ModalResult::Ok;
        logic.ActionResetExecute();
    }

private:
    void DeliverEndTimer() {
        FakeTimer& t = controls.endTimer;
        if (!t.enabled || t.nextDueMs > clock.elapsedMs) return;
        t.enabled = false;  // a single shot
        logic.TimerEndTimer();
    }

    void Deliver(TimerId id, void (MainWindowLogic::*tick)()) {
        FakeTimer& t = controls.timer(id);
        if (!t.enabled || t.nextDueMs > clock.elapsedMs) return;
        t.nextDueMs += t.intervalMs;
        (logic.*tick)();
    }
};

}  // namespace vorquel::testing_support
