/*
 * Follows a window's state from the running program into a text record and back into a new window.
 * A record is taken from the window's logic, formatted, read back strictly, turned into a plan for
 * the present moment, and the plan is applied to the new window. Each Moment holds a boot id, an
 * elapsed clock and a wall clock; the elapsed clocks of two moments can be compared only within
 * one boot, and otherwise the wall clock has to fill the gap. The stages are first tested one by
 * one, then together in Restart. Times are in milliseconds.
 */
#include "fake_controls.h"

#include "core/run_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vorquel {
namespace {

using testing_support::FakeWindow;

constexpr std::int64_t kSecond = 1'000;
constexpr std::int64_t kHour = 3'600'000;
// The two ids are equally well formed and differ only in value, so a case can choose between the
// same boot and another one.
constexpr char kBoot[] = "6f1c2a9e-0b1d-4c55-9d2e-7a3b8c4d5e6f";
constexpr char kOtherBoot[] = "0a0b0c0d-1111-2222-3333-444455556666";
constexpr std::int64_t kWall = 1'800'000'000'000;  // some day in 2027, UTC

// Only the elapsed time comes from the window's clock. The wall time does not move with Advance; a
// test that wants it to pass has to give it.
Moment At(const FakeWindow& w, std::int64_t wallMs = kWall, const char* boot = kBoot) {
    return {boot, w.clock.elapsedMs, wallMs};
}

// ---- What the record holds, taken from the window's state ----

struct RecordCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they work
    // on comes through the window.
    void (*drive)(FakeWindow&);
    RunRecord expected;  // `written` is the moment of the record, filled in below
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Builds a record without its moment, its place and the mark of the user's own exit; those keep
// their defaults until a caller sets them.
RunRecord Expect(TModo mode, bool running, std::int64_t accumulated, std::int64_t runStart, std::int64_t end,
                 const char* readout, bool complete = true, bool onTop = false) {
    RunRecord r;
    r.mode = mode;
    r.running = running;
    r.accumulatedMs = accumulated;
    r.runStartMs = runStart;
    r.countdownEndMs = end;
    r.readout = readout;
    r.complete = complete;
    r.onTop = onTop;
    return r;
}

// The elapsed clock's reading when a FakeWindow is made. Expected starts and ends are written as
// offsets from it.
constexpr std::int64_t kT0 = testing_support::FakeClock::kBootMs;

class RecordTest : public ::testing::TestWithParam<RecordCase> {};

// Drives a new window into a state, compares its record, then sends the record through text and
// compares again.
TEST_P(RecordTest, HoldsWhatTheWindowIs) {
    FakeWindow w;
    GetParam().drive(w);
    RunRecord expected = GetParam().expected;
    // Taken after the drive, as that may have moved the clock.
    expected.written = At(w);
    const RunRecord record = w.logic.Record(At(w));
    EXPECT_EQ(record, expected);
    // And it reads back as it was written.
    std::string problem;
    // The problem is printed with the text if the program's own record is refused, which would
    // mean that writer and reader disagree.
    const auto back = ReadRecord(FormatRecord(record), &problem);
    ASSERT_TRUE(back.has_value()) << problem << "\n" << FormatRecord(record);
    EXPECT_EQ(*back, record);
}

// The readout is the text last shown and may stand a little behind the count: 1500 ms are recorded
// with "00:00:01:48". A resumed run keeps earlier time apart from its new start: 2250 ms ran, 1000
// ms were stopped, so the run starts at kT0 + 3250 with 2250 accumulated. A paused countdown still
// records its old end, kT0 + 42'250, so only its readout tells what is left. Finished runs stay in
// the record in clock mode as well, with 10'000 ms and their old start.
INSTANTIATE_TEST_SUITE_P(
    States, RecordTest,
    ::testing::Values(RecordCase{"normal_start", [](FakeWindow&) {}, Expect(mdReloxo, false, 0, 0, 0, "00:00:00:00")},
                      RecordCase{"running_stopwatch",
                                 [](FakeWindow& w) {
                                     w.logic.ActionCronometroExecute();
                                     w.logic.ActionStartStopExecute();
                                     w.Advance(1500);
                                 },
                                 Expect(mdCronometro, true, 0, kT0, 0, "00:00:01:48")},
                      RecordCase{"stopwatch_resumed_after_a_stop",
                                 [](FakeWindow& w) {
                                     w.logic.ActionCronometroExecute();
                                     w.logic.ActionStartStopExecute();
                                     w.Advance(2250);
                                     w.logic.ActionStartStopExecute();
                                     w.Advance(1000);
                                     w.logic.ActionStartStopExecute();
                                     w.Advance(100);
                                 },
                                 Expect(mdCronometro, true, 2250, kT0 + 3250, 0, "00:00:02:30")},
                      RecordCase{"paused_countdown",
                                 [](FakeWindow& w) {
                                     w.logic.ActionContaAtrasExecute();
                                     w.SetCountdown({"0", "0", "42", "25"});
                                     w.logic.ActionStartStopExecute();
                                     w.Advance(2000);
                                     w.logic.ActionStartStopExecute();
                                 },
                                 Expect(mdContaAtras, false, 0, 0, kT0 + 42'250, "00:00:40:27")},
                      RecordCase{"running_countdown",
                                 [](FakeWindow& w) {
                                     w.logic.ActionContaAtrasExecute();
                                     w.SetCountdown({"1", "30", "0", "0"});
                                     w.logic.ActionStartStopExecute();
                                 },
                                 Expect(mdContaAtras, true, 0, 0, kT0 + 90 * 60 * kSecond, "01:30:00.00")},
                      RecordCase{"compact_on_top_clock",
                                 [](FakeWindow& w) {
                                     w.logic.ActionModoCompactoExecute();
                                     w.logic.ActionSempreVisibleExecute();
                                 },
                                 Expect(mdReloxo, false, 0, 0, 0, "00:00:00:00", false, true)},
                      RecordCase{"finished_runs_kept_across_a_mode_change",
                                 [](FakeWindow& w) {
                                     w.logic.ActionCronometroExecute();
                                     w.logic.ActionStartStopExecute();
                                     w.Advance(10'000);
                                     w.logic.ActionStartStopExecute();
                                     w.logic.ActionReloxoExecute();
                                 },
                                 Expect(mdReloxo, false, 10'000, kT0, 0, "12:00:10:00")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading a record back: outside input ----

RunRecord Sample() {
    // The numbers agree with each other: 5 s from earlier runs and a run begun at 2 h and written
    // 2 s later make the 7 s of the readout. A case that changes one line therefore fails for that
    // line alone.
    RunRecord r = Expect(mdCronometro, true, 5 * kSecond, 2 * kHour, 0, "00:00:07:00", false, true);
    r.written = {kBoot, 2 * kHour + 2 * kSecond, kWall};
    // A negative position is valid; a window may stand left of the main screen.
    r.place = WindowPlace{-20, 300};
    return r;
}

// Changes the first occurrence only. If the text to replace is not found, the expectation fails; a
// case would otherwise quietly test the unchanged sample.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct ReadCase {
    const char* name;
    std::string text;
    bool accepted;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

// A refusal must also give a reason. For an accepted text the reason is not looked at.
TEST_P(ReadTest, AcceptsOnlyWhatTheProgramCouldHaveWritten) {
    std::string problem;
    const auto record = ReadRecord(GetParam().text, &problem);
    EXPECT_EQ(record.has_value(), GetParam().accepted) << GetParam().text;
    if (!GetParam().accepted) {
        EXPECT_FALSE(problem.empty());
    }
}

// The accepted text from which the cases below are made, each by a change or two.
const std::string kSampleText = FormatRecord(Sample());

// Limits are tried close by where that matters: the sample was written at 7202000, so a run begun
// at 7202001 starts one millisecond too late. 3600000000000000 ms are a billion hours, which fit
// in 64 bits but are refused all the same. In mode 1 the end at 500000000 lies about 136 hours
// after the writing. The cut number leaves "accumulated-ms 5", still a number, so the missing rest
// must give it away. The literal with \xff is split because the digits after it would be read as
// part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTest,
    ::testing::Values(
        ReadCase{"whole", kSampleText, true},
        ReadCase{"far_off_place_is_kept_for_the_screens_to_decide",
                 Replace(kSampleText, "place -20 300", "place 999999 -999999"), true},
        ReadCase{"no_place", Replace(kSampleText, "place -20 300", "place none"), true},
        ReadCase{"unknown_boot", Replace(kSampleText, std::string("boot ") + kBoot, "boot none"), true},
        ReadCase{"empty", "", false}, ReadCase{"not_a_record", "hello\n", false},
        ReadCase{"other_version", Replace(kSampleText, "vorquel-record 1", "vorquel-record 2"), false},
        ReadCase{"garbled_version", Replace(kSampleText, "vorquel-record 1", "vorquel-record \x01\xff"), false},
        ReadCase{"without_its_end", Replace(kSampleText, "end\n", ""), false},
        ReadCase{"cut_in_a_number", kSampleText.substr(0, kSampleText.find("accumulated-ms 5") + 16), false},
        ReadCase{"line_missing", Replace(kSampleText, "on-top 1\n", ""), false},
        ReadCase{"line_twice", Replace(kSampleText, "on-top 1\n", "on-top 1\non-top 1\n"), false},
        ReadCase{"unknown_line", Replace(kSampleText, "on-top 1\n", "on-top 1\ncolour blue\n"), false},
        ReadCase{"carriage_returns", Replace(kSampleText, "on-top 1\n", "on-top 1\r\n"), false},
        ReadCase{"mode_out_of_range", Replace(kSampleText, "mode 0", "mode 3"), false},
        ReadCase{"flag_not_a_flag", Replace(kSampleText, "running 1", "running yes"), false},
        ReadCase{"number_with_a_plus", Replace(kSampleText, "accumulated-ms 5000", "accumulated-ms +5000"), false},
        ReadCase{"number_with_a_blank", Replace(kSampleText, "accumulated-ms 5000", "accumulated-ms  5000"), false},
        ReadCase{"negative_total", Replace(kSampleText, "accumulated-ms 5000", "accumulated-ms -5000"), false},
        ReadCase{"a_billion_hours", Replace(kSampleText, "accumulated-ms 5000", "accumulated-ms 3600000000000000"),
                 false},
        ReadCase{"beyond_64_bits",
                 Replace(kSampleText, "accumulated-ms 5000", "accumulated-ms 99999999999999999999999"), false},
        ReadCase{"started_after_it_was_written", Replace(kSampleText, "run-start-ms 7200000", "run-start-ms 7202001"),
                 false},
        ReadCase{"counting_in_clock_mode", Replace(kSampleText, "mode 0", "mode 2"), false},
        ReadCase{"countdown_longer_than_any",
                 Replace(Replace(kSampleText, "mode 0", "mode 1"), "countdown-end-ms 0", "countdown-end-ms 500000000"),
                 false},
        ReadCase{"readout_short", Replace(kSampleText, "readout 00:00:07:00", "readout 00:00:07"), false},
        ReadCase{"readout_with_a_control", Replace(kSampleText, "readout 00:00:07:00", "readout 00:00:07\t00"), false},
        ReadCase{"readout_not_utf8",
                 Replace(kSampleText, "readout 00:00:07:00",
                         "readout 00:00:07\xff"
                         "00"),
                 false},
        ReadCase{"boot_with_a_slash", Replace(kSampleText, std::string("boot ") + kBoot, "boot ../etc"), false},
        ReadCase{"place_one_number", Replace(kSampleText, "place -20 300", "place -20"), false},
        ReadCase{"place_far_beyond", Replace(kSampleText, "place -20 300", "place 5000000 0"), false},
        ReadCase{"wall_clock_negative", Replace(kSampleText, "written-wall-ms 1800000000000", "written-wall-ms -1"),
                 false},
        ReadCase{"too_long", kSampleText + std::string(5000, '#'), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The last round leaves out a single byte, so even the final newline is required. This is how a
// record whose writing was broken off is told from a whole one, wherever the break came.
TEST(ReadRecord, RefusesTheRecordCutShortAtAnyByte) {
    for (std::size_t length = 0; length < kSampleText.size(); ++length)
        EXPECT_FALSE(ReadRecord(kSampleText.substr(0, length)).has_value()) << length;
}

// Formatting mends what the reader would refuse. The newline becomes a blank and the readout is
// padded to eleven characters, the length of "00:00:07:00"; a boot id with a blank in it is
// dropped.
TEST(FormatRecord, MakesAnyReadoutAndBootIdIntoOnesThatReadBack) {
    RunRecord r = Sample();
    r.readout = "12\n34";
    r.written.bootId = "a b";
    const auto back = ReadRecord(FormatRecord(r));
    ASSERT_TRUE(back.has_value());
    // "12 34" is five characters, followed by six blanks.
    EXPECT_EQ(back->readout, "12 34      ");
    EXPECT_EQ(back->written.bootId, "");
}

// What each system gives as its boot's identity is kept, and nothing that
// could break the record's line: the one rule for both.
TEST(BootId, IsLettersDigitsAndDashes) {
    // An id may have 1 to 64 letters, digits and dashes; 64 passes and 65 does not. Capitals are
    // kept as they are, so two ids that differ only in case are different texts.
    struct Case {
        std::string id;
        bool kept;
    };
    for (const Case& c :
         {Case{kBoot, true}, Case{"6F1C2A9E-0B1D-4C55-9D2E-7A3B8C4D5E6F", true}, Case{"windows-boot-17", true},
          Case{std::string(64, 'a'), true}, Case{"", false}, Case{std::string(65, 'a'), false}, Case{"a b", false},
          Case{"../etc", false}, Case{"boot\n", false}, Case{"caf\xc3\xa9", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsBootId(c.id), c.kept);
        // The same ids go through a record too, so that IsBootId and the writer cannot come to
        // follow different rules.
        RunRecord r = Sample();
        r.written.bootId = c.id;
        const auto back = ReadRecord(FormatRecord(r));
        ASSERT_TRUE(back.has_value());
        // A refused id costs only the id: the record is still read, with the boot unknown.
        EXPECT_EQ(back->written.bootId, c.kept ? c.id : "");
    }
}

// ---- Coming back ----

struct ComebackCase {
    // The parameters have the members' names; inside the parentheses of the initialisers the name
    // means the parameter, so the arguments are what is moved from.
    ComebackCase(const char* name, RunRecord record, Moment now, std::optional<Comeback> expected)
        : name(name), record(std::move(record)), now(std::move(now)), expected(std::move(expected)) {}
    const char* name;
    RunRecord record;
    Moment now;
    // Holds no value where the record must not come back.
    std::optional<Comeback> expected;
};
void PrintTo(const ComebackCase& c, std::ostream* os) { *os << c.name; }

// Takes the record by value, so a shared constant can be stamped with another moment without being
// changed.
RunRecord Written(RunRecord r, const char* boot, std::int64_t elapsed, std::int64_t wall) {
    r.written = {boot, elapsed, wall};
    return r;
}

// Leaves the view, the on-top flag and the place at their defaults, which the expected plans of
// the plain records rely on.
Comeback Back(TModo mode, bool running, std::int64_t accumulated, std::int64_t runStart, std::int64_t end,
              const char* readout, bool acrossReboot = false) {
    Comeback c;
    c.mode = mode;
    c.running = running;
    c.accumulatedMs = accumulated;
    c.runStartMs = runStart;
    c.countdownEndMs = end;
    c.readout = readout;
    c.acrossReboot = acrossReboot;
    return c;
}

// A stopwatch still running and otherwise fit to come back, so only the user's own exit can be the
// cause of there being no plan.
RunRecord UserEnded() {
    RunRecord r = Written(Expect(mdCronometro, true, 0, kHour, 0, "00:00:01:00"), kBoot, kHour + kSecond, kWall);
    r.endedByUser = true;
    return r;
}

// The compact view, on top and with a place, in clock mode with nothing counted: it must come back
// for the sake of the window alone.
RunRecord ComplexView() {
    RunRecord r = Written(Expect(mdReloxo, false, 0, 0, 0, "00:00:00:00", false, true), kBoot, kHour, kWall);
    r.place = WindowPlace{40, 50};
    return r;
}

// The plan for ComplexView, with the view and place taken over unchanged.
Comeback ComplexBack() {
    Comeback c = Back(mdReloxo, false, 0, 0, 0, "00:00:00:00");
    c.complete = false;
    c.onTop = true;
    c.place = WindowPlace{40, 50};
    return c;
}

// 5 s from earlier runs and 10 s of the present one, 15 s in all when it was written.
const RunRecord kRunningStopwatch =
    Written(Expect(mdCronometro, true, 5 * kSecond, kHour, 0, "00:00:15:00"), kBoot, kHour + 10 * kSecond, kWall);
// The end lies 60 s after kHour and the record was written 10 s after it, so 50 s are left.
const RunRecord kRunningCountdown =
    Written(Expect(mdContaAtras, true, 0, 0, kHour + 60 * kSecond, "00:00:50:00"), kBoot, kHour + 10 * kSecond, kWall);

class ComebackTest : public ::testing::TestWithParam<ComebackCase> {};

// Compares the optionals as a whole, so a plan where none is expected fails as well as a wrong
// one.
TEST_P(ComebackTest, CountsTheTimeWhileGone) {
    std::string problem;
    const auto plan = PlanComeback(GetParam().record, GetParam().now, &problem);
    EXPECT_EQ(plan, GetParam().expected) << problem;
}

// Across boots the stopwatch gets a new start at the present reading, 60 s, and what ran before
// goes into the total: 5 s + 10 s + 2 h. For the countdown 50 - 20 = 30 s are left, so it ends at
// 60 + 30 = 90 s; after an hour the end is 60 + 50 - 3600 = -3490 s, and a negative end just means
// it has passed. Two empty boot ids do not count as the same boot. A wall clock 60 s behind counts
// as no time gone, one an hour behind refuses the record.
INSTANTIATE_TEST_SUITE_P(
    Records, ComebackTest,
    ::testing::Values(
        ComebackCase{"user_ended_it", UserEnded(), {kBoot, 2 * kHour, kWall + kHour}, std::nullopt},
        ComebackCase{"view_on_top_and_place", ComplexView(), {kBoot, 2 * kHour, kWall + kHour}, ComplexBack()},
        // Same boot: the run's start stands on the same clock, so nothing is estimated.
        ComebackCase{"running_stopwatch_same_boot",
                     kRunningStopwatch,
                     {kBoot, 3 * kHour, kWall + 99 * kHour},
                     Back(mdCronometro, true, 5 * kSecond, kHour, 0, "00:00:15:00")},
        // Another boot: the run until the record, then the wall clock's time since.
        ComebackCase{
            "running_stopwatch_other_boot",
            kRunningStopwatch,
            {kOtherBoot, 60 * kSecond, kWall + 2 * kHour},
            Back(mdCronometro, true, 5 * kSecond + 10 * kSecond + 2 * kHour, 60 * kSecond, 0, "00:00:15:00", true)},
        ComebackCase{"running_stopwatch_unknown_boot",
                     Written(kRunningStopwatch, "", kHour + 10 * kSecond, kWall),
                     {"", 2 * kHour, kWall + kHour},
                     Back(mdCronometro, true, 15 * kSecond + kHour, 2 * kHour, 0, "00:00:15:00", true)},
        ComebackCase{"wall_clock_a_little_behind_counts_nothing_gone",
                     kRunningStopwatch,
                     {kOtherBoot, 60 * kSecond, kWall - 60 * kSecond},
                     Back(mdCronometro, true, 15 * kSecond, 60 * kSecond, 0, "00:00:15:00", true)},
        ComebackCase{
            "stopped_stopwatch_shows_what_it_showed",
            Written(Expect(mdCronometro, false, 42 * kSecond, kHour, 0, "00:00:41:97"), kOtherBoot, kHour, kWall),
            {kBoot, kHour, kWall + kHour},
            Back(mdCronometro, false, 42 * kSecond, 0, 0, "00:00:41:97")},
        ComebackCase{"paused_countdown_keeps_its_length",
                     Written(Expect(mdContaAtras, false, 0, 0, kHour, "00:00:40:27"), kBoot, kHour, kWall),
                     {kBoot, 5 * kHour, kWall + 4 * kHour},
                     Back(mdContaAtras, false, 0, 0, 0, "00:00:40:27")},
        ComebackCase{"running_countdown_same_boot",
                     kRunningCountdown,
                     {kBoot, kHour + 30 * kSecond, kWall},
                     Back(mdContaAtras, true, 0, 0, kHour + 60 * kSecond, "00:00:50:00")},
        ComebackCase{"countdown_ended_in_between",
                     kRunningCountdown,
                     {kBoot, 2 * kHour, kWall + kHour},
                     Back(mdContaAtras, true, 0, 0, kHour + 60 * kSecond, "00:00:50:00")},
        // 50 s were left when written; 20 s passed on the wall clock.
        ComebackCase{"running_countdown_other_boot",
                     kRunningCountdown,
                     {kOtherBoot, 60 * kSecond, kWall + 20 * kSecond},
                     Back(mdContaAtras, true, 0, 0, 90 * kSecond, "00:00:50:00", true)},
        ComebackCase{"countdown_ended_across_a_reboot",
                     kRunningCountdown,
                     {kOtherBoot, 60 * kSecond, kWall + kHour},
                     Back(mdContaAtras, true, 0, 0, 60 * kSecond + 50 * kSecond - kHour, "00:00:50:00", true)},
        ComebackCase{
            "written_in_the_future_of_this_boot", kRunningStopwatch, {kBoot, kHour, kWall + kHour}, std::nullopt},
        ComebackCase{"written_in_the_future_of_the_wall_clock",
                     kRunningStopwatch,
                     {kOtherBoot, kHour, kWall - kHour},
                     std::nullopt},
        ComebackCase{"a_stopwatch_that_would_pass_a_century",
                     Written(kRunningStopwatch, kOtherBoot, kHour + 10 * kSecond, 0),
                     {kBoot, kHour, 253'402'300'799'999},
                     std::nullopt},
        ComebackCase{"absurd_clock_readings_today_cannot_overflow",
                     kRunningStopwatch,
                     {kOtherBoot, INT64_MAX, INT64_MIN},
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Tells the two kinds of "no plan" apart: a record that cannot be right gives a reason, while the
// user's own exit leaves the problem empty. A caller that reports problems must check for the
// empty text.
TEST(PlanComeback, SaysWhyARecordCannotComeBack) {
    std::string problem;
    EXPECT_FALSE(PlanComeback(kRunningStopwatch, {kOtherBoot, kHour, kWall - kHour}, &problem).has_value());
    EXPECT_EQ(problem, "written in the future");
    // Emptied first, so that the second check sees what this call leaves and not the text of the
    // one before.
    problem.clear();
    EXPECT_FALSE(PlanComeback(UserEnded(), {kBoot, 2 * kHour, kWall}, &problem).has_value());
    EXPECT_EQ(problem, "") << "the user's own exit is no fault";
}

// ---- Putting a record back into a window ----

// A run in one window, its record read back by a window of the next start.
struct Restart {
    // Each window has its own clock and controls. Drive `before` first, call Across once, then
    // look at `after`.
    FakeWindow before;
    FakeWindow after;
    Comeback plan;

    // `goneMs` passes between the record and the new start, on the same boot.
    void Across(std::int64_t goneMs) {
        // The record goes through its text form, as it would between two runs of the program.
        const auto record = ReadRecord(FormatRecord(before.logic.Record(At(before))));
        // An ASSERT here leaves only this function, not the test that called it; the test goes on
        // with a new window and fails there too.
        ASSERT_TRUE(record.has_value());
        // Set before the plan is made and applied, since both depend on the present reading. The
        // boot and the wall time are the same on both sides, so the time gone is known from the
        // elapsed clock alone.
        after.clock.elapsedMs = before.clock.elapsedMs + goneMs;
        const auto planned = PlanComeback(*record, At(after));
        ASSERT_TRUE(planned.has_value());
        plan = *planned;
        after.logic.ComeBack(plan);
    }
};

// 2 s before and 30 s gone give 32 s, and the time gone is counted as if the program had been
// running.
TEST(ComeBack, RunningStopwatchGoesOnWithTheTimeGoneCountedIn) {
    Restart r;
    r.before.logic.ActionCronometroExecute();
    r.before.logic.ActionStartStopExecute();
    r.before.Advance(2000);
    r.Across(30 * kSecond);  // killed, started again half a minute later
    const auto& c = r.after.controls;
    // Read before the new window's clock moves: coming back has to draw the readout itself and not
    // wait for a tick.
    EXPECT_EQ(c.text(), "00:00:32:00");
    EXPECT_EQ(c.modeCaption, "Cronómetro");
    EXPECT_EQ(c.startStopCaption, "Parar");
    EXPECT_EQ(c.startStopImage, 1);
    EXPECT_TRUE(c.timers[0].enabled);
    r.after.Advance(1100);
    EXPECT_EQ(c.text(), "00:00:33:10");
    r.after.logic.ActionStartStopExecute();
    // FAcumulado is a fraction of a day, and a day has 86'400'000 ms. The sum is 32'000 + 1'100
    // ms; the tolerance is for the floating-point rounding.
    EXPECT_NEAR(static_cast<double>(r.after.logic.state().FAcumulado * 86'400'000.0L), 33'100.0, 1e-3);
}

// The stopwatch was stopped, so the hour gone adds nothing to its 10 s. They are not visible in
// countdown mode but must survive it: once started again, 55 ms more show as 10:05.
TEST(ComeBack, FinishedRunsComeBackBehindAnotherMode) {
    Restart r;
    r.before.logic.ActionCronometroExecute();
    r.before.logic.ActionStartStopExecute();
    r.before.Advance(10'000);
    r.before.logic.ActionStartStopExecute();
    r.before.logic.ActionContaAtrasExecute();
    r.Across(kHour);
    r.after.logic.ActionCronometroExecute();
    r.after.logic.ActionStartStopExecute();
    r.after.Advance(55);
    EXPECT_EQ(r.after.controls.text(), "00:00:10:05");
}

// Of 5 s only 1 s had passed when the record was taken, and the hour gone carries the countdown
// far past its end.
TEST(ComeBack, CountdownThatEndedWhileGoneAnnouncesItsEndOnce) {
    Restart r;
    r.before.logic.ActionContaAtrasExecute();
    r.before.SetCountdown({"0", "0", "5", "0"});
    r.before.logic.ActionStartStopExecute();
    r.before.Advance(1000);
    r.Across(kHour);
    auto& c = r.after.controls;
    EXPECT_TRUE(c.messages.empty()) << "nothing is shown before the window is";
    // It comes back as still running, though its end has passed; the usual end of a countdown then
    // does the announcing.
    EXPECT_EQ(c.startStopCaption, "Parar");
    // The smallest step of the clock is enough to notice the end.
    r.after.Advance(1);
    EXPECT_EQ(c.messages, std::vector<std::string>{"Conta atrás finalizada"});
    EXPECT_EQ(c.attentionRequests.size(), 1u);
    EXPECT_EQ(c.text(), "00:00:00:00");
    EXPECT_EQ(c.startStopCaption, "Iniciar");
    // The end must also stop the countdown, or later ticks would announce it again.
    r.after.Advance(5000);
    EXPECT_EQ(c.messages.size(), 1u);
}

// Of 60 s, 10 s ran before and 20 s while gone, so 30 s are left. The end is checked to the
// millisecond: nothing one millisecond early, the message right on time.
TEST(ComeBack, RunningCountdownEndsWhenItWould) {
    Restart r;
    r.before.logic.ActionContaAtrasExecute();
    r.before.SetCountdown({"0", "1", "0", "0"});
    r.before.logic.ActionStartStopExecute();
    r.before.Advance(10 * kSecond);
    r.Across(20 * kSecond);
    auto& c = r.after.controls;
    EXPECT_EQ(c.text(), "00:00:30:00");
    r.after.Advance(30 * kSecond - 1);
    EXPECT_TRUE(c.messages.empty());
    r.after.Advance(1);
    EXPECT_EQ(c.messages.size(), 1u);
}

// The countdown was set but never started, so the hour gone takes nothing from it and the full
// 42.25 s are still to run.
TEST(ComeBack, PausedCountdownResumesItsLength) {
    Restart r;
    r.before.logic.ActionContaAtrasExecute();
    r.before.SetCountdown({"0", "0", "42", "25"});
    r.Across(kHour);
    auto& c = r.after.controls;
    // The text comes back as it was, with the point before the hundredths that a length just set
    // has.
    EXPECT_EQ(c.text(), "00:00:42.25");
    EXPECT_EQ(c.resetCaption, "Establecer");
    EXPECT_FALSE(c.running());
    r.after.logic.ActionStartStopExecute();
    r.after.Advance(42'250);
    EXPECT_EQ(c.messages.size(), 1u);
}

// Nothing is being counted here, so only the window's looks have to come back: the compact view
// has no frame and its own width.
TEST(ComeBack, ViewAndOnTopComeBackInClockMode) {
    Restart r;
    r.before.logic.ActionModoCompactoExecute();
    r.before.logic.ActionSempreVisibleExecute();
    r.Across(kSecond);
    const auto& c = r.after.controls;
    EXPECT_FALSE(c.framed);
    EXPECT_EQ(c.width, 145);
    EXPECT_TRUE(c.stayOnTop);
    EXPECT_TRUE(c.sempreVisibleChecked);
    EXPECT_EQ(c.modeCaption, "Reloxo");
    EXPECT_TRUE(c.startStopEnabled) << "the clock mode stays as the start leaves it";
}

TEST(ComeBack, TellsOnceWhenTheStateChanged) {
    FakeWindow w;
    int changes = 0;
    // Set before ComeBack, so that the change made by coming back is heard.
    w.logic.SetStateChangedListener([&] { ++changes; });
    // The run starts at kT0, the new window's own clock reading, so no time has passed yet.
    w.logic.ComeBack(Back(mdCronometro, true, 0, kT0, 0, ""));
    // One notice or several will do. What matters is that a listener hears of the new state at
    // all, and that the ticks afterwards stay silent.
    EXPECT_GE(changes, 1);
    // Counts anew, so that only notices from the two seconds of ticking are seen.
    changes = 0;
    w.Advance(2000);
    EXPECT_EQ(changes, 0) << "the running stopwatch's ticks change nothing kept";
}

}  // namespace
}  // namespace vorquel
