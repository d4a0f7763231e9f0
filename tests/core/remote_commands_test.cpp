/*
 * Checks the table of remote commands and the steps a command passes through from the command line
 * to the window. An option and its text become a command with a value, the value is turned into
 * bus arguments and back, the window decides on a course for it, and a handler runs it. Refusals
 * are followed the other way, from their kind to the names on each channel and to the command
 * line's answer. The table-wide tests loop over the table itself, so a new row is checked without
 * adding a case, while the window tests drive real window logic on fake controls.
 */
#include "core/remote_commands.h"
#include "core/errors.h"
#include "core/remote.h"
#include "fake_controls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vorquel {
namespace {

using remote::Answer;
using remote::Command;
using remote::Course;
using remote::Refusal;
using remote::Takes;
using testing_support::FakeWindow;

// Throws instead of returning null, because callers dereference the result at once. A method name
// misspelt in a case then ends that test with the name in the message.
const Command& CommandOf(const char* method) {
    const Command* command = remote::CommandOfMethod(method);
    if (command == nullptr) throw std::logic_error(std::string("no command ") + method);
    return *command;
}

// ---- The table ----

// Each method, action and command-line value names one command; each command
// has what its kind runs.
TEST(CommandTable, EveryNameLeadsToOneCommandThatCanRun) {
    std::set<std::string> methods, actions;
    std::set<std::pair<std::string, int>> options;
    for (const Command& command : remote::kCommands) {
        SCOPED_TRACE(command.method);
        // The second member of what insert returns is false when the name was already there, so a
        // duplicate fails on the row that repeats it.
        EXPECT_TRUE(methods.insert(command.method).second);
        // Mode commands share one option name and differ by its value, so the mode is part of the
        // key: "mode" with cronometro and "mode" with reloxo are two entries. Other commands get
        // -1, so two of them with the same option name collide.
        const int mode = command.takes == Takes::ModeName ? command.mode : -1;
        EXPECT_TRUE(options.insert({command.option.name, mode}).second);
        // A value name is present exactly for the kinds that need text after the option; a mode,
        // an on/off or a length.
        EXPECT_EQ(command.option.valueName != nullptr,
                  command.takes == Takes::ModeName || command.takes == Takes::OnOff || command.takes == Takes::Length);
        if (command.action != nullptr) {
            EXPECT_TRUE(actions.insert(command.action).second);
            // org.freedesktop.Application's actions come without a value.
            EXPECT_STREQ(remote::BusSignature(command), "");
        }
        // A launcher entry needs an action to call, so the flag without an action name is an error
        // in the row.
        EXPECT_FALSE(command.launcher && command.action == nullptr);
        // A row has at most one of the two handlers: a length goes to lengthHandler, the ending
        // kind has neither, and the other kinds use handler.
        EXPECT_EQ(command.handler != nullptr, command.takes != Takes::Length && command.takes != Takes::Ending);
        EXPECT_EQ(command.lengthHandler != nullptr, command.takes == Takes::Length);
        EXPECT_EQ(command.onOff != nullptr, command.takes == Takes::OnOff);
    }
}

// ---- The command line's options ----

struct OptionCase {
    // Written without the leading dashes, as FromOption takes it; PrintTo adds them for display.
    const char* option;
    // Empty when the option has no value, and not null, since PrintTo reads its first character.
    const char* value;
    const char* method;  // nullptr: no command's option
    bool on;
    // Compared in each case that names a command, so a command without a length must come back
    // with the default fields.
    CountdownFields length;
};
// GoogleTest finds this by argument-dependent lookup and shows a failing case as it would be
// typed, such as "--on-top off".
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << "--" << c.option;
    if (*c.value != '\0') *os << " " << c.value;
}

class FromOptionTest : public testing::TestWithParam<OptionCase> {};

TEST_P(FromOptionTest, GivesTheCommandWithItsValue) {
    const OptionCase& c = GetParam();
    const std::optional<remote::Given> given = remote::FromOption(c.option, c.value);
    if (c.method == nullptr) {
        EXPECT_FALSE(given.has_value());
        return;
    }
    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE(given.has_value());
    EXPECT_STREQ(given->command->method, c.method);
    EXPECT_EQ(given->value.on, c.on);
    EXPECT_EQ(given->value.length.hours, c.length.hours);
    EXPECT_EQ(given->value.length.minutes, c.length.minutes);
    EXPECT_EQ(given->value.length.seconds, c.length.seconds);
    EXPECT_EQ(given->value.length.hundredths, c.length.hundredths);
}

