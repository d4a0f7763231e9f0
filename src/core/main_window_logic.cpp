#include "main_window_logic.h"

#include "errors.h"
#include "run_record.h"
#include "texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorquel {

namespace {

constexpr const char* kWithHundredths = "hh:nn:ss:zz";
constexpr const char* kClockTime = "hh:nn:ss";

bool IsIniciar(const std::string& caption) { return caption == texts::kIniciar; }

// Whole milliseconds from now until end, rounded up. Both readings hold whole
// milliseconds in days, so a rounding error far below one is no time to wait.
std::int64_t MsUntil(TDateTime end, TDateTime now) {
    const long double ms = (static_cast<long double>(end) - now) * kMsPerDay;
    return static_cast<std::int64_t>(std::ceil(ms - 1e-3L));
}

}  // namespace

struct MainWindowLogic::ModeTexts {
    TModo mode;
    const char* caption;
    const char* mini;
    const char* resetCaption;  // nullptr: left as it was
};

MainWindowLogic::MainWindowLogic(MainControls& controls, const Clock& clock, std::string timeSeparator)
    : controls_(controls), clock_(clock), timeSeparator_(std::move(timeSeparator)) {}

std::string MainWindowLogic::Format(const char* pattern, TDateTime value) const {
    return FormatDateTime(pattern, value, timeSeparator_);
}

// In clock mode Start/Stop flips the button and nothing else.
bool MainWindowLogic::Running() const { return state_.FModo != mdReloxo && !IsIniciar(controls_.StartStopCaption()); }

void MainWindowLogic::Changed() {
    TellProgress();
    if (stateChanged_) stateChanged_();
}

std::int64_t MainWindowLogic::ElapsedMs() const {
    return std::llround(static_cast<long double>(clock_.Elapsed()) * kMsPerDay);
}

void MainWindowLogic::TellProgress() {
    const CountdownProgress now = Progress();
    const std::int64_t at = ElapsedMs();
    if (!ProgressWorthTelling(toldProgress_, now, at - progressToldAtMs_)) return;
    toldProgress_ = now;
    progressToldAtMs_ = at;
    controls_.SetCountdownProgress(now);
}

CountdownProgress MainWindowLogic::Progress() const {
    if (endBoxWaiting_) return {ProgressState::Ended, CountdownProgress::kWhole};
    if (state_.FModo != mdContaAtras) return {};
    const bool running = Running();
    std::int64_t left = 0;
    if (running) {
        left = std::max<std::int64_t>(MsUntil(state_.FFinConta, clock_.Elapsed()), 0);
    } else {
        try {
            left = TextoAMilisegundos(controls_.ReadoutText());
        } catch (const Exception&) {
            return {};  // a length of 100 hours or more, which no start takes
        }
    }
    const std::int64_t length = std::max(countdownLengthMs_, left);
    if (length <= 0)
        return running ? CountdownProgress{ProgressState::Running, CountdownProgress::kWhole} : CountdownProgress{};
    const std::int64_t passed = length - left;
    if (!running && passed <= 0) return {};
    const int thousandths = static_cast<int>(passed * CountdownProgress::kWhole / length);
    return {running ? ProgressState::Running : ProgressState::Paused, thousandths};
}

void MainWindowLogic::FormCreate() {
    state_.FModo = mdReloxo;
    controls_.SetTimerEnabled(TimerId::Clock, true);
    controls_.SetMiniModeCaption("");
    state_.FCompleto = true;
    state_.FSempreVisible = false;
    AxustarAncho();
}

void MainWindowLogic::ActivarTimers(bool up, bool down, bool clock) {
    controls_.SetTimerEnabled(TimerId::Up, up);
    controls_.SetTimerEnabled(TimerId::Down, down);
    if (!down) controls_.DisarmEndTimer();
    controls_.SetTimerEnabled(TimerId::Clock, clock);
}

void MainWindowLogic::AxustarAncho() {
    const bool clock = state_.FModo == mdReloxo;
    if (!state_.FCompleto) {
        controls_.SetWindowWidth(clock ? 145 : 178);
        return;
    }
    controls_.SetWindowWidth(clock ? 685 : 850);
    controls_.SetStartStopLeft(clock ? 507 : 667);
    controls_.SetResetLeft(clock ? 595 : 755);
}

