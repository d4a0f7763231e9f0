#pragma once

#include "clock.h"
#include "countdown_progress.h"
#include "datetime.h"
#include "main_controls.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vorquel {

enum TModo : std::uint8_t { mdCronometro = 0, mdContaAtras = 1, mdReloxo = 2 };

struct Comeback;
struct Moment;
struct RunRecord;

// The main window's state and its command and tick handlers, free of any window:
// the three modes, Start/Stop, Reset, the views and the on-top state. Results go
// straight into the controls; the Start/Stop caption and the read-out's text are
// read back and are part of the state. Durations are measured on the elapsed
// clock, so a change of the wall clock never moves a running count.
class MainWindowLogic {
public:
    struct State {
        long double FAcumulado = 0;  // stopwatch runs finished since the last reset, in days
        TModo FModo = mdCronometro;
        bool FCompleto = false;
        TDateTime FInicio = 0;    // elapsed-clock moment the running stopwatch run started
        TDateTime FFinConta = 0;  // elapsed-clock moment the running countdown reaches zero
        bool FSempreVisible = false;
    };

    MainWindowLogic(MainControls& controls, const Clock& clock, std::string timeSeparator = ":");

    void FormCreate();

    void ActionCronometroExecute();
    void ActionContaAtrasExecute();
    void ActionReloxoExecute();
    void ActionStartStopExecute();
    void ActionResetExecute();
    void ActionModoCompletoExecute();
    void ActionModoCompactoExecute();
    void ActionSempreVisibleExecute();
    // The countdown set to `length` as the dialog's OK sets it, from any mode:
    // a length the dialog's OK would refuse changes nothing, the mode included.
    void ActionSetCountdownExecute(const CountdownFields& length);

    void TimerUpTimer();
    void TimerDownTimer();
    void TimerClockTimer();
    void TimerEndTimer();  // the countdown's single shot aimed at FFinConta

    const State& state() const { return state_; }

    // The record of this moment (run_record.h): what the timer is and what its
    // counts are, without the window's place, which is the window's to add.
    RunRecord Record(const Moment& now) const;

    // Puts back what a record kept, after FormCreate and before the window shows:
    // the mode, the view, the on-top state and the count. A running count goes on
    // running; a countdown whose end has passed ends at its first tick, with its
    // message, as it would have.
    void ComeBack(const Comeback& plan);

    // Whether a stopwatch or countdown runs: the Start/Stop button offers to stop
    // one.
    bool Running() const;

    // The stopwatch's total, the countdown's remaining time (a stopped
    // countdown's next length, 0 where the read-out holds none), 0 in clock
    // mode; in whole milliseconds, read on the clock now.
    std::int64_t Milliseconds() const;

    // The countdown's progress now, as the desktop shows it outside the window:
    // measured against the length last set (or, where that is less, the
    // read-out's length at the start), in countdown mode alone; the end's box
    // waiting makes it Ended. The controls are told of it as it changes
    // (MainControls::SetCountdownProgress).
    CountdownProgress Progress() const;

    // `listener` is called once a command has changed what the timer is (its
    // mode, whether it runs, its total or length, its view, whether it stays
    // above the others) and once a countdown's end has been announced; never on
    // a tick that only shows the time. A command left by an error, or a dialog
    // cancelled, calls nothing.
    void SetStateChangedListener(std::function<void()> listener) { stateChanged_ = std::move(listener); }

private:
    struct ModeTexts;
    void RunModeCommand(const ModeTexts& texts);
    void ActivarTimers(bool up, bool down, bool clock);
    void AxustarAncho();
    void AimEndTimer(std::int64_t minimumMs);
    void EndCountdown();
    void SetCountdownLength(std::int32_t hundredths);
    std::string Format(const char* pattern, TDateTime value) const;
    void Changed();
    void TellProgress();
    std::int64_t ElapsedMs() const;

    MainControls& controls_;
    const Clock& clock_;
    std::string timeSeparator_;
    State state_;
    std::function<void()> stateChanged_;
    // The length a countdown's progress is measured against, in milliseconds;
    // the read-out holds only what is left.
    std::int64_t countdownLengthMs_ = 0;
    bool endBoxWaiting_ = false;
    CountdownProgress toldProgress_;
    std::int64_t progressToldAtMs_ = 0;
};

// The countdown's length in hundredths from the dialog's four fields, as its OK
// takes them: each read by StrToInt, the sum formed without limits on any field.
// Throws the conversion error, or EIntOverflow where the sum leaves 32 bits.
std::int32_t CountdownHundredths(const CountdownFields& fields);

}  // namespace vorquel