// In "1:02:03.4" the fraction is tenths, so the hundredths are "40", while the leading zeros of
// "02" and "03" stay. "status" and "json" give an empty result and not an exception: they are not
// errors, just not commands.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromOptionTest,
    testing::Values(OptionCase{"start-stop", "", "StartStop", false, {}},
                    OptionCase{"mode", "cronometro", "Stopwatch", false, {}},
                    OptionCase{"mode", "conta-atras", "Countdown", false, {}},
                    OptionCase{"mode", "reloxo", "Clock", false, {}},
                    OptionCase{"on-top", "on", "SetSempreVisible", true, {}},
                    OptionCase{"on-top", "off", "SetSempreVisible", false, {}},
                    OptionCase{"countdown", "1:02:03.4", "SetCountdown", false, {"1", "02", "03", "40"}},
                    OptionCase{"quit", "", "Quit", false, {}}, OptionCase{"status", "", nullptr, false, {}},
                    OptionCase{"json", "", nullptr, false, {}}));

TEST(FromOption, RefusesAValueTheCommandDoesNotTake) {
    struct Refused {
        const char* option;
        const char* value;
        const char* message;
    };
    // A bad value throws, unlike an unknown option, which gives an empty result. Countdown
    // messages put the option and its text before the reason. 5966 hours are 5966 * 360000 =
    // 2147760000 hundredths, above the 32-bit limit of 2147483647.
    for (const Refused& c : {
             Refused{"mode", "minutero", "'minutero' is no mode: cronometro, conta-atras or reloxo"},
             Refused{"mode", "", "'' is no mode: cronometro, conta-atras or reloxo"},
             Refused{"on-top", "yes", "--on-top takes on or off, not 'yes'"},
             Refused{"countdown", "5966:00:00", "--countdown 5966:00:00: Integer overflow"},
             Refused{"countdown", "0:5x:00", "--countdown 0:5x:00: '5x' is not a whole number of minutes"},
         }) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        try {
            remote::FromOption(c.option, c.value);
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << "taken";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// ---- What a command carries on the bus and the pipe ----

// Each command's value goes as arguments of the kinds its method's signature
// names, and comes back as it went.
TEST(Arguments, FollowTheSignatureBothWays) {
    for (const Command& command : remote::kCommands) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(command.method) + (on ? " on" : " off"));
            remote::CommandValue value;
            // Set for every command, even those that take no on/off, to show that ValueOf gives
            // back false for them.
            value.on = on;
            // Without leading zeros, since the fields are compared as text below and a trip
            // through numbers would not keep them. The seconds hold the largest 32-bit value.
            if (command.takes == Takes::Length) value.length = {"1", "0", "2147483647", "99"};
            const std::vector<remote::Argument> arguments = remote::ArgumentsOf(command, value);
            const std::string signature = remote::BusSignature(command);
            // One signature character stands for one argument. The sizes must match before the
            // loop uses one index for both.
            ASSERT_EQ(arguments.size(), signature.size());
            for (std::size_t i = 0; i < signature.size(); ++i)
                EXPECT_EQ(std::holds_alternative<bool>(arguments[i]), signature[i] == 'b') << i;
            const remote::CommandValue back = remote::ValueOf(command, arguments);
            EXPECT_EQ(back.on, command.takes == Takes::OnOff && on);
            const CountdownFields kept = command.takes == Takes::Length ? value.length : CountdownFields{};
            EXPECT_EQ(back.length.hours, kept.hours);
            EXPECT_EQ(back.length.minutes, kept.minutes);
            EXPECT_EQ(back.length.seconds, kept.seconds);
            EXPECT_EQ(back.length.hundredths, kept.hundredths);
        }
    }
}

// A length's field that is no 32-bit number cannot go, on either channel.
TEST(Arguments, ALengthOfNoNumbersCannotGo) {
    const Command& length = CommandOf("SetCountdown");
    // One field is not a number at all; the other is 2147483648, one more than a signed 32-bit
    // number holds.
    for (const CountdownFields& fields :
         {CountdownFields{"0", "5 \n%", "0", "0"}, CountdownFields{"2147483648", "0", "0", "0"}}) {
        SCOPED_TRACE(fields.minutes + " " + fields.hours);
        EXPECT_THROW(remote::ArgumentsOf(length, {false, fields}), EConvertError);
    }
}

// What each refusal tells the command line, and so its exit status.
TEST(Refusals, GiveTheCommandLineItsAnswer) {
    struct Case {
        Refusal::Kind kind;
        Answer::Kind answer;
    };
    // Busy and NotAvailable give the same answer, so the command line tells them apart by the
    // message alone, which must pass through unchanged.
    for (const Case& c : {Case{Refusal::Busy, Answer::Refused}, Case{Refusal::NotAvailable, Answer::Refused},
                          Case{Refusal::Invalid, Answer::Invalid}, Case{Refusal::Failed, Answer::Failed}}) {
        SCOPED_TRACE(remote::NamingOf(c.kind).wire);
        const Answer answer = remote::AnswerOf({c.kind, "why"});
        EXPECT_EQ(answer.kind, c.answer);
        EXPECT_EQ(answer.message, "why");
    }
}

