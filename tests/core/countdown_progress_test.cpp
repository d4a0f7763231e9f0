/*
 * Pins the progress a countdown reports, in thousandths of its whole length, and when the controls
 * are told of it. One table feeds pairs of progress values to ProgressWorthTelling; a second
 * drives a fresh FakeWindow through a list of steps and compares logic.Progress() with the
 * expected value. The last tests read the log in controls.progress over whole runs, including what
 * was told while the end box was open. Time moves only when a test advances the fake window, so
 * the expected numbers are exact.
 */
#include "core/countdown_progress.h"

#include "core/errors.h"
#include "core/main_window_logic.h"
#include "core/run_record.h"
#include "fake_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vorquel {

// Stands outside the unnamed namespace so that argument-dependent lookup from GoogleTest finds it.
// The names are indexed by the enumerator's value: a state added or moved in ProgressState needs
// the same change here, or the index reads a wrong name or past the array.
void PrintTo(ProgressState state, std::ostream* os) {
    static constexpr const char* kNames[] = {"None", "Running", "Paused", "Ended"};
    *os << kNames[static_cast<int>(state)];
}

void PrintTo(const CountdownProgress& p, std::ostream* os) {
    PrintTo(p.state, os);
    *os << ' ' << p.passed;
}

namespace {

using testing_support::FakeWindow;

constexpr CountdownProgress kNone{};
constexpr int kWhole = CountdownProgress::kWhole;

CountdownProgress Running(int passed) { return {ProgressState::Running, passed}; }
CountdownProgress Paused(int passed) { return {ProgressState::Paused, passed}; }
// An ended countdown carries kWhole, so progress does not drop back between the last Running value
// and the end.
constexpr CountdownProgress kEnded{ProgressState::Ended, kWhole};

// ---- When a change is worth telling ----

struct TellingCase {
    const char* name;
    CountdownProgress last, next;
    // Milliseconds since the controls were last told, compared with kProgressIntervalMs.
    std::int64_t sinceLastMs;
    bool told;
};

class TellingTest : public testing::TestWithParam<TellingCase> {};

TEST_P(TellingTest, NewStatesAtOnceGrowthAtMostEveryInterval) {
    const TellingCase& c = GetParam();
    EXPECT_EQ(ProgressWorthTelling(c.last, c.next, c.sinceLastMs), c.told);
}

// Only growth within Running waits for the interval: 10 to 11 is held back one millisecond short
// of it and told exactly on it. A change of state is told even at 0 ms, and so is a different
// value while Paused. An equal pair is not told however long ago the last telling was.
INSTANTIATE_TEST_SUITE_P(
    Cases, TellingTest,
    testing::Values(TellingCase{"Same", Running(10), Running(10), 10'000, false},
                    TellingCase{"SameNone", kNone, kNone, 10'000, false},
                    TellingCase{"GrowthTooSoon", Running(10), Running(11), kProgressIntervalMs - 1, false},
                    TellingCase{"GrowthOnTime", Running(10), Running(11), kProgressIntervalMs, true},
                    TellingCase{"Start", kNone, Running(0), 0, true},
                    TellingCase{"Pause", Running(10), Paused(10), 0, true},
                    TellingCase{"Resume", Paused(10), Running(10), 0, true},
                    TellingCase{"End", Running(999), kEnded, 0, true},
                    TellingCase{"BoxClosed", kEnded, kNone, 0, true},
                    TellingCase{"OtherPause", Paused(10), Paused(20), 0, true}),
    [](const testing::TestParamInfo<TellingCase>& info) { return std::string(info.param.name); });

// ---- What the progress is, step by step ----

void Countdown(FakeWindow& w, const char* seconds) {
    // Countdown mode is chosen before the length is set. The four texts are hours, minutes,
    // seconds and hundredths, and the run is not started here, so a case can look at the state
    // before StartStop.
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"0", "0", seconds, "0"});
}

void StartStop(FakeWindow& w) { w.logic.ActionStartStopExecute(); }

struct StepCase {
    const char* name;
    // Run on a new FakeWindow for each case, so no case sees the clock or the tellings of another.
    std::function<void(FakeWindow&)> steps;
    CountdownProgress expected;
};

class ProgressTest : public testing::TestWithParam<StepCase> {};

TEST_P(ProgressTest, FollowsWhatTheReadOutShows) {
    FakeWindow w;
    GetParam().steps(w);
    // Progress() is asked after the steps are over, so a running case is measured at the fake
    // clock's present time and not at the last tick.
    EXPECT_EQ(w.logic.Progress(), GetParam().expected);
    // What the controls were told last is what it is now, the growth since
    // the last telling aside.
    const CountdownProgress told = w.controls.progress.empty() ? kNone : w.controls.progress.back().progress;
    // Only the state is compared, because growth may be held back by the interval; an empty log
    // counts as kNone.
    EXPECT_EQ(told.state, GetParam().expected.state);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressTest,
    testing::Values(
        StepCase{"Clock", [](FakeWindow& w) { StartStop(w); }, kNone},
        StepCase{"RunningStopwatch",
                 [](FakeWindow& w) {
                     w.logic.ActionCronometroExecute();
                     StartStop(w);
                     w.Advance(5'000);
                 },
                 kNone},
        StepCase{"CountdownSetNotStarted", [](FakeWindow& w) { Countdown(w, "10"); }, kNone},
        StepCase{"JustStarted",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                 },
                 Running(0)},
        StepCase{"QuarterPassed",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     // 2,500 of 10,000 ms is 250 thousandths. The last 55 ms tick came at 2,475
                     // ms, which would give 247, so a running countdown is measured by the clock.
                     w.Advance(2'500);
                 },
                 Running(250)},
        StepCase{"StoppedPartWay",  // the last tick, at 3,960 ms, showed 6.04 left
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     w.Advance(4'000);
                     StartStop(w);
                     // A minute spent paused must not count: the value stays at the 3,960 ms the
                     // read-out had reached, 396 thousandths.
                     w.Advance(60'000);
                 },
                 Paused(396)},
        StepCase{"StoppedBeforeTheFirstTick",  // the read-out still shows the whole length
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     // Shorter than one 55 ms tick, so no time has been taken off the read-out and
                     // the stop leaves nothing to call paused.
                     w.Advance(50);
                     StartStop(w);
                 },
                 kNone},
        StepCase{"ResumedAgainstTheWholeLength",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     w.Advance(4'000);
                     StartStop(w);
                     StartStop(w);
                     // The pause kept 3,960 ms; another 1,000 ms makes 4,960 of the original
                     // 10,000, hence 496. Measured against the 6.04 s left at the pause, the bar
                     // would start again from zero.
                     w.Advance(1'000);
                 },
                 Running(496)},
        StepCase{"NewLengthWhilePaused",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     w.Advance(4'000);
                     StartStop(w);
                     // A new length drops the paused run, so its 396 thousandths are not carried
                     // over to the 20 seconds.
                     w.SetCountdown({"0", "0", "20", "0"});
                 },
                 kNone},
        StepCase{"ModeChangeWhileRunning",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     w.Advance(4'000);
                     w.logic.ActionCronometroExecute();
                 },
                 kNone},
        StepCase{"CountdownModeAgainAfterAPause",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     w.Advance(4'000);
                     StartStop(w);
                     // Choosing countdown mode again, even when already in it, forgets the pause.
                     w.logic.ActionContaAtrasExecute();
                 },
                 kNone},
        StepCase{"EndBoxClosed",
                 [](FakeWindow& w) {
                     Countdown(w, "10");
                     StartStop(w);
                     // Goes past the 10 s end. No whileMessageOpen hook is set, so nothing holds
                     // the box open, and the progress is back to None by the time Advance returns.
                     w.Advance(10'100);
                 },
                 kNone},
        StepCase{"StartedAtZeroHasNothingLeft",
                 [](FakeWindow& w) {
                     w.logic.ActionContaAtrasExecute();
                     // The whole length is zero here, so a plain division of passed by whole is
                     // not possible; the expected answer is kWhole. No time is advanced, which is
                     // why the state is still Running.
                     StartStop(w);
                 },
                 Running(kWhole)},
        StepCase{"NegativeLengthHasNothingLeft",
                 [](FakeWindow& w) {
                     w.logic.ActionContaAtrasExecute();
                     w.SetCountdown({"0", "0", "0", "-1"});
                     StartStop(w);
                 },
                 Running(kWhole)},
        StepCase{"HundredHoursCannotStart",
                 [](FakeWindow& w) {
                     w.logic.ActionContaAtrasExecute();
                     w.SetCountdown({"100", "0", "0", "0"});
                     // The error leaves the start action, and the failed start must not leave a
                     // Running state behind.
                     EXPECT_THROW(StartStop(w), EConvertError);
                 },
                 kNone},
        StepCase{"LongestThatRuns",  // 99:59:59.99, a thousandth every 6 minutes
                 [](FakeWindow& w) {
                     w.logic.ActionContaAtrasExecute();
                     w.SetCountdown({"99", "59", "59", "99"});
                     StartStop(w);
                     // The length is 359,999,990 ms, so 180,000,000 ms is a hair over half and
                     // gives 500. Products of such numbers with a thousand do not fit in 32 bits.
                     w.Skip(180'000'000 - 1);
                     w.Advance(1);
                 },
                 Running(500)},
        StepCase{"ComeBackRunningFromTheStart",  // the record's read-out: the length at the start
                 [](FakeWindow& w) {
                     Comeback plan;
                     plan.mode = mdContaAtras;
                     plan.running = true;
                     // The end is a moment on the fake clock: 6 s still to go out of the 10 s in
                     // the read-out means 4 s have passed, hence 400.
                     plan.countdownEndMs = w.clock.elapsedMs + 6'000;
                     plan.readout = "00:00:10.00";
                     w.logic.ComeBack(plan);
                 },
                 Running(400)},
        StepCase{"ComeBackPausedStartsAnew",  // the record holds what was left alone
                 [](FakeWindow& w) {
                     Comeback plan;
                     plan.mode = mdContaAtras;
                     // Here the read-out is all that is known of the length, so 6 s becomes a new
                     // whole and not a part of an older one.
                     plan.readout = "00:00:06.00";
                     w.logic.ComeBack(plan);
                 },
                 kNone}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// ---- What the controls are told, over a whole run ----

TEST(ProgressTelling, EndedWhileTheBoxWaitsThenNone) {
    FakeWindow w;
    Countdown(w, "2");
    StartStop(w);
    std::vector<CountdownProgress> toldWhileOpen;
    // Called while the end box is open. The tellings are copied then, because the None that
    // follows the closing would otherwise hide whether Ended had been told in time.
    w.controls.whileMessageOpen = [&] {
        for (const auto& told : w.controls.progress) toldWhileOpen.push_back(told.progress);
        EXPECT_EQ(w.logic.Progress(), kEnded);
    };
    w.Advance(2'000);
    ASSERT_FALSE(toldWhileOpen.empty());
    EXPECT_EQ(toldWhileOpen.back(), kEnded);
    EXPECT_EQ(w.controls.attentionRequests.size(), 1u);
    EXPECT_EQ(w.controls.progress.back().progress, kNone);
    // Closing the box adds exactly one telling, the None checked above.
    EXPECT_EQ(w.controls.progress.size(), toldWhileOpen.size() + 1);
}

TEST(ProgressTelling, AnErrorInTheBoxLeavesNoEndedBehind) {
    FakeWindow w;
    Countdown(w, "1");
    StartStop(w);
    // Stands for a failure inside the open box. The exception passes out through Advance, so the
    // Ended state has to be cleared on that way out as well as on the normal one.
    w.controls.whileMessageOpen = [] { throw EOutOfResources(); };
    EXPECT_THROW(w.Advance(1'000), EOutOfResources);
    EXPECT_NE(w.logic.Progress(), kEnded);
}

// A run that stops part-way, runs again and ends: told at each change of
// state at once and, while it runs, its growth at most every interval, never
// once a tick; the growth never goes back.
TEST(ProgressTelling, RunPauseRunEnd) {
    FakeWindow w;
    Countdown(w, "10");
    // Setting a length alone tells the controls nothing; the first telling comes with the start.
    EXPECT_TRUE(w.controls.progress.empty());
    StartStop(w);
    w.Advance(4'000);
    StartStop(w);
    w.Advance(30'000);
    StartStop(w);
    w.Advance(7'000);

    const auto& told = w.controls.progress;
    std::vector<ProgressState> states;
    // Folds neighbouring tellings of the same state into one, leaving just the order of the
    // states.
    for (const auto& t : told)
        if (states.empty() || states.back() != t.progress.state) states.push_back(t.progress.state);
    EXPECT_EQ(states, (std::vector<ProgressState>{ProgressState::Running, ProgressState::Paused,
                                                  ProgressState::Running, ProgressState::Ended, ProgressState::None}));
    // 11 s of running, at 55 ms a tick: 200 ticks, told at most every 250 ms.
    EXPECT_LE(told.size(), 11'000u / kProgressIntervalMs + 4);
    EXPECT_GE(told.size(), 30u);
    for (std::size_t i = 1; i < told.size(); ++i) {
        const auto& before = told[i - 1];
        const auto& now = told[i];
        // The interval binds only two Running tellings in a row; a pause or an end may follow the
        // one before it at once.
        if (before.progress.state == ProgressState::Running && now.progress.state == ProgressState::Running) {
            EXPECT_GE(now.atMs - before.atMs, kProgressIntervalMs) << "told " << i;
            EXPECT_GT(now.progress.passed, before.progress.passed) << "told " << i;
        }
        // None is left out because it holds no progress, so falling back to it after the end is no
        // step backwards.
        if (now.progress.state != ProgressState::None && before.progress.state != ProgressState::None) {
            EXPECT_GE(now.progress.passed, before.progress.passed) << "told " << i;
        }
    }
    const auto paused = std::find_if(told.begin(), told.end(),
                                     [](const auto& t) { return t.progress.state == ProgressState::Paused; });
    ASSERT_NE(paused, told.end());
    EXPECT_EQ(paused->progress.passed, 396);
    // Resuming tells the same 396 again as Running: the 40 ms between the last tick and the stop
    // are not counted.
    EXPECT_EQ(std::next(paused)->progress, Running(396));
}

// A long countdown grows a thousandth every 3.6 s: told that often, not at the interval.
TEST(ProgressTelling, OneHourIsToldAsItsThousandthsMove) {
    FakeWindow w;
    w.logic.ActionContaAtrasExecute();
    w.SetCountdown({"1", "0", "0", "0"});
    StartStop(w);
    // The tellings are Running(0) at the start and one for each thousandth up to 10, reached at
    // 36,000 ms: 11 in all.
    w.Advance(36'100);  // the last tick, at 36,080 ms
    ASSERT_EQ(w.controls.progress.size(), 11u);
    EXPECT_EQ(w.controls.progress.back().progress, Running(10));
}

// Runs the clock, then the stopwatch through start, stop and reset. Neither has a whole length to
// measure against, so the log must stay empty throughout.
TEST(ProgressTelling, StopwatchAndClockTellNothing) {
    FakeWindow w;
    StartStop(w);
    w.Advance(3'000);
    w.logic.ActionCronometroExecute();
    StartStop(w);
    w.Advance(3'000);
    StartStop(w);
    w.logic.ActionResetExecute();
    EXPECT_TRUE(w.controls.progress.empty());
}

}  // namespace
}  // namespace vorquel