void MainWindowLogic::RunModeCommand(const ModeTexts& t) {
    const bool clock = t.mode == mdReloxo;
    controls_.SetModeCaption(t.caption);
    controls_.SetMiniModeCaption(t.mini);
    state_.FModo = t.mode;
    countdownLengthMs_ = 0;
    controls_.SetReadoutText(Format(kWithHundredths, clock ? clock_.Now() : 0.0));
    ActivarTimers(false, false, clock);
    controls_.SetStartStopEnabled(!clock);
    controls_.SetStartStopImageIndex(0);
    controls_.SetStartStopCaption(texts::kIniciar);
    controls_.SetResetEnabled(!clock);
    if (t.resetCaption != nullptr) controls_.SetResetCaption(t.resetCaption);
    AxustarAncho();
    Changed();
}

void MainWindowLogic::ActionCronometroExecute() {
    RunModeCommand({mdCronometro, texts::kCronometro, texts::kCronoMini, texts::kReiniciar});
}

void MainWindowLogic::ActionContaAtrasExecute() {
    RunModeCommand({mdContaAtras, texts::kContaAtras, texts::kAtrasMini, texts::kEstablecer});
}

void MainWindowLogic::ActionReloxoExecute() { RunModeCommand({mdReloxo, texts::kReloxo, "", nullptr}); }

void MainWindowLogic::TimerClockTimer() { controls_.SetReadoutText(Format(kClockTime, clock_.Now())); }

void MainWindowLogic::ActionStartStopExecute() {
    switch (state_.FModo) {
        case mdCronometro:
            if (IsIniciar(controls_.StartStopCaption())) {
                controls_.SetTimerEnabled(TimerId::Up, true);
                state_.FInicio = clock_.Elapsed();
            } else {
                controls_.SetTimerEnabled(TimerId::Up, false);
                state_.FAcumulado = (static_cast<long double>(clock_.Elapsed()) - state_.FInicio) + state_.FAcumulado;
            }
            break;
        case mdContaAtras:
            if (IsIniciar(controls_.StartStopCaption())) {
                const std::int32_t ms = TextoAMilisegundos(controls_.ReadoutText());
                const long double length = ms / static_cast<long double>(kMsPerDay);
                state_.FFinConta = static_cast<TDateTime>(clock_.Elapsed() + length);
                countdownLengthMs_ = std::max<std::int64_t>(countdownLengthMs_, ms);
                controls_.SetTimerEnabled(TimerId::Down, true);
                AimEndTimer(0);
            } else {
                controls_.SetTimerEnabled(TimerId::Down, false);
                controls_.DisarmEndTimer();
            }
            break;
        case mdReloxo: break;
    }
    if (IsIniciar(controls_.StartStopCaption())) {
        controls_.SetStartStopImageIndex(1);
        controls_.SetStartStopCaption(texts::kParar);
    } else {
        controls_.SetStartStopImageIndex(0);
        controls_.SetStartStopCaption(texts::kIniciar);
    }
    Changed();
}

void MainWindowLogic::TimerUpTimer() {
    const long double total = (static_cast<long double>(clock_.Elapsed()) - state_.FInicio) + state_.FAcumulado;
    controls_.SetReadoutText(Format(kWithHundredths, static_cast<TDateTime>(total)));
}

void MainWindowLogic::TimerDownTimer() {
    if (clock_.Elapsed() < state_.FFinConta) {
        const long double remaining = static_cast<long double>(state_.FFinConta) - clock_.Elapsed();
        controls_.SetReadoutText(Format(kWithHundredths, static_cast<TDateTime>(remaining)));
        // A count coming back shows its read-out before it runs again.
        if (Running()) TellProgress();
        return;
    }
    EndCountdown();
}

// The 55 ms tick alone finds the end up to a tick late; the single shot aimed at
// the end itself finds it within a millisecond or two.
void MainWindowLogic::AimEndTimer(std::int64_t minimumMs) {
    controls_.ArmEndTimer(std::max(MsUntil(state_.FFinConta, clock_.Elapsed()), minimumMs));
}