// Each kind is listed once and named apart on each channel, so that each
// reads back as itself.
TEST(Refusals, EachKindReadsBackFromItsNames) {
    std::set<int> kinds;
    std::set<std::string> words, busErrors;
    for (const Refusal::Kind kind : remote::kRefusalKinds) {
        const remote::RefusalNaming naming = remote::NamingOf(kind);
        SCOPED_TRACE(naming.wire);
        EXPECT_TRUE(kinds.insert(kind).second);
        EXPECT_TRUE(words.insert(naming.wire).second);
        // The prefix keeps D-Bus's own error names apart from the program's, so the same short
        // name in both groups does not count as a duplicate.
        EXPECT_TRUE(busErrors.insert(std::string(naming.dbusOwn ? "D-Bus " : "") + naming.busError).second);
        EXPECT_EQ(remote::RefusalOfWire(naming.wire), kind);
    }
    // Catches a kind dropped from the list, which the loop above could not notice. A kind added to
    // the list needs this number raised.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(remote::RefusalOfWire("refused"), std::nullopt);
}

// ---- How the window takes a command from outside ----

struct CourseCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* method;
    remote::CommandValue value;
    bool onTopBefore;
    bool canKeepAbove;
    Course::Kind course;
    // Set only where the course is Refused.
    std::optional<Refusal::Kind> refusal;
};
void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

class CourseTest : public testing::TestWithParam<CourseCase> {};

TEST_P(CourseTest, RunsRefusesOrEnds) {
    const CourseCase& c = GetParam();
    FakeWindow w;
    // A new window is not on top, so one call brings it there.
    if (c.onTopBefore) w.logic.ActionSempreVisibleExecute();
    // Whether windows can be kept above is passed as a function to ask, here answering with the
    // case's fixed value.
    const Course course =
        remote::CourseOf(CommandOf(c.method), c.value, w.logic.state(), [&] { return c.canKeepAbove; });
    EXPECT_EQ(course.kind, c.course);
    EXPECT_EQ(course.refusal ? std::optional(course.refusal->kind) : std::nullopt, c.refusal);
}

// The ability to keep above matters only when turning on-top on: turning it off runs without it,
// and asking for the state already held gives AlreadySo. A length of 5966 hours is refused here as
// Invalid, before a handler sees it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourseTest,
    testing::Values(
        CourseCase{"start_stop_runs", "StartStop", {}, false, true, Course::Run, std::nullopt},
        CourseCase{"mode_runs", "Countdown", {}, false, false, Course::Run, std::nullopt},
        CourseCase{"on_top_on_runs", "SetSempreVisible", {true, {}}, false, true, Course::Run, std::nullopt},
        CourseCase{"on_top_on_where_none_is_kept_above",
                   "SetSempreVisible",
                   {true, {}},
                   false,
                   false,
                   Course::Refused,
                   Refusal::NotAvailable},
        CourseCase{
            "on_top_off_is_always_offered", "SetSempreVisible", {false, {}}, true, false, Course::Run, std::nullopt},
        CourseCase{"on_top_on_already", "SetSempreVisible", {true, {}}, true, true, Course::AlreadySo, std::nullopt},
        CourseCase{
            "on_top_off_already", "SetSempreVisible", {false, {}}, false, false, Course::AlreadySo, std::nullopt},
        CourseCase{
            "length_runs", "SetCountdown", {false, {"0", "5", "0", "0"}}, false, true, Course::Run, std::nullopt},
        CourseCase{"length_beyond_the_dialog",
                   "SetCountdown",
                   {false, {"5966", "0", "0", "0"}},
                   false,
                   true,
                   Course::Refused,
                   Refusal::Invalid},
        CourseCase{"quit_ends", "Quit", {}, false, true, Course::End, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Each command runs its own handler, with its value.
TEST(RunHandler, RunsTheCommandsHandlerWithItsValue) {
    // One window serves all the steps, so their order matters: StartStop starts the five minutes
    // set just before it.
    FakeWindow w;
    remote::RunHandler(CommandOf("SetCountdown"), {false, {"0", "5", "0", "0"}}, w.logic);
    EXPECT_EQ(w.logic.state().FModo, mdContaAtras);
    EXPECT_EQ(w.controls.text(), "00:05:00.00");
    remote::RunHandler(CommandOf("StartStop"), {}, w.logic);
    EXPECT_TRUE(w.logic.Running());
    remote::RunHandler(CommandOf("Clock"), {}, w.logic);
    EXPECT_EQ(w.logic.state().FModo, mdReloxo);
    remote::RunHandler(CommandOf("SetSempreVisible"), {true, {}}, w.logic);
    EXPECT_TRUE(w.logic.state().FSempreVisible);
    remote::RunHandler(CommandOf("CompactView"), {}, w.logic);
    EXPECT_FALSE(w.logic.state().FCompleto);
    // A copy, so it keeps the values from before Quit. Running Quit through here must return
    // normally and leave the mode alone.
    const MainWindowLogic::State before = w.logic.state();
    remote::RunHandler(CommandOf("Quit"), {}, w.logic);
    EXPECT_EQ(w.logic.state().FModo, before.FModo);
}

}  // namespace
}  // namespace vorquel
