/*
 * Checks which bar a countdown gives and which calls that bar makes on the taskbar. Fake taskbar
 * objects write each call down as text, so a test compares the whole sequence, repeated and
 * left-out calls included. Bars come in through Show, and ButtonCreated plays the shell's message
 * that a window has a new button. Between them the tests pin down what has to be remembered: the
 * last bar wanted, whether it got through, and when a new taskbar object is needed.
 */
#include "windows/taskbar_progress.h"
#include "fake_shell.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Bar = TaskbarProgress::Bar;
using Calls = std::vector<std::string>;

// Made-up handles. The fakes write them down in decimal: 0x100 as "window 256", 0x200 as "window
// 512".
const HWND kWindow = reinterpret_cast<HWND>(0x100);
const HWND kMadeAgain = reinterpret_cast<HWND>(0x200);

const Bar kNone{};
Bar Normal(ULONGLONG completed) { return {TBPF_NORMAL, completed, 1000}; }
Bar Paused(ULONGLONG completed) { return {TBPF_PAUSED, completed, 1000}; }
const Bar kFullRed{TBPF_ERROR, 1000, 1000};

// A taskbar progress on fake taskbars: `made` holds each taskbar object it
// asked for, the last one the shell's current one.
struct Taskbars {
    // Holding a reference keeps each fake alive, so its calls can still be read once the progress
    // has let go of it.
    std::vector<com::Ptr<fake_shell::Taskbar>> made;
    bool shellThere = true;
    // The lambda keeps `this`, so a Taskbars must stay where it was built. The two fields it uses
    // are declared before it and thus exist whenever it is called.
    TaskbarProgress progress{[this]() -> com::Ptr<ITaskbarList3> {
        // An empty pointer plays a system without a shell.
        if (!shellThere) return {};
        made.push_back(fake_shell::Make<fake_shell::Taskbar>());
        return com::As<ITaskbarList3>(made.back().get(), IID_ITaskbarList3);
    }};
    // Needs at least one object made, as back() on an empty vector is undefined.
    Calls& Last() { return made.back()->calls; }
};

// ---- What the button shows of each countdown ----

using vorquel::CountdownProgress;
using vorquel::ProgressState;

struct BarCase {
    const char* name;
    CountdownProgress progress;
    Bar expected;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarTest, ShowsTheCountdownsState) {
    const Bar bar = TaskbarProgress::BarFor(GetParam().progress);
    EXPECT_EQ(fake_shell::Taskbar::State(bar.state), fake_shell::Taskbar::State(GetParam().expected.state));
    // Without a bar the amounts mean nothing, so they are compared only where one is shown.
    if (bar.state != TBPF_NOPROGRESS) {
        EXPECT_EQ(bar.completed, GetParam().expected.completed);
        EXPECT_EQ(bar.total, GetParam().expected.total);
    }
}

