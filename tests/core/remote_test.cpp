/*
 * Checks the status that followers receive, its text forms, and the countdown set from outside.
 * Two statuses are compared into a mask of field bits, and the same bits select what is copied,
 * sent as a value and set again at the other end, so the table of fields ties these steps
 * together. Other tests cover mode names, the plain and JSON lines, and the parser for typed
 * lengths. The last ones drive the window logic through a fake window whose time moves only when
 * the test advances it.
 */
#include "fake_controls.h"

#include "core/errors.h"
#include "core/main_window_logic.h"
#include "core/remote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorquel {
namespace {

using remote::Status;
using testing_support::FakeWindow;

// ---- What followers are told ----

Status Running(std::string readout, std::int64_t ms) {
    // The read-out and the milliseconds are given separately, so a case can move one without the
    // other. The last two flags are compact and on top.
    return Status{mdCronometro, true, std::move(readout), ms, false, false};
}

struct TellCase {
    const char* name;
    // What followers were last told, against which the present status is compared.
    Status told;
    Status now;
    // After a command each changed field is told; on a plain tick only the read-out and the count
    // can be, and only once the second shown has changed.
    bool afterCommand;
    // Bits joined with |, or 0 when there is nothing to tell.
    unsigned fields;
};
void PrintTo(const TellCase& c, std::ostream* os) { *os << c.name; }

class FieldsToTellTest : public testing::TestWithParam<TellCase> {};

TEST_P(FieldsToTellTest, TellsWhatChangedAndTheReadOutOncePerSecond) {
    EXPECT_EQ(remote::FieldsToTell(GetParam().told, GetParam().now, GetParam().afterCommand), GetParam().fields);
}

// From 3100 to 3155 ms the read-out stays in second 3, so a tick tells nothing; from 3995 to 4045
// it passes into second 4 and both read-out and count go out. A stop at 3170 is still second 3 but
// follows a command, so it is told. In the last case the running, compact and on-top flags differ
// too, yet a tick leaves them out. The clock's count stays 0, so its tick tells the read-out
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldsToTellTest,
    testing::Values(TellCase{"TickWithinASecond", Running("00:00:03:10", 3100), Running("00:00:03:15", 3155), false, 0},
                    TellCase{"TickIntoTheNextSecond", Running("00:00:03:99", 3995), Running("00:00:04:04", 4045), false,
                             remote::kReadout | remote::kMilliseconds},
                    TellCase{"TickIntoTheNextHour", Running("00:59:59:99", 3599995), Running("01:00:00:04", 3600045),
                             false, remote::kReadout | remote::kMilliseconds},
                    TellCase{"ClockTick",
                             {mdReloxo, false, "12:00:01   ", 0, false, false},
                             {mdReloxo, false, "12:00:02   ", 0, false, false},
                             false,
                             remote::kReadout},
                    TellCase{"StopWithinTheSecondShown",
                             Running("00:00:03:10", 3100),
                             {mdCronometro, false, "00:00:03:15", 3170, false, false},
                             true,
                             remote::kRunning | remote::kReadout | remote::kMilliseconds},
                    TellCase{"CommandThatMovesOnlyTheCount", Running("00:00:03:10", 3100), Running("00:00:03:10", 3130),
                             true, remote::kMilliseconds},
                    TellCase{"ModeCommand",
                             Running("00:00:03:10", 3100),
                             {mdContaAtras, false, "00:00:00:00", 0, false, false},
                             true,
                             remote::kMode | remote::kRunning | remote::kReadout | remote::kMilliseconds},
                    TellCase{"Views",
                             {mdReloxo, false, "12:00:01   ", 0, false, false},
                             {mdReloxo, false, "12:00:01   ", 0, true, true},
                             true,
                             remote::kCompact | remote::kOnTop},
                    TellCase{"NothingChanged", Running("00:00:03:10", 3100), Running("00:00:03:10", 3100), true, 0},
                    TellCase{"TickInTheMiddleOfACommand",
                             Running("00:00:03:10", 3100),
                             {mdCronometro, false, "00:00:00:00", 0, true, true},
                             false,
                             remote::kReadout | remote::kMilliseconds}),
    [](const auto& info) { return std::string(info.param.name); });

