/*
 * Drives the main window's logic through a FakeWindow, whose controls record what the logic sets
 * and whose clock moves when a test says so. The usual path is a mode command, then for a
 * countdown the length dialog, then Start/Stop, then Advance, which lets the due timers call back
 * into the logic; the checks read the controls and state(). Ticks of the stopwatch and the
 * countdown fall every 55 ms and the read-out cuts to hundredths, which explains the odd expected
 * times. The last parts cover wall clock jumps, the two views and the state-changed listener.
 */
#include "fake_controls.h"

#include "core/errors.h"
#include "core/main_window_logic.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorquel {
namespace {

using testing_support::FakeWindow;

constexpr std::int64_t kHour = 3'600'000;
// Milliseconds in a day. The logic keeps its totals and end times as fractions of a day, so the
// tests divide by this to compare.
constexpr double kDay = 86'400'000.0;
// Half a millisecond in days: a tolerance wide enough for rounding but too narrow to hide an error
// of one millisecond.
constexpr double kHalfMs = 0.5 / kDay;

double Seconds(long double days) { return static_cast<double>(days * 86'400.0L); }

// ---- Start state and the mode commands ----

TEST(FormCreate, StartsInClockModeWithTheDesignedControls) {
    FakeWindow w;
    const auto& c = w.controls;
    EXPECT_EQ(w.logic.state().FModo, mdReloxo);
    EXPECT_TRUE(w.logic.state().FCompleto);
    EXPECT_FALSE(w.logic.state().FSempreVisible);
    EXPECT_EQ(c.width, 685);
    EXPECT_EQ(c.startStopLeft, 507);
    EXPECT_EQ(c.resetLeft, 595);
    EXPECT_EQ(c.modeCaption, "Reloxo");
    EXPECT_EQ(c.miniCaption, "");
    EXPECT_TRUE(c.startStopEnabled);
    EXPECT_TRUE(c.resetEnabled);
    EXPECT_EQ(c.startStopCaption, "Iniciar");
    EXPECT_EQ(c.resetCaption, "Reiniciar");
    // Timer 2 drives the clock, timer 0 the stopwatch and timer 1 the countdown; at most one of
    // them is on after a mode command.
    EXPECT_TRUE(c.timers[2].enabled);
    EXPECT_FALSE(c.timers[0].enabled);
    EXPECT_FALSE(c.timers[1].enabled);
    EXPECT_EQ(c.text(), "00:00:00:00");
}

TEST(FormCreate, FirstClockTickComesOneSecondLater) {
    FakeWindow w;  // the wall clock reads 12:00:00.000 at creation
    w.Advance(999);
    EXPECT_EQ(w.controls.text(), "00:00:00:00");
    w.Advance(1);
    // The clock text has eight characters, so the last three of the eleven cells read back as
    // blanks.
    EXPECT_EQ(w.controls.text(), "12:00:01   ");
}

enum class Command { Cronometro, ContaAtras, Reloxo };

void RunCommand(FakeWindow& w, Command command) {
    switch (command) {
        case Command::Cronometro: w.logic.ActionCronometroExecute(); break;
        case Command::ContaAtras: w.logic.ActionContaAtrasExecute(); break;
        case Command::Reloxo: w.logic.ActionReloxoExecute(); break;
    }
}

struct ModeCase {
    Command from;
    Command command;
};

class ModeCommandTest : public testing::TestWithParam<ModeCase> {};

// Runs each of the nine pairs of modes, same to same included, so a command may not rely on what
// the previous mode left behind.
TEST_P(ModeCommandTest, SetsEverythingFromAnyMode) {
    FakeWindow w;
    RunCommand(w, GetParam().from);
    w.logic.ActionStartStopExecute();  // something running (or the clock-mode flip) beforehand
    w.Advance(200);
    // Taken just before the command, because the clock command is expected to leave this caption
    // alone and its value depends on the mode before.
    const std::string resetBefore = w.controls.resetCaption;
    RunCommand(w, GetParam().command);

    const auto& c = w.controls;
    const bool clock = GetParam().command == Command::Reloxo;
    EXPECT_EQ(c.startStopCaption, "Iniciar");
    EXPECT_EQ(c.startStopImage, 0);
    EXPECT_EQ(c.startStopEnabled, !clock);
    EXPECT_EQ(c.resetEnabled, !clock);
    EXPECT_FALSE(c.timers[0].enabled);
    EXPECT_FALSE(c.timers[1].enabled);
    EXPECT_EQ(c.timers[2].enabled, clock);
    EXPECT_EQ(c.width, clock ? 685 : 850);
    // Both buttons sit 160 further right outside clock mode: 507 becomes 667 and 595 becomes 755.
    EXPECT_EQ(c.startStopLeft, clock ? 507 : 667);
    EXPECT_EQ(c.resetLeft, clock ? 595 : 755);
    switch (GetParam().command) {
        case Command::Cronometro:
            EXPECT_EQ(w.logic.state().FModo, mdCronometro);
            EXPECT_EQ(c.modeCaption, "Cronómetro");
            EXPECT_EQ(c.miniCaption, "crono");
            EXPECT_EQ(c.resetCaption, "Reiniciar");
            EXPECT_EQ(c.text(), "00:00:00:00");
            break;
        case Command::ContaAtras:
            EXPECT_EQ(w.logic.state().FModo, mdContaAtras);
            EXPECT_EQ(c.modeCaption, "Conta Atrás");
            EXPECT_EQ(c.miniCaption, "atrás");
            EXPECT_EQ(c.resetCaption, "Establecer");
            EXPECT_EQ(c.text(), "00:00:00:00");
            break;
        case Command::Reloxo:
            EXPECT_EQ(w.logic.state().FModo, mdReloxo);
            EXPECT_EQ(c.modeCaption, "Reloxo");
            EXPECT_EQ(c.miniCaption, "");
            EXPECT_EQ(c.resetCaption, resetBefore);  // left as it was
            // Compares the hour alone, since 200 ms have passed and the command shows hundredths
            // too; the exact text is checked in the clock tests below.
            EXPECT_EQ(c.text().substr(0, 2), "12");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllPairs, ModeCommandTest,
    testing::Values(ModeCase{Command::Cronometro, Command::Cronometro},
                    ModeCase{Command::Cronometro, Command::ContaAtras}, ModeCase{Command::Cronometro, Command::Reloxo},
                    ModeCase{Command::ContaAtras, Command::Cronometro},
                    ModeCase{Command::ContaAtras, Command::ContaAtras}, ModeCase{Command::ContaAtras, Command::Reloxo},
                    ModeCase{Command::Reloxo, Command::Cronometro}, ModeCase{Command::Reloxo, Command::ContaAtras},
                    ModeCase{Command::Reloxo, Command::Reloxo}));

TEST(ClockCommand, ShowsHundredthsUntilTheNextTick) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    // The whole number is the day and the fraction is 10:15:30.123. Its 123 ms are cut to 12
    // hundredths, not rounded.
    w.clock.wallAtStart = 46'000 + (10 * kHour + 15 * 60'000 + 30'123) / kDay;
    w.logic.ActionReloxoExecute();
    EXPECT_EQ(w.controls.text(), "10:15:30:12");
    w.Advance(999);
    EXPECT_EQ(w.controls.text(), "10:15:30:12");
    w.Advance(1);  // switched on afresh: the first tick comes one second later
    EXPECT_EQ(w.controls.text(), "10:15:31   ");
}

TEST(ClockCommand, GivenTwiceKeepsTheClockTimersPhase) {
    FakeWindow w;
    w.Advance(600);
    w.logic.ActionReloxoExecute();
    // A command given while the clock timer is already on must not restart it. A restart at 600 ms
    // would move the tick to 1,600 ms, and the check at 1,000 ms would still find the hundredths
    // text.
    const auto due = w.controls.timers[2].nextDueMs;
    w.logic.ActionReloxoExecute();
    EXPECT_EQ(w.controls.timers[2].nextDueMs, due);
    w.Advance(400);
    EXPECT_EQ(w.controls.text(), "12:00:01   ");
}

// The clock command disables Reset but does not write its caption, so the text depends on the mode
// that came before.
TEST(ClockCommand, LeavesTheResetCaptionOfTheModeBefore) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.logic.ActionReloxoExecute();
    EXPECT_EQ(w.controls.resetCaption, "Establecer");
    EXPECT_FALSE(w.controls.resetEnabled);
    w.logic.ActionCronometroExecute();
    w.logic.ActionReloxoExecute();
    EXPECT_EQ(w.controls.resetCaption, "Reiniciar");
}

TEST(ModeCommands, OutOfTimersStopsAtTheFailingStep) {
    FakeWindow w;
    // Starting from the stopwatch makes the stop visible: its enabled buttons and width of 850
    // differ from the disabled buttons and 685 that clock mode would set.
    w.logic.ActionCronometroExecute();
    w.controls.outOfTimers = true;
    EXPECT_THROW(
        {
            try {
                w.logic.ActionReloxoExecute();
            } catch (const EOutOfResources& e) {
                EXPECT_STREQ(e.what(), "Not enough timers available");
                // Rethrown so that EXPECT_THROW still sees the exception after its message has
                // been checked.
                throw;
            }
        },
        EOutOfResources);
    // Captions, mode and read-out were set before the timers; the buttons after.
    EXPECT_EQ(w.controls.modeCaption, "Reloxo");
    EXPECT_EQ(w.logic.state().FModo, mdReloxo);
    EXPECT_EQ(w.controls.text().substr(0, 2), "12");
    EXPECT_TRUE(w.controls.startStopEnabled);
    EXPECT_EQ(w.controls.width, 850);
}

// ---- The stopwatch ----

TEST(Stopwatch, AddsFinishedRunsAndResumesFromTheExactTotal) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    EXPECT_EQ(w.controls.startStopCaption, "Parar");
    EXPECT_EQ(w.controls.startStopImage, 1);
    EXPECT_TRUE(w.controls.timers[0].enabled);
    w.Advance(1'500);
    w.logic.ActionStartStopExecute();
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    EXPECT_EQ(w.controls.startStopImage, 0);
    EXPECT_FALSE(w.controls.timers[0].enabled);
    // Tick 27 falls at 27 x 55 = 1,485 ms. Stopping does not refresh the read-out, so the last 15
    // ms are counted but not shown.
    EXPECT_EQ(w.controls.text(), "00:00:01:48");  // the last tick, at 1,485 ms
    w.Advance(5'000);                             // stopped: nothing moves
    EXPECT_EQ(w.controls.text(), "00:00:01:48");

    w.logic.ActionStartStopExecute();
    w.Advance(2'250);
    w.logic.ActionStartStopExecute();
    // 1.5 s plus 2.25 s. A total rebuilt from the read-out's 1.48 would miss the tolerance.
    EXPECT_NEAR(Seconds(w.logic.state().FAcumulado), 3.75, 1e-6);
}

TEST(Stopwatch, TotalSurvivesAModeChangeButTheReadOutStartsAtZero) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(10'000);
    w.logic.ActionStartStopExecute();
    w.logic.ActionContaAtrasExecute();
    w.logic.ActionCronometroExecute();
    // The mode command zeroes the display but not FAcumulado, so the next run continues from 10 s:
    // after one tick 10.055 s shows as 10:05.
    EXPECT_EQ(w.controls.text(), "00:00:00:00");
    w.logic.ActionStartStopExecute();
    w.Advance(55);
    EXPECT_EQ(w.controls.text(), "00:00:10:05");
}

TEST(Stopwatch, ModeCommandDropsTheRunningRun) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(3'000);
    w.logic.ActionCronometroExecute();
    EXPECT_EQ(w.controls.text(), "00:00:00:00");
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    EXPECT_FALSE(w.controls.timers[0].enabled);
    // A run enters the total when Start/Stop ends it. This one was cut off by the mode command, so
    // its three seconds are lost.
    EXPECT_EQ(w.logic.state().FAcumulado, 0);
}

TEST(Stopwatch, ResetWhileRunningClearsEverything) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(2'000);
    // Stopping and starting again leaves both a finished run of 2 s and a running one, so the
    // reset has to clear the stored total as well as the current run.
    w.logic.ActionStartStopExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(1'000);
    w.logic.ActionResetExecute();
    EXPECT_EQ(w.controls.text(), "00:00:00:00");
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    EXPECT_EQ(w.controls.startStopImage, 0);
    EXPECT_FALSE(w.controls.timers[0].enabled);
    EXPECT_EQ(w.logic.state().FAcumulado, 0);
    w.logic.ActionStartStopExecute();
    w.Advance(110);
    // Two ticks, 110 ms: any remainder of the old total would show here.
    EXPECT_EQ(w.controls.text(), "00:00:00:11");
}

TEST(Stopwatch, ReadOutWrapsAfterADayButTheTotalKeepsIt) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Skip(25 * kHour);
    w.Advance(55);
    // The hours shown are those within a day, so 25 h reads as 01, while the stored total stays at
    // 90,000.055 s.
    EXPECT_EQ(w.controls.text(), "01:00:00:05");
    w.logic.ActionStartStopExecute();
    EXPECT_NEAR(Seconds(w.logic.state().FAcumulado), 25 * 3600 + 0.055, 1e-6);
}

// ---- The countdown ----

TEST(Countdown, RunsExactlyTheSetLengthAndAnnouncesItsEnd) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "5", "0"});
    // The dialog writes a full stop before the hundredths and the ticks write a colon. With one
    // tick gone 4,945 ms are left, cut to 04:94.
    EXPECT_EQ(w.controls.text(), "00:00:05.00");
    w.logic.ActionStartStopExecute();
    EXPECT_EQ(w.controls.startStopCaption, "Parar");
    w.Advance(55);
    EXPECT_EQ(w.controls.text(), "00:00:04:94");

    // One tick has already passed, so it is taken off to get the moment of the start.
    const std::int64_t start = w.clock.elapsedMs - 55;
    bool checkedWhileOpen = false;
    // Runs while the message box is open, which is the one moment when the timers are already off
    // but the button still says "Parar".
    w.controls.whileMessageOpen = [&] {
        // The button goes back only once the message is closed.
        EXPECT_EQ(w.controls.startStopCaption, "Parar");
        EXPECT_EQ(w.controls.text(), "00:00:00:00");
        EXPECT_FALSE(w.controls.timers[1].enabled);
        EXPECT_FALSE(w.controls.endTimer.enabled);
        EXPECT_EQ(w.clock.elapsedMs, start + 5'000);  // the set length, not the next tick
        checkedWhileOpen = true;
    };
    w.Advance(4'944);  // tick 90 is at 4,950 ms: still running
    EXPECT_TRUE(w.controls.messages.empty());
    EXPECT_EQ(w.controls.text(), "00:00:00:05");
    w.Advance(55);  // the end at 5,000 ms, then tick 91 at 5,005 ms
    ASSERT_EQ(w.controls.messages, std::vector<std::string>{"Conta atrás finalizada"});
    EXPECT_TRUE(checkedWhileOpen);
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    EXPECT_EQ(w.controls.startStopImage, 0);
    // Many tick intervals later there must still be a single message.
    w.Advance(1'000);
    EXPECT_EQ(w.controls.messages.size(), 1u);
}

TEST(Countdown, StartedAtZeroEndsAtOnce) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.logic.ActionStartStopExecute();
    // Starting does not announce the end by itself, even with nothing to count: it arms the end
    // timer with a delay of 0, and the message comes once time moves on.
    EXPECT_EQ(w.controls.endTimerArmings, std::vector<std::int64_t>{0});
    EXPECT_TRUE(w.controls.messages.empty());
    w.Advance(1);
    EXPECT_EQ(w.controls.messages.size(), 1u);
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    w.Advance(200);
    EXPECT_EQ(w.controls.messages.size(), 1u);
}

// ---- The end of a countdown: the tick and the single shot ----

// Sets a countdown in the dialog and starts it; its ticks fall at 55 ms steps from now.
void StartCountdown(FakeWindow& w, const char* seconds, const char* hundredths) {
    // The mode has to be set first, because Reset opens the length dialog in countdown mode but
    // not in clock mode, where a new window starts.
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", seconds, hundredths});
    w.logic.ActionStartStopExecute();
}

// A countdown can be ended by its regular tick or by a single shot aimed at the exact end. Each
// case delays the shot to decide which of the two gets there first.
struct EndCase {
    const char* name;
    std::int64_t shotLatenessMs;  // how late the window system delivers the single shot
    std::int64_t expectedEndMs;   // from the start
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class CountdownEndTest : public testing::TestWithParam<EndCase> {};

// The tick falls at 55 ms steps from the start: 2,970 and 3,025 around a 3 s end.
TEST_P(CountdownEndTest, RunsOnceWhicheverComesFirstAtOrAfterTheEnd) {
    FakeWindow w;
    // Set before the start, since starting is what arms the shot.
    w.controls.endTimerLatenessMs = GetParam().shotLatenessMs;
    const std::int64_t start = w.clock.elapsedMs;
    StartCountdown(w, "3", "0");
    // A list rather than one value, so that a second end would show up as an extra entry.
    std::vector<std::int64_t> endedAt;
    w.controls.whileMessageOpen = [&] {
        endedAt.push_back(w.clock.elapsedMs - start);
        EXPECT_FALSE(w.controls.timers[1].enabled);
        EXPECT_FALSE(w.controls.endTimer.enabled);
        // With the shot 40 ms late, the tick ends the countdown at 3,025 ms and the shot's time,
        // 3,040 ms, falls inside this wait. It must not end the countdown again.
        w.Advance(500);  // timers keep running while the box is open
    };
    w.Advance(10'000);
    EXPECT_EQ(endedAt, std::vector<std::int64_t>{GetParam().expectedEndMs});
    EXPECT_EQ(w.controls.attentionRequests, std::vector<std::string>{"Conta atrás finalizada"});
    EXPECT_EQ(w.controls.messagesWhenAttentionAsked, 0u);  // asked before the box blocks
    EXPECT_EQ(w.controls.text(), "00:00:00:00");
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
}

// A shot up to 2 ms late still beats the tick at 55 x 55 = 3,025 ms; one that is 40 ms late or
// does not come leaves the end to that tick.
INSTANTIATE_TEST_SUITE_P(Shots, CountdownEndTest,
                         testing::Values(EndCase{"ShotOnTime", 0, 3'000}, EndCase{"ShotTwoMsLate", 2, 3'002},
                                         EndCase{"ShotLaterThanTheTick", 40, 3'025},
                                         EndCase{"ShotNeverComes", 1'000'000, 3'025}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(CountdownEnd, ShotThatFiresEarlyAimsAgainAtWhatIsLeft) {
    FakeWindow w;
    const std::int64_t start = w.clock.elapsedMs;
    StartCountdown(w, "3", "0");
    EXPECT_EQ(w.controls.endTimerArmings, std::vector<std::int64_t>{3'000});
    w.Advance(2'996);
    // A single shot is spent once delivered. Switching it off by hand before the call imitates
    // that; otherwise the shot aimed at 3,000 ms would still be pending.
    w.controls.endTimer.enabled = false;
    w.logic.TimerEndTimer();  // four milliseconds early
    EXPECT_TRUE(w.controls.messages.empty());
    // 3,000 - 2,996 ms are left, and the shot is armed again for just that.
    EXPECT_EQ(w.controls.endTimerArmings.back(), 4);
    w.Advance(3);
    EXPECT_TRUE(w.controls.messages.empty());
    w.Advance(1);
    EXPECT_EQ(w.controls.messages.size(), 1u);
    EXPECT_EQ(w.clock.elapsedMs - start, 3'000);
}

TEST(CountdownEnd, ShotAtTheLastMillisecondBeforeTheEndWaitsOneMore) {
    FakeWindow w;
    StartCountdown(w, "0", "1");
    // Nine of the ten milliseconds of one hundredth have passed. With 1 ms left the logic must aim
    // again instead of ending early.
    w.Advance(9);
    w.controls.endTimer.enabled = false;
    w.logic.TimerEndTimer();
    EXPECT_EQ(w.controls.endTimerArmings.back(), 1);
    EXPECT_TRUE(w.controls.messages.empty());
}

TEST(CountdownEnd, PauseDisarmsAndResumeAimsAtTheNewEnd) {
    FakeWindow w;
    const std::int64_t start = w.clock.elapsedMs;
    StartCountdown(w, "3", "0");
    w.Advance(1'210);  // the last tick, at 1,210 ms, showed 1.79
    w.logic.ActionStartStopExecute();
    EXPECT_FALSE(w.controls.endTimer.enabled);
    w.Advance(5'000);
    EXPECT_TRUE(w.controls.messages.empty());
    w.logic.ActionStartStopExecute();
    // The pause came right on tick 22 (22 x 55 = 1,210), so the 1.79 shown is exactly the 1,790 ms
    // left and nothing is lost by resuming from the display.
    EXPECT_EQ(w.controls.endTimerArmings, (std::vector<std::int64_t>{3'000, 1'790}));
    w.Advance(1'789);
    EXPECT_TRUE(w.controls.messages.empty());
    w.Advance(1);
    EXPECT_EQ(w.controls.messages.size(), 1u);
    EXPECT_EQ(w.clock.elapsedMs - start, 1'210 + 5'000 + 1'790);
}

enum class Interruption { Reset, Cronometro, ContaAtras, Reloxo };

class CountdownInterruptedTest : public testing::TestWithParam<Interruption> {};

TEST_P(CountdownInterruptedTest, NothingFiresAfterwards) {
    FakeWindow w;
    StartCountdown(w, "3", "0");
    w.Advance(1'000);
    switch (GetParam()) {
        // Confirming a new length stops the running countdown without starting the new one, so
        // neither the old 3 s nor the new 2 s may end.
        case Interruption::Reset: w.SetCountdown({"0", "0", "2", "0"}); break;
        case Interruption::Cronometro: RunCommand(w, Command::Cronometro); break;
        case Interruption::ContaAtras: RunCommand(w, Command::ContaAtras); break;
        case Interruption::Reloxo: RunCommand(w, Command::Reloxo); break;
    }
    EXPECT_FALSE(w.controls.endTimer.enabled);
    // Long enough to pass both the old and the new length had either still been running.
    w.Advance(10'000);
    EXPECT_TRUE(w.controls.messages.empty());
    EXPECT_TRUE(w.controls.attentionRequests.empty());
}

INSTANTIATE_TEST_SUITE_P(All, CountdownInterruptedTest,
                         testing::Values(Interruption::Reset, Interruption::Cronometro, Interruption::ContaAtras,
                                         Interruption::Reloxo));

TEST(CountdownEnd, StrayShotWhenNoCountdownRunsDoesNothing) {
    FakeWindow w;
    StartCountdown(w, "3", "0");
    w.Advance(3'500);
    ASSERT_EQ(w.controls.messages.size(), 1u);
    // Called first in countdown mode after the end, then in stopwatch mode: the handler has to
    // check that a countdown is running before it acts.
    w.logic.TimerEndTimer();
    RunCommand(w, Command::Cronometro);
    w.logic.TimerEndTimer();
    EXPECT_EQ(w.controls.messages.size(), 1u);
    EXPECT_EQ(w.controls.text(), "00:00:00:00");
}

TEST(Countdown, ResumesFromWhatTheReadOutShows) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "50", "0"});
    w.logic.ActionStartStopExecute();
    w.Advance(7'720);  // the last tick, at 7,700 ms, showed 42.30
    w.logic.ActionStartStopExecute();
    EXPECT_EQ(w.controls.text(), "00:00:42:30");
    EXPECT_FALSE(w.controls.timers[1].enabled);
    w.Advance(60'000);  // paused: no end
    EXPECT_TRUE(w.controls.messages.empty());
    w.logic.ActionStartStopExecute();
    // The pause came 20 ms after the last tick, and those 20 ms are given back: the new end is
    // 42,300 ms from now, the time shown, not 42,280. FFinConta holds the end as elapsed time in
    // days.
    EXPECT_NEAR(w.logic.state().FFinConta, (w.clock.elapsedMs + 42'300) / kDay, kHalfMs);
}

TEST(Countdown, NinetyMinutesShowAsOneAndAHalfHours) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "90", "0", "0"});
    // Minutes above 59 are accepted and carried into the hours, both in the text and in the length
    // that Start reads from it.
    EXPECT_EQ(w.controls.text(), "01:30:00.00");
    w.logic.ActionStartStopExecute();
    EXPECT_NEAR(w.logic.state().FFinConta, (w.clock.elapsedMs + 90 * 60'000) / kDay, kHalfMs);
}

TEST(Countdown, TwentyFiveHoursShowHoursOfTheDayButLastTheWholeTime) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"25", "0", "0", "0"});
    EXPECT_EQ(w.controls.text(), "25:00:00.00");
    w.logic.ActionStartStopExecute();
    w.Advance(55);
    // 24:59:59.945 is left, and a tick shows the hours within a day, so 24 becomes 00. The
    // dialog's text above shows the full 25.
    EXPECT_EQ(w.controls.text(), "00:59:59:94");
    // Brings the time since the start to 55 ms before the end. Advance(54) then stops 1 ms short,
    // Skip(1) reaches exactly 25 h, and the tick called by hand ends it.
    w.Skip(25 * kHour - 55 - 55);
    w.Advance(54);
    EXPECT_TRUE(w.controls.messages.empty());
    w.Skip(1);
    w.logic.TimerDownTimer();
    EXPECT_EQ(w.controls.messages.size(), 1u);
}

TEST(Countdown, HundredHoursOrMoreCannotStart) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"100", "0", "0", "0"});
    EXPECT_EQ(w.controls.text(), "100:00:00.0");
    const double endBefore = w.logic.state().FFinConta;
    try {
        w.logic.ActionStartStopExecute();
        FAIL() << "started";
    } catch (const EConvertError& e) {
        // Start reads two-character fields at fixed places in the read-out. With "100:00:00.0" the
        // third hour digit shifts everything by one, so characters 4 and 5 are ":0" instead of the
        // minutes.
        EXPECT_STREQ(e.what(), "':0' is not a valid integer value");
    }
    EXPECT_FALSE(w.controls.timers[1].enabled);
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    // The text is converted before anything is stored, so a failed start leaves the end time, the
    // timer and the caption as they were.
    EXPECT_EQ(w.logic.state().FFinConta, endBefore);
}

TEST(Countdown, NegativeTotalEndsAtOnce) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "0", "-1"});
    // The sign fits in the two cells of the hundredths, so Start reads back -1 and the end already
    // lies in the past.
    EXPECT_EQ(w.controls.text(), "00:00:00.-1");
    w.logic.ActionStartStopExecute();
    w.Advance(1);
    EXPECT_EQ(w.controls.messages.size(), 1u);
}

TEST(Countdown, CancelledDialogChangesNothingAndTheCountGoesOn) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "1", "0", "0"});
    w.logic.ActionStartStopExecute();
    w.Advance(1'100);
    // The fields are filled in and Reset is called directly, so the dialog holds a valid new
    // length that the Cancel answer must throw away.
    w.controls.fields = {"0", "0", "3", "0"};
    w.controls.dialogAnswer = ModalResult::Cancel;
    w.logic.ActionResetExecute();
    // The first opening was the one that set the minute.
    EXPECT_EQ(w.controls.dialogOpenings, 2);
    EXPECT_TRUE(w.controls.timers[1].enabled);
    EXPECT_EQ(w.controls.startStopCaption, "Parar");
    w.Advance(55);
    // Tick 21 at 1,155 ms leaves 58,845 ms, so the old count went on without a break.
    EXPECT_EQ(w.controls.text(), "00:00:58:84");
}

TEST(Countdown, ConfirmedWhileRunningStopsAndShowsTheNewLength) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "1", "0", "0"});
    w.logic.ActionStartStopExecute();
    w.Advance(1'100);
    w.SetCountdown({"0", "0", "3", "0"});
    EXPECT_FALSE(w.controls.timers[1].enabled);
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    EXPECT_EQ(w.controls.startStopImage, 0);
    EXPECT_EQ(w.controls.text(), "00:00:03.00");
}

TEST(Countdown, DecimalCommaSettingsReadTheDarkFullStopBackAsABlank) {
    FakeWindow w(RegionalSettings{":", ",", "."});
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "1", "30", "25"});
    // The full stop is not shown under these settings and reads back as a blank. Start skips the
    // separator cells, so the 25 hundredths still count: 60,000 + 30,000 + 250 = 90,250 ms.
    EXPECT_EQ(w.controls.text(), "00:01:30 25");
    w.logic.ActionStartStopExecute();
    EXPECT_NEAR(w.logic.state().FFinConta, (w.clock.elapsedMs + 90'250) / kDay, kHalfMs);
}

// A total that leaves the 32-bit range is refused before anything changes.
TEST(Countdown, TotalsOutsideThirtyTwoBitsAreRefusedUnchanged) {
    const CountdownFields tooLarge[] = {
        {"5966", "0", "0", "0"},
        {"2147483647", "0", "0", "0"},
        {"0", "0", "0", "2147483647"},  // fits alone; not with the second added below
        {"-2147483648", "-2147483648", "-2147483648", "-2147483648"},
    };
    for (CountdownFields fields : tooLarge) {
        FakeWindow w;
        w.logic.ActionContaAtrasExecute();
        w.SetCountdown({"0", "0", "9", "0"});
        // A countdown is left running so that a refusal can be seen to touch neither its display
        // nor its timer nor its button.
        w.logic.ActionStartStopExecute();
        w.Advance(110);
        // The loop works on a copy, so the extra second can be added here: 2,147,483,647 + 100
        // goes over the limit.
        if (fields.hundredths == "2147483647") fields.seconds = "1";
        try {
            w.SetCountdown(fields);
            ADD_FAILURE() << "accepted " << fields.hours;
        } catch (const EIntOverflow& e) {
            EXPECT_STREQ(e.what(), "Integer overflow");
        }
        EXPECT_EQ(w.controls.text(), "00:00:08:89");
        EXPECT_TRUE(w.controls.timers[1].enabled);
        EXPECT_EQ(w.controls.startStopCaption, "Parar");
    }
}

TEST(Countdown, LargestTotalsThatFitAreShown) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "0", "2147483647"});
    EXPECT_EQ(w.controls.text(), "5965:13:56.");
    // The same total as above written in full: 5,965 h 13 min 56.47 s is 2,147,483,647 hundredths.
    // Its text has thirteen characters, so the read-out drops the 47 and ends with the full stop.
    w.SetCountdown({"5965", "13", "56", "47"});
    EXPECT_EQ(w.controls.text(), "5965:13:56.");
}

TEST(Countdown, ResetWithAFieldThatIsNotANumberChangesNothing) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "7", "0"});
    try {
        // The hours are valid and the minutes are not; the hour already read must not reach the
        // read-out.
        w.SetCountdown({"1", "x", "0", "0"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    EXPECT_EQ(w.controls.text(), "00:00:07.00");
}

// ---- Clock mode's Start/Stop and Reset ----

TEST(ClockMode, StartStopOnlyFlipsTheButtonAndResetDoesNothing) {
    FakeWindow w;
    w.logic.ActionReloxoExecute();
    const std::string text = w.controls.text();
    // The button is disabled in clock mode, but the action can still be called. It flips caption
    // and image and starts neither the stopwatch nor the countdown.
    w.logic.ActionStartStopExecute();
    EXPECT_EQ(w.controls.startStopCaption, "Parar");
    EXPECT_EQ(w.controls.startStopImage, 1);
    EXPECT_FALSE(w.controls.startStopEnabled);
    w.logic.ActionResetExecute();
    EXPECT_EQ(w.controls.dialogOpenings, 0);
    EXPECT_EQ(w.controls.text(), text);
    w.logic.ActionStartStopExecute();
    EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
    EXPECT_FALSE(w.controls.timers[0].enabled);
    EXPECT_FALSE(w.controls.timers[1].enabled);
}

// ---- Durations do not follow the wall clock ----

class WallClockJumpTest : public testing::TestWithParam<std::int64_t> {};

TEST_P(WallClockJumpTest, StopwatchIgnoresIt) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(1'000);
    w.clock.wallJumpMs = GetParam();
    w.Advance(1'000);
    // Tick 36 falls at 1,980 ms of elapsed time. A duration taken from the wall clock would be an
    // hour out here.
    EXPECT_EQ(w.controls.text(), "00:00:01:98");
    w.logic.ActionStartStopExecute();
    EXPECT_NEAR(Seconds(w.logic.state().FAcumulado), 2.0, 1e-6);
}

TEST_P(WallClockJumpTest, CountdownIgnoresIt) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "10", "0"});
    w.logic.ActionStartStopExecute();
    w.Advance(1'000);
    w.clock.wallJumpMs = GetParam();
    w.Advance(1'000);
    // 10,000 - 1,980 = 8,020 ms left at the last tick.
    EXPECT_EQ(w.controls.text(), "00:00:08:02");
    EXPECT_TRUE(w.controls.messages.empty());
    // Goes 30 ms beyond the ten seconds, so the end is reached by elapsed time alone.
    w.Advance(8'030);
    EXPECT_EQ(w.controls.messages.size(), 1u);
}

TEST_P(WallClockJumpTest, ClockShowsIt) {
    FakeWindow w;
    w.clock.wallJumpMs = GetParam();
    w.Advance(1'000);
    EXPECT_EQ(w.controls.text(), GetParam() > 0 ? "13:00:01   " : "11:00:01   ");
}

INSTANTIATE_TEST_SUITE_P(OneHour, WallClockJumpTest, testing::Values(kHour, -kHour));

// ---- Views and the on-top state ----

TEST(Views, CompactAndCompleteSetTheirWholeState) {
    FakeWindow w;
    w.logic.ActionModoCompactoExecute();
    const auto& c = w.controls;
    EXPECT_FALSE(w.logic.state().FCompleto);
    EXPECT_FALSE(c.framed);
    EXPECT_EQ(c.width, 145);
    EXPECT_EQ(c.height, 34);
    EXPECT_EQ(c.readoutLeft, 54);
    EXPECT_EQ(c.readoutGeometry, (LedGeometry{30, 10, 1, 2, 2, 2}));  // height, width, spacing, bar, dot, cut
    EXPECT_FALSE(c.menuBar);
    EXPECT_FALSE(c.logoVisible);
    EXPECT_TRUE(c.emblemVisible);
    EXPECT_TRUE(c.miniVisible);
    EXPECT_EQ(c.startStopLeft, 507);  // the buttons stay where they were

    // The compact view has two widths as well, 145 for the clock and 178 for the other modes, and
    // a mode command has to pick the one for the current view.
    w.logic.ActionCronometroExecute();
    EXPECT_EQ(c.width, 178);
    EXPECT_EQ(c.startStopLeft, 507);
    w.logic.ActionReloxoExecute();
    EXPECT_EQ(c.width, 145);
    w.logic.ActionContaAtrasExecute();
    EXPECT_EQ(c.width, 178);

    w.logic.ActionModoCompletoExecute();
    EXPECT_TRUE(w.logic.state().FCompleto);
    EXPECT_TRUE(c.framed);
    // The mode changed while the window was compact, so returning to the complete view must work
    // out width and button places from the current mode, not restore the clock layout it was left
    // with.
    EXPECT_EQ(c.width, 850);
    EXPECT_EQ(c.height, 189);
    EXPECT_EQ(c.startStopLeft, 667);
    EXPECT_EQ(c.resetLeft, 755);
    EXPECT_EQ(c.readoutLeft, 239);
    EXPECT_EQ(c.readoutGeometry, (LedGeometry{100, 50, 4, 10, 10, 2}));
    EXPECT_TRUE(c.menuBar);
    EXPECT_TRUE(c.logoVisible);
    EXPECT_FALSE(c.emblemVisible);
    EXPECT_FALSE(c.miniVisible);
}

// The on-top state is independent of the view: changing views must neither clear it nor toggle it.
TEST(Views, SempreVisibleTogglesAndSurvivesViewChanges) {
    FakeWindow w;
    w.logic.ActionSempreVisibleExecute();
    EXPECT_TRUE(w.controls.stayOnTop);
    EXPECT_TRUE(w.controls.sempreVisibleChecked);
    w.logic.ActionModoCompactoExecute();
    w.logic.ActionModoCompletoExecute();
    EXPECT_TRUE(w.logic.state().FSempreVisible);
    EXPECT_TRUE(w.controls.stayOnTop);
    w.logic.ActionSempreVisibleExecute();
    EXPECT_FALSE(w.controls.stayOnTop);
    EXPECT_FALSE(w.controls.sempreVisibleChecked);
}

// ---- What is told of a change of state ----

// Counts the calls of the state-changed listener around each step.
struct ChangeCount {
    explicit ChangeCount(FakeWindow& w) {
        // The listener holds a pointer to this object, so the counter must not be copied or moved
        // while the window can still report changes.
        w.logic.SetStateChangedListener([this] { ++calls; });
    }
    int calls = 0;
};

// The read-out tests have another struct of this name; the unnamed namespaces keep the two apart
// when both are linked into one program.
struct ChangeCase {
    const char* name;
    void (*before)(FakeWindow&);  // brings the window to the state the step starts from
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*step)(FakeWindow&);
    int calls;
    bool runningAfter;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

void Nothing(FakeWindow&) {}
void Stopwatch(FakeWindow& w) { w.logic.ActionCronometroExecute(); }
void RunningStopwatch(FakeWindow& w) {
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
}
// Leaves a length set but not started, as Start and the dialog steps need.
void TenSecondCountdown(FakeWindow& w) {
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", "10", "0"});
}
void RunningCountdown(FakeWindow& w) {
    TenSecondCountdown(w);
    w.logic.ActionStartStopExecute();
}

class StateChangedTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(StateChangedTest, ToldOncePerChangeAndNeverPerTick) {
    FakeWindow w;
    GetParam().before(w);
    // Attached after the preparation, so the changes made by before are not counted.
    const ChangeCount count(w);
    GetParam().step(w);
    EXPECT_EQ(count.calls, GetParam().calls);
    // Running is about the stopwatch and the countdown: in clock mode it stays false although the
    // clock timer is on.
    EXPECT_EQ(w.logic.Running(), GetParam().runningAfter);
}

// One command gives one call however many controls it sets, and even when the state stays the
// same, as with "Complete" in a window that is already complete. A dialog that is cancelled or
// refused gives none. "CountdownEnd" passes all its ticks and counts just the end, while
// "CountdownTicks" stops a second short of it and counts nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, StateChangedTest,
    testing::Values(
        ChangeCase{"Cronometro", Nothing, [](FakeWindow& w) { w.logic.ActionCronometroExecute(); }, 1, false},
        ChangeCase{"ContaAtras", Nothing, [](FakeWindow& w) { w.logic.ActionContaAtrasExecute(); }, 1, false},
        ChangeCase{"Reloxo", Stopwatch, [](FakeWindow& w) { w.logic.ActionReloxoExecute(); }, 1, false},
        ChangeCase{"Start", Stopwatch, [](FakeWindow& w) { w.logic.ActionStartStopExecute(); }, 1, true},
        ChangeCase{"Stop", RunningStopwatch, [](FakeWindow& w) { w.logic.ActionStartStopExecute(); }, 1, false},
        ChangeCase{"ResetStopwatch", RunningStopwatch, [](FakeWindow& w) { w.logic.ActionResetExecute(); }, 1, false},
        ChangeCase{"SetCountdown", TenSecondCountdown,
                   [](FakeWindow& w) {
                       w.SetCountdown({"0", "5", "0", "0"});
                   },
                   1, false},
        ChangeCase{"CancelledDialog", TenSecondCountdown,
                   [](FakeWindow& w) {
                       w.controls.dialogAnswer = ModalResult::Cancel;
                       w.logic.ActionResetExecute();
                   },
                   0, false},
        ChangeCase{"RefusedLength", TenSecondCountdown,
                   [](FakeWindow& w) {
                       w.controls.fields = {"x", "0", "0", "0"};
                       w.controls.dialogAnswer = ModalResult::Ok;
                       // The exception is caught inside the step, so the test can go on to check
                       // that a refused length was not reported as a change.
                       EXPECT_THROW(w.logic.ActionResetExecute(), EConvertError);
                   },
                   0, false},
        ChangeCase{"StartCountdown", TenSecondCountdown, [](FakeWindow& w) { w.logic.ActionStartStopExecute(); }, 1,
                   true},
        ChangeCase{"CountdownEnd", RunningCountdown, [](FakeWindow& w) { w.Advance(10'000); }, 1, false},
        ChangeCase{"StopwatchTicks", RunningStopwatch, [](FakeWindow& w) { w.Advance(5'000); }, 0, true},
        ChangeCase{"CountdownTicks", RunningCountdown, [](FakeWindow& w) { w.Advance(9'000); }, 0, true},
        ChangeCase{"ClockTicks", Nothing, [](FakeWindow& w) { w.Advance(5'000); }, 0, false},
        ChangeCase{"StartStopInClockMode", Nothing, [](FakeWindow& w) { w.logic.ActionStartStopExecute(); }, 1, false},
        ChangeCase{"Compact", Nothing, [](FakeWindow& w) { w.logic.ActionModoCompactoExecute(); }, 1, false},
        ChangeCase{"Complete", Nothing, [](FakeWindow& w) { w.logic.ActionModoCompletoExecute(); }, 1, false},
        ChangeCase{"SempreVisible", Nothing, [](FakeWindow& w) { w.logic.ActionSempreVisibleExecute(); }, 1, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorquel
