#include "core/remote_commands.h"
#include "core/errors.h"
#include "core/remote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace vorquel {
namespace {

using remote::Command;
using remote::Takes;

// ---- The table ----

// Each method, action and command-line value names one command; each command
// has what its kind runs.
TEST(CommandTable, EveryNameLeadsToOneCommandThatCanRun) {
    std::set<std::string> methods, actions;
    std::set<std::pair<std::string, int>> options;
    for (const Command& command : remote::kCommands) {
        SCOPED_TRACE(command.method);
        EXPECT_TRUE(methods.insert(command.method).second);
        const int mode = command.takes == Takes::ModeName ? command.mode : -1;
        EXPECT_TRUE(options.insert({command.option.name, mode}).second);
        EXPECT_EQ(command.option.valueName != nullptr,
                  command.takes == Takes::ModeName || command.takes == Takes::OnOff || command.takes == Takes::Length);
        if (command.action != nullptr) {
            EXPECT_TRUE(actions.insert(command.action).second);
            // org.freedesktop.Application's actions come without a value.
            EXPECT_STREQ(remote::BusSignature(command), "");
        }
        EXPECT_FALSE(command.launcher && command.action == nullptr);
        EXPECT_EQ(command.handler != nullptr, command.takes != Takes::Length && command.takes != Takes::Ending);
        EXPECT_EQ(command.lengthHandler != nullptr, command.takes == Takes::Length);
        EXPECT_EQ(command.onOff != nullptr, command.takes == Takes::OnOff);
    }
}

// ---- The command line's options ----

struct OptionCase {
    const char* option;
    const char* value;
    const char* method;  // nullptr: no command's option
    bool on;
    CountdownFields length;
};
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
    ASSERT_TRUE(given.has_value());
    EXPECT_STREQ(given->command->method, c.method);
    EXPECT_EQ(given->value.on, c.on);
    EXPECT_EQ(given->value.length.hours, c.length.hours);
    EXPECT_EQ(given->value.length.minutes, c.length.minutes);
    EXPECT_EQ(given->value.length.seconds, c.length.seconds);
    EXPECT_EQ(given->value.length.hundredths, c.length.hundredths);
}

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
            ADD_FAILURE() << "taken";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace vorquel