// Amounts are thousandths of the whole, held between 0 and 1000: 1200 gives 1000 and -5 gives 0.
// An ended countdown is shown full even when it tells 990.
INSTANTIATE_TEST_SUITE_P(States, BarTest,
                         ::testing::Values(BarCase{"NoCountdown", {ProgressState::None, 0}, kNone},
                                           BarCase{"RunningAtItsStart", {ProgressState::Running, 0}, Normal(0)},
                                           BarCase{"RunningPartWay", {ProgressState::Running, 375}, Normal(375)},
                                           BarCase{"PausedPartWay", {ProgressState::Paused, 640}, Paused(640)},
                                           BarCase{"EndedWaitingForTheUser", {ProgressState::Ended, 1000}, kFullRed},
                                           BarCase{"EndedToldShort", {ProgressState::Ended, 990}, kFullRed},
                                           BarCase{
                                               "BeyondTheWholeHeldToIt", {ProgressState::Running, 1200}, Normal(1000)},
                                           BarCase{"BelowNothingHeldToIt", {ProgressState::Paused, -5}, Paused(0)}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

// ---- The calls through ITaskbarList3 ----

TEST(TaskbarProgressTest, ACountdownRunsPausesEndsAndIsClearedOnOneTaskbarObject) {
    Taskbars t;
    for (const Bar& bar : {Normal(0), Normal(250), Paused(300), Normal(300), kFullRed, kNone})
        t.progress.Show(kWindow, bar);
    ASSERT_EQ(t.made.size(), 1u);
    // Each bar takes a state call and then a value call, while clearing takes the state alone:
    // five bars and one clearing make eleven calls. The state is sent again even where only the
    // amount moved, as from 0 to 250.
    EXPECT_EQ(t.Last(), (Calls{"window 256 state normal", "window 256 value 0/1000", "window 256 state normal",
                               "window 256 value 250/1000", "window 256 state paused", "window 256 value 300/1000",
                               "window 256 state normal", "window 256 value 300/1000", "window 256 state error",
                               "window 256 value 1000/1000", "window 256 state none"}));
}

TEST(TaskbarProgressTest, TheSameBarAgainCallsNothing) {
    Taskbars t;
    t.progress.Show(kWindow, Paused(500));
    t.progress.Show(kWindow, Paused(500));
    EXPECT_EQ(t.Last(), (Calls{"window 256 state paused", "window 256 value 500/1000"}));
}

// The taskbar object is asked for only when there is a bar to show, so clearing nothing costs
// nothing.
TEST(TaskbarProgressTest, NoBarEverShownMakesNoTaskbarObject) {
    Taskbars t;
    t.progress.Show(kWindow, kNone);
    t.progress.ButtonCreated(kWindow);
    t.progress.Show(kMadeAgain, kNone);
    EXPECT_TRUE(t.made.empty());
}

// Explorer restarted, or the window was shown again: the new button gets the
// bar again, through a taskbar object made anew.
TEST(TaskbarProgressTest, ANewButtonGetsTheBarAgain) {
    Taskbars t;
    t.progress.Show(kWindow, Paused(420));
    t.progress.ButtonCreated(kWindow);
    // A second object is made although the window is the same: the message alone says that the
    // button is new.
    ASSERT_EQ(t.made.size(), 2u);
    EXPECT_EQ(t.Last(), (Calls{"window 256 state paused", "window 256 value 420/1000"}));
    t.progress.ButtonCreated(kMadeAgain);
    ASSERT_EQ(t.made.size(), 3u);
    EXPECT_EQ(t.Last(), (Calls{"window 512 state paused", "window 512 value 420/1000"}));
    t.progress.Show(kMadeAgain, Paused(420));
    EXPECT_EQ(t.Last().size(), 2u) << "shown again on a button that has it";
}

TEST(TaskbarProgressTest, AButtonMadeAfterTheBarWasClearedGetsNothing) {
    Taskbars t;
    t.progress.Show(kWindow, Normal(100));
    t.progress.Show(kWindow, kNone);
    t.progress.ButtonCreated(kWindow);
    // The one object is that of the first bar; a cleared bar leaves nothing to put on a new
    // button.
    EXPECT_EQ(t.made.size(), 1u);
}

// A window with no native window yet has no button: its bar waits for the
// shell's message that the button was made.
TEST(TaskbarProgressTest, ABarForAWindowNotYetMadeWaitsForItsButton) {
    Taskbars t;
    t.progress.Show(nullptr, Normal(50));
    EXPECT_TRUE(t.made.empty());
    // The window comes from the message, since the bar was shown without one.
    t.progress.ButtonCreated(kWindow);
    ASSERT_EQ(t.made.size(), 1u);
    EXPECT_EQ(t.Last(), (Calls{"window 256 state normal", "window 256 value 50/1000"}));
}

// Before the shell has made the button, its calls fail: the same bar shown
// again is tried again.
TEST(TaskbarProgressTest, ARefusedCallIsTriedAgain) {
    Taskbars t;
    t.progress.Show(kWindow, Normal(10));
    // The refused state call is written down but no value follows it, giving the third entry. The
    // bar does not count as shown, so the same Normal(20) then sends both calls, the fourth and
    // fifth entries.
    t.made.back()->answer = E_FAIL;
    t.progress.Show(kWindow, Normal(20));
    t.made.back()->answer = S_OK;
    t.progress.Show(kWindow, Normal(20));
    EXPECT_EQ(t.Last(), (Calls{"window 256 state normal", "window 256 value 10/1000", "window 256 state normal",
                               "window 256 state normal", "window 256 value 20/1000"}));
}

TEST(TaskbarProgressTest, NoShellNoHarmAndTheButtonsMessageBringsTheBarLater) {
    Taskbars t;
    t.shellThere = false;
    // With no taskbar object to be had the bar is still remembered, and the button's message below
    // brings it with its 700.
    t.progress.Show(kWindow, Normal(700));
    EXPECT_TRUE(t.made.empty());
    t.shellThere = true;
    t.progress.ButtonCreated(kWindow);
    ASSERT_EQ(t.made.size(), 1u);
    EXPECT_EQ(t.Last(), (Calls{"window 256 state normal", "window 256 value 700/1000"}));
}

// The system's own taskbar object: under Wine every call is a stub that
// answers yes, and nothing breaks.
TEST(TaskbarProgressTest, TheSystemsTaskbarTakesABar) {
    // COM has to be ready on this thread before the system's object is made. Declared first, the
    // apartment also ends last, after `progress` has released what it holds.
    const com::Apartment apartment;
    ASSERT_TRUE(apartment.Usable());
    TaskbarProgress progress;
    progress.Show(kWindow, Normal(500));
    progress.ButtonCreated(kWindow);
    progress.Show(kWindow, kNone);
}

}  // namespace