// Each property of the status is one row of the table, under a bit of its own:
// a property left out would never reach a follower.
TEST(StatusFields, EachPropertyIsOneFieldOfItsOwn) {
    // The two statuses differ in every member, so a field that is not copied shows up in the
    // comparison.
    const Status before{mdCronometro, false, "00:00:00:00", 0, false, false};
    const Status after{mdReloxo, true, "12:00:01   ", 5, true, true};
    Status all = before;
    remote::CopyFields(after, remote::kAllFields, all);
    EXPECT_EQ(all, after);
    for (const remote::StatusField& field : remote::kStatusFields) {
        SCOPED_TRACE(field.property);
        // Starts afresh for each row, so just this row's field differs and the mask must be
        // exactly its bit. Two rows sharing a bit would copy two fields and fail in the table's
        // comparison of values elsewhere.
        Status one = before;
        remote::CopyFields(after, field.bit, one);
        EXPECT_EQ(remote::FieldsToTell(before, one, true), field.bit);
    }
}

// Each property goes out as a value of its kind and comes back into that
// property alone, whatever the others hold.
TEST(StatusFields, EachValueComesBackIntoItsOwnProperty) {
    // The negative count checks that the sign survives the trip.
    const Status told{mdContaAtras, true, "00:04:59:37", -7, true, true};
    for (const remote::StatusField& field : remote::kStatusFields) {
        SCOPED_TRACE(field.property);
        Status back;
        ASSERT_TRUE(remote::SetField(back, field, remote::FieldValueOf(told, field)));
        // Built from the same defaults as the status being set, so a value that lands in a second
        // property makes the two differ.
        Status expected;
        remote::CopyFields(told, field.bit, expected);
        EXPECT_EQ(back, expected);
    }
}

// The kinds of values, and the mode by its name; a value of another kind, or
// a name of no mode, changes nothing.
TEST(StatusFields, ValuesAreOfTheirPropertysKind) {
    struct Case {
        const char* property;
        remote::FieldValue value;
        bool taken;
    };
    // The strings and 64-bit numbers are spelled with their types so that each picks its own
    // alternative of the variant; a bare string literal can convert to bool.
    for (const Case& c :
         {Case{"Mode", std::string("conta-atras"), true}, Case{"Mode", std::string("minutero"), false},
          Case{"Mode", true, false}, Case{"Running", true, true}, Case{"Running", std::string("true"), false},
          Case{"Readout", std::string("12:00:01   "), true}, Case{"Readout", std::int64_t{1}, false},
          Case{"Milliseconds", std::int64_t{-1}, true}, Case{"Milliseconds", false, false}, Case{"Compact", true, true},
          Case{"SempreVisible", true, true}}) {
        SCOPED_TRACE(c.property);
        const remote::StatusField* field = nullptr;
        for (const remote::StatusField& f : remote::kStatusFields)
            if (std::string(f.property) == c.property) field = &f;
        // Stops on a property name that is not in the table, before the pointer is dereferenced.
        ASSERT_NE(field, nullptr);
        Status status;
        EXPECT_EQ(remote::SetField(status, *field, c.value), c.taken);
        // A taken value must change the default status and a refused one must leave it untouched.
        // A case marked as taken therefore needs a value other than the property's default.
        EXPECT_EQ(status == Status{}, !c.taken);
        if (c.taken) {
            EXPECT_EQ(remote::FieldValueOf(status, *field), c.value);
        }
    }
}

// Hundredths and the clock's trailing blanks do not count. An empty read-out, as before anything
// was told, differs from a real one.
TEST(SameWholeSeconds, LooksAtHoursMinutesAndSecondsAlone) {
    EXPECT_TRUE(remote::SameWholeSeconds("00:00:03:10", "00:00:03:99"));
    EXPECT_FALSE(remote::SameWholeSeconds("00:00:03:99", "00:00:04:04"));
    EXPECT_FALSE(remote::SameWholeSeconds("00:59:59:99", "01:00:00:00"));
    EXPECT_TRUE(remote::SameWholeSeconds("12:00:01   ", "12:00:01"));
    EXPECT_FALSE(remote::SameWholeSeconds("00:00:03:10", ""));
}

// ---- Names and lines ----