void MainWindowLogic::TimerEndTimer() {
    if (state_.FModo != mdContaAtras || IsIniciar(controls_.StartStopCaption())) return;
    if (clock_.Elapsed() < state_.FFinConta) {
        // Fired a hair early: aim again at what is left, never end before the end.
        AimEndTimer(1);
        return;
    }
    EndCountdown();
}

// Whichever of the tick and the single shot comes first runs this, once: both
// are off before the message box lets any other timer run.
void MainWindowLogic::EndCountdown() {
    controls_.SetTimerEnabled(TimerId::Down, false);
    controls_.DisarmEndTimer();
    controls_.SetReadoutText(Format(kWithHundredths, 0.0));
    controls_.RequestAttention(texts::kContaAtrasFinalizada);
    // Ended for as long as the box waits, however the box comes to close.
    endBoxWaiting_ = true;
    TellProgress();
    try {
        controls_.ShowMessage(texts::kContaAtrasFinalizada);
    } catch (...) {
        endBoxWaiting_ = false;
        throw;
    }
    endBoxWaiting_ = false;
    countdownLengthMs_ = 0;  // ended: the read-out's zero is no part-way stop
    controls_.SetStartStopImageIndex(0);
    controls_.SetStartStopCaption(texts::kIniciar);
    Changed();
}

void MainWindowLogic::ActionResetExecute() {
    switch (state_.FModo) {
        case mdCronometro:
            state_.FAcumulado = 0;
            controls_.SetTimerEnabled(TimerId::Up, false);
            controls_.SetReadoutText(Format(kWithHundredths, 0.0));
            controls_.SetStartStopImageIndex(0);
            controls_.SetStartStopCaption(texts::kIniciar);
            Changed();
            break;
        case mdContaAtras:
            if (controls_.ShowCountdownDialog() != ModalResult::Ok) return;
            SetCountdownLength(CountdownHundredths(controls_.CountdownFieldTexts()));
            break;
        case mdReloxo: break;
    }
}

std::int32_t CountdownHundredths(const CountdownFields& fields) {
    const std::int64_t hours = StrToInt(fields.hours);
    const std::int64_t minutes = StrToInt(fields.minutes);
    const std::int64_t seconds = StrToInt(fields.seconds);
    const std::int64_t hundredths = StrToInt(fields.hundredths);
    // Any 32-bit field values: the sum is formed in 64 bits and refused, with
    // nothing changed, when it does not fit the hundredths count.
    const std::int64_t total = hours * 360'000 + minutes * 6'000 + seconds * 100 + hundredths;
    if (total < std::numeric_limits<std::int32_t>::min() || total > std::numeric_limits<std::int32_t>::max())
        throw EIntOverflow();
    return static_cast<std::int32_t>(total);
}

void MainWindowLogic::SetCountdownLength(std::int32_t hundredths) {
    const std::string text = CentesimasATexto(hundredths);
    countdownLengthMs_ = std::int64_t{hundredths} * 10;
    controls_.SetTimerEnabled(TimerId::Down, false);
    controls_.DisarmEndTimer();
    controls_.SetStartStopImageIndex(0);
    controls_.SetStartStopCaption(texts::kIniciar);
    controls_.SetReadoutText(text);
    Changed();
}

void MainWindowLogic::ActionSetCountdownExecute(const CountdownFields& length) {
    const std::int32_t hundredths = CountdownHundredths(length);
    if (state_.FModo != mdContaAtras) ActionContaAtrasExecute();
    SetCountdownLength(hundredths);
}

std::int64_t MainWindowLogic::Milliseconds() const {
    long double days = 0;
    switch (state_.FModo) {
        case mdCronometro:
            days = state_.FAcumulado;
            if (Running()) days += static_cast<long double>(clock_.Elapsed()) - state_.FInicio;
            break;
        case mdContaAtras:
            if (!Running()) {
                try {
                    return TextoAMilisegundos(controls_.ReadoutText());
                } catch (const Exception&) {
                    return 0;  // a length of 100 hours or more, which no start takes either
                }
            }
            days = std::max(static_cast<long double>(state_.FFinConta) - clock_.Elapsed(), 0.0L);
            break;
        case mdReloxo: break;
    }
    return std::llround(days * kMsPerDay);
}

