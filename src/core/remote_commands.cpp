/*
 * Turns a command from its outside forms (an option with its text, a bus method's name and
 * arguments, a desktop action) into an entry of kCommands with a CommandValue, and the value back
 * into arguments. FromOption, CommandOfMethod and CommandOfAction find the entry, CourseOf decides
 * from the window's state whether a handler is to run, and RunHandler runs it. What differs
 * between commands hangs on the entry's Takes, so a new kind needs its case in these switches. No
 * state is kept, and the Command pointers handed out point into the constant table, so nobody
 * frees them.
 */
#include "remote_commands.h"

#include "datetime.h"
#include "errors.h"
#include "remote.h"

#include <string>
#include <vector>

namespace vorquel::remote {

namespace {

// "cronometro, conta-atras or reloxo": the modes the option names.
std::string ModeChoices(std::string_view option) {
    // Empty for an option with no ModeName command; FromOption relies on that to tell an unknown
    // option from an unknown mode.
    std::vector<std::string> names;
    for (const Command& command : kCommands)
        if (command.option.name == option && command.takes == Takes::ModeName)
            names.emplace_back(ModeName(command.mode));
    std::string choices;
    for (std::size_t i = 0; i < names.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return choices;
}

}  // namespace

// One letter for each argument: the pipe's decoder counts these letters to know how many words to
// expect, so this must agree with ArgumentsOf and ValueOf.
const char* BusSignature(const Command& command) {
    switch (command.takes) {
        case Takes::OnOff: return "b";
        case Takes::Length: return "iiii";
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::Ending: break;
    }
    return "";
}

std::vector<Argument> ArgumentsOf(const Command& command, const CommandValue& value) {
    switch (command.takes) {
        case Takes::OnOff: return {value.on};
        case Takes::Length: {
            std::vector<Argument> fields;
            // The order must stay that of number(0) to number(3) in ValueOf, or a length would
            // come out with its fields swapped.
            for (const std::string* field :
                 {&value.length.hours, &value.length.minutes, &value.length.seconds, &value.length.hundredths})
                fields.emplace_back(StrToInt(*field));
            return fields;
        }
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::Ending: break;
    }
    return {};
}

CommandValue ValueOf(const Command& command, const std::vector<Argument>& arguments) {
    CommandValue value;
    // An argument that is absent or of another type reads as 0, and numbers go back to text
    // because CountdownFields holds strings. The arguments {0, 5} give the fields "0", "5", "0",
    // "0".
    const auto number = [&](std::size_t i) {
        const std::int32_t* field = i < arguments.size() ? std::get_if<std::int32_t>(&arguments[i]) : nullptr;
        return std::to_string(field != nullptr ? *field : 0);
    };
    switch (command.takes) {
        case Takes::OnOff:
            // The empty test comes first because front() on an empty vector is undefined; without
            // a boolean the value stays off.
            if (const bool* on = arguments.empty() ? nullptr : std::get_if<bool>(&arguments.front())) value.on = *on;
            break;
        case Takes::Length: value.length = {number(0), number(1), number(2), number(3)}; break;
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::Ending: break;
    }
    return value;
}

// Worded to follow a method's name, as in "SetSempreVisible takes on or off".
const char* WhatItTakes(const Command& command) {
    switch (command.takes) {
        case Takes::OnOff: return "takes on or off";
        case Takes::Length: return "takes hours, minutes, seconds and hundredths";
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::Ending: break;
    }
    return "takes no value";
}

// Failed shares the return after the switch, which also gives a value outside the enum a usable
// name.
RefusalNaming NamingOf(Refusal::Kind kind) {
    switch (kind) {
        case Refusal::Busy: return {"busy", "Busy", false, Answer::Refused};
        case Refusal::Invalid: return {"invalid", "InvalidArgs", true, Answer::Invalid};
        case Refusal::NotAvailable: return {"not-available", "NotAvailable", false, Answer::Refused};
        case Refusal::Failed: break;
    }
    return {"failed", "Failed", false, Answer::Failed};
}

// Searches NamingOf's words rather than keeping a second list, so both directions agree. The match
// is exact: "busy" is found, "Busy" is not.
std::optional<Refusal::Kind> RefusalOfWire(std::string_view word) {
    for (const Refusal::Kind kind : kRefusalKinds)
        if (word == NamingOf(kind).wire) return kind;
    return std::nullopt;
}

Course CourseOf(const Command& command, const CommandValue& value, const MainWindowLogic::State& state,
                const std::function<bool()>& canKeepAbove) {
    switch (command.takes) {
        case Takes::OnOff:
            // The handler flips the setting, so running it when "on" is asked and it is on already
            // would turn it off. Testing this first also means that such a request is never
            // refused for want of window system support.
            if (state.*command.onOff == value.on) return {Course::AlreadySo, {}};
            // The menu offers it only where the window system can keep the
            // window above; taking it off is always offered.
            if (command.onOff == &MainWindowLogic::State::FSempreVisible && value.on && !canKeepAbove())
                return {Course::Refused, Refusal{Refusal::NotAvailable, kNoOnTopMessage}};
            break;
        case Takes::Length:
            // A length the dialog's OK would refuse is refused before anything
            // runs: the window shows no error box for a caller's mistake.
            try {
                // Called only for the exception it throws on a bad length; the result is dropped,
                // and the handler later gets the fields themselves.
                CountdownHundredths(value.length);
            } catch (const std::exception& error) {
                return {Course::Refused, Refusal{Refusal::Invalid, error.what()}};
            }
            break;
        case Takes::Ending: return {Course::End, {}};
        case Takes::Nothing:
        case Takes::ModeName: break;
    }
    return {Course::Run, {}};
}

// Does not look at the state again: an OnOff command belongs here only after CourseOf answered
// Run. The pointer used must be set in the table, since calling through a null member pointer is
// undefined. Ending has no handler, so closing the window is left to the caller.
void RunHandler(const Command& command, const CommandValue& value, MainWindowLogic& logic) {
    switch (command.takes) {
        case Takes::Length: (logic.*command.lengthHandler)(value.length); return;
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::OnOff: (logic.*command.handler)(); return;
        case Takes::Ending: return;
    }
}

const Command* CommandOfMethod(std::string_view method) {
    for (const Command& command : kCommands)
        if (method == command.method) return &command;
    return nullptr;
}

const Command* CommandOfAction(std::string_view action) {
    // The null test must come first: SetCountdown and SetSempreVisible have no action, and a
    // string_view cannot be compared with a null pointer.
    for (const Command& command : kCommands)
        if (command.action != nullptr && action == command.action) return &command;
    return nullptr;
}

std::optional<Given> FromOption(std::string_view option, std::string_view value) {
    const std::string shown = std::string(value);
    for (const Command& command : kCommands) {
        if (option != command.option.name) continue;
        switch (command.takes) {
            case Takes::Nothing:
            case Takes::Ending: return Given{&command, {}};
            case Takes::ModeName:
                // Inside the switch, continue moves the loop on to the next command. "--mode
                // reloxo" so passes over the Stopwatch and Countdown entries, which share the
                // option, and returns Clock.
                if (value != ModeName(command.mode)) continue;
                return Given{&command, {}};
            case Takes::OnOff:
                if (value != "on" && value != "off")
                    throw EConvertError("--" + std::string(option) + " takes on or off, not '" + shown + "'");
                {
                    Given given{&command, {}};
                    given.value.on = value == "on";
                    return given;
                }
            case Takes::Length:
                // Checked here as the running program checks it, so that a bad
                // length is told at once, whether or not a Vorquel runs.
                try {
                    // Two checks: the first reads the text into fields, the second refuses fields
                    // that make no acceptable countdown. Errors of both get the option and the
                    // typed text put before them.
                    Given given{&command, {}};
                    given.value.length = ParseCountdownLength(value);
                    CountdownHundredths(given.value.length);
                    return given;
                } catch (const std::exception& error) {
                    throw EConvertError("--" + std::string(option) + " " + shown + ": " + error.what());
                }
        }
    }
    // Reached when no entry returned: either the option is unknown, or it names modes and the
    // value matched none of them. Only the second is an error here.
    const std::string modes = ModeChoices(option);
    if (!modes.empty()) throw EConvertError("'" + shown + "' is no mode: " + modes);
    return std::nullopt;
}

}  // namespace vorquel::remote