TEST(ModeNames, GoBothWays) {
    for (const TModo mode : {mdCronometro, mdContaAtras, mdReloxo})
        EXPECT_EQ(remote::ModeFromName(remote::ModeName(mode)), mode);
    EXPECT_STREQ(remote::ModeName(mdContaAtras), "conta-atras");
    // Names match exactly: a capital, an accent, a blank in place of the hyphen, a trailing blank
    // or a number is refused.
    for (const char* wrong : {"", "Cronometro", "cronómetro", "conta atras", "reloxo ", "2"})
        EXPECT_FALSE(remote::ModeFromName(wrong).has_value()) << wrong;
}

TEST(StatusLines, PlainAndJson) {
    // 299374 ms is 4 min 59 s and 374 ms, shown as 37 hundredths. The JSON "text" drops the
    // hundredths, while "readout" keeps them.
    const Status s{mdContaAtras, true, "00:04:59:37", 299374, true, false};
    EXPECT_EQ(remote::StatusLine(s), "conta-atras running 00:04:59:37");
    EXPECT_EQ(remote::StatusJson(s),
              R"({"mode":"conta-atras","running":true,"readout":"00:04:59:37","milliseconds":299374,)"
              R"("compact":true,"on_top":false,"text":"00:04:59","alt":"conta-atras",)"
              R"("class":["conta-atras","running"]})");
    const Status clock{mdReloxo, false, "12:00:01   ", 0, false, true};
    // The plain line keeps the clock's trailing blanks; only the JSON "text" loses them.
    EXPECT_EQ(remote::StatusLine(clock), "reloxo stopped 12:00:01   ");
    EXPECT_NE(remote::StatusJson(clock).find(R"("text":"12:00:01",)"), std::string::npos);
}

TEST(StatusLines, JsonEscapesWhateverTheReadOutHolds) {
    // A quote, a backslash and a control character, each of which would make the JSON invalid if
    // written as it is.
    const Status s{mdCronometro, false, "a\"b\\c\x01", -5, false, false};
    const std::string json = remote::StatusJson(s);
    EXPECT_NE(json.find(R"("readout":"a\"b\\c\u0001")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("milliseconds":-5)"), std::string::npos) << json;
}

// ---- Countdown lengths typed on a command line ----

struct LengthCase {
    const char* text;
    // Compared as text, so "05" and "5" are different results.
    CountdownFields fields;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.text; }

class CountdownLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(CountdownLengthTest, ReadsTheDialogsFourFields) {
    const CountdownFields f = remote::ParseCountdownLength(GetParam().text);
    EXPECT_EQ(f.hours, GetParam().fields.hours);
    EXPECT_EQ(f.minutes, GetParam().fields.minutes);
    EXPECT_EQ(f.seconds, GetParam().fields.seconds);
    EXPECT_EQ(f.hundredths, GetParam().fields.hundredths);
}

// Parts are counted from the right: "42" is seconds and "90:00" is minutes and seconds, with "0"
// for what is left out. Whole parts keep their leading zeros and may pass 59. The fraction is
// worked out in hundredths: ".5" gives "50" and ".05" gives "5".
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownLengthTest,
    testing::Values(LengthCase{"0:05:00", {"0", "05", "00", "0"}}, LengthCase{"90:00", {"0", "90", "00", "0"}},
                    LengthCase{"42", {"0", "0", "42", "0"}}, LengthCase{"12.5", {"0", "0", "12", "50"}},
                    LengthCase{"1:00:00.05", {"1", "00", "00", "5"}}, LengthCase{"100:0:0", {"100", "0", "0", "0"}},
                    LengthCase{"0:0:2147483647", {"0", "0", "2147483647", "0"}}));

TEST(CountdownLength, RefusesWhatIsNoLength) {
    // A length has one to three parts of plain digits, none empty, without signs or blanks. A
    // fraction has one or two digits and follows the last part only. 2147483648 is refused for
    // being one above the 32-bit limit.
    for (const char* bad : {"", ":", "1::2", "1:2:3:4", "-5", "0:-1:00", "5m", " 5", "5 ", "1.", "1.234", "1.x", "0x10",
                            "$10", "+5", "0:2147483648", "1:2.3:4", "1,5"}) {
        EXPECT_THROW(remote::ParseCountdownLength(bad), EConvertError) << bad;
    }
    // The second of three parts is the minutes, and the message must name that unit.
    try {
        remote::ParseCountdownLength("0:5x:00");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'5x' is not a whole number of minutes");
    }
}

// ---- The countdown set from outside, and the count read ----