void MainWindowLogic::ActionModoCompletoExecute() {
    state_.FCompleto = true;
    controls_.SetFramed(true);
    AxustarAncho();
    controls_.SetWindowHeight(189);
    controls_.SetReadoutLeft(239);
    controls_.SetReadoutGeometry(LedGeometry::Complete());
    controls_.SetMenuBarAttached(true);
    controls_.SetLogoVisible(true);
    controls_.SetEmblemVisible(false);
    controls_.SetMiniModeVisible(false);
    Changed();
}

void MainWindowLogic::ActionModoCompactoExecute() {
    state_.FCompleto = false;
    controls_.SetFramed(false);
    AxustarAncho();
    controls_.SetWindowHeight(34);
    controls_.SetReadoutLeft(54);
    controls_.SetReadoutGeometry(LedGeometry::Compact());
    controls_.SetMenuBarAttached(false);
    controls_.SetLogoVisible(false);
    controls_.SetEmblemVisible(true);
    controls_.SetMiniModeVisible(true);
    controls_.SetBackgroundWhite();
    Changed();
}

RunRecord MainWindowLogic::Record(const Moment& now) const {
    // Every moment and total here is a whole number of elapsed-clock milliseconds
    // held in days: rounding gives that number back.
    const auto ms = [](long double days) { return static_cast<std::int64_t>(std::llround(days * kMsPerDay)); };
    RunRecord record;
    record.mode = state_.FModo;
    record.running = Running();
    record.accumulatedMs = ms(state_.FAcumulado);
    record.runStartMs = ms(state_.FInicio);
    record.countdownEndMs = ms(state_.FFinConta);
    record.readout = controls_.ReadoutText();
    record.written = now;
    record.complete = state_.FCompleto;
    record.onTop = state_.FSempreVisible;
    return record;
}

void MainWindowLogic::ComeBack(const Comeback& plan) {
    // The clock mode is the start's own: its buttons stay as the start left them.
    if (plan.mode == mdCronometro) ActionCronometroExecute();
    if (plan.mode == mdContaAtras) ActionContaAtrasExecute();
    if (!plan.complete) ActionModoCompactoExecute();
    if (plan.onTop != state_.FSempreVisible) ActionSempreVisibleExecute();
    // The mode commands keep the stopwatch's finished runs, so the record does.
    state_.FAcumulado = plan.accumulatedMs / static_cast<long double>(kMsPerDay);
    if (plan.mode == mdReloxo) return;
    if (!plan.running) {
        // What a stopped count showed: for a countdown, the length of its next run.
        controls_.SetReadoutText(plan.readout);
        Changed();
        return;
    }
    if (plan.mode == mdCronometro) {
        state_.FInicio = static_cast<double>(plan.runStartMs) / kMsPerDay;
        controls_.SetTimerEnabled(TimerId::Up, true);
        TimerUpTimer();
    } else {
        state_.FFinConta = static_cast<double>(plan.countdownEndMs) / kMsPerDay;
        // The record holds the length only as the read-out showed it when last
        // written: at the start, unless something changed since.
        try {
            countdownLengthMs_ = TextoAMilisegundos(plan.readout);
        } catch (const Exception&) {
            countdownLengthMs_ = 0;
        }
        controls_.SetTimerEnabled(TimerId::Down, true);
        // An end already past is left to the shot, which comes once the window is up.
        if (clock_.Elapsed() < state_.FFinConta) TimerDownTimer();
        AimEndTimer(0);
    }
    controls_.SetStartStopImageIndex(1);
    controls_.SetStartStopCaption(texts::kParar);
    Changed();
}

void MainWindowLogic::ActionSempreVisibleExecute() {
    state_.FSempreVisible = !state_.FSempreVisible;
    controls_.SetStayOnTop(state_.FSempreVisible);
    controls_.SetSempreVisibleChecked(state_.FSempreVisible);
    Changed();
}

}  // namespace vorquel