TEST(SetCountdown, FromAnyModeSetsCountdownModeAndTheLength) {
    // Each pass puts a new window in another mode and presses start before the length is set, so
    // no mode or earlier count may show through.
    for (auto mode : {&MainWindowLogic::ActionCronometroExecute, &MainWindowLogic::ActionContaAtrasExecute,
                      &MainWindowLogic::ActionReloxoExecute}) {
        FakeWindow w;
        (w.logic.*mode)();
        w.logic.ActionStartStopExecute();
        w.Advance(300);
        w.logic.ActionSetCountdownExecute({"0", "5", "0", "0"});
        EXPECT_EQ(w.logic.state().FModo, mdContaAtras);
        EXPECT_EQ(w.controls.text(), "00:05:00.00");
        EXPECT_EQ(w.controls.startStopCaption, "Iniciar");
        EXPECT_EQ(w.controls.resetCaption, "Establecer");
        // Setting a length leaves the countdown stopped, and it does so without opening the
        // dialog.
        EXPECT_FALSE(w.controls.timers[1].enabled);
        EXPECT_EQ(w.controls.dialogOpenings, 0);
        // 5 minutes * 60 * 1000.
        EXPECT_EQ(w.logic.Milliseconds(), 300'000);
    }
}

TEST(SetCountdown, RefusedLengthChangesNothingNotEvenTheMode) {
    FakeWindow w;
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(1'000);
    // The length is worked out before the window is touched. Were the mode switched first, the
    // stopwatch that is running here would be lost to a length that is then refused.
    EXPECT_THROW(w.logic.ActionSetCountdownExecute({"5966", "0", "0", "0"}), EIntOverflow);
    EXPECT_THROW(w.logic.ActionSetCountdownExecute({"0", "x", "0", "0"}), EConvertError);
    EXPECT_EQ(w.logic.state().FModo, mdCronometro);
    EXPECT_EQ(w.controls.startStopCaption, "Parar");
    EXPECT_TRUE(w.controls.timers[0].enabled);
}

TEST(SetCountdown, TakesWhatTheDialogTakes) {
    FakeWindow w;
    // Wider than the command-line parser, which refuses signs: here -1 is accepted and shown as it
    // is.
    w.logic.ActionSetCountdownExecute({"0", "0", "0", "-1"});
    EXPECT_EQ(w.controls.text(), "00:00:00.-1");
    // Fields above 59 carry over, so 90 minutes read as one hour and thirty.
    w.logic.ActionSetCountdownExecute({"0", "90", "0", "0"});
    EXPECT_EQ(w.controls.text(), "01:30:00.00");
    // 5965 * 360000 + 13 * 6000 + 56 * 100 + 47 is exactly 2147483647, the largest signed 32-bit
    // number, so one hundredth more overflows.
    EXPECT_EQ(CountdownHundredths({"5965", "13", "56", "47"}), 2147483647);
    EXPECT_THROW(CountdownHundredths({"5965", "13", "56", "48"}), EIntOverflow);
}

TEST(Milliseconds, FollowsTheCountInEachMode) {
    FakeWindow w;
    EXPECT_EQ(w.logic.Milliseconds(), 0);  // clock
    w.logic.ActionCronometroExecute();
    w.logic.ActionStartStopExecute();
    w.Advance(1'500);
    EXPECT_EQ(w.logic.Milliseconds(), 1'500);
    w.logic.ActionStartStopExecute();
    // Time that passes while stopped is not counted: the next start goes on from 1500, and 250 ms
    // later the count is 1750.
    w.Advance(700);
    EXPECT_EQ(w.logic.Milliseconds(), 1'500);
    w.logic.ActionStartStopExecute();
    w.Advance(250);
    EXPECT_EQ(w.logic.Milliseconds(), 1'750);

    w.logic.ActionSetCountdownExecute({"0", "0", "10", "0"});
    EXPECT_EQ(w.logic.Milliseconds(), 10'000);
    w.logic.ActionStartStopExecute();
    // A countdown gives what is left: 10000 - 2345 = 7655.
    w.Advance(2'345);
    EXPECT_EQ(w.logic.Milliseconds(), 7'655);
    // Setting 100 hours is accepted, yet the count reads 0 and not 360000000.
    w.logic.ActionSetCountdownExecute({"100", "0", "0", "0"});  // a length no start takes
    EXPECT_EQ(w.logic.Milliseconds(), 0);
}

}  // namespace
}  // namespace vorquel
