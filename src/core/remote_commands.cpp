#include "remote_commands.h"

#include "errors.h"
#include "remote.h"

#include <string>
#include <vector>

namespace vorquel::remote {

namespace {

// "cronometro, conta-atras or reloxo": the modes the option names.
std::string ModeChoices(std::string_view option) {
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

const Command* CommandOfMethod(std::string_view method) {
    for (const Command& command : kCommands)
        if (method == command.method) return &command;
    return nullptr;
}

const Command* CommandOfAction(std::string_view action) {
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
                    Given given{&command, {}};
                    given.value.length = ParseCountdownLength(value);
                    CountdownHundredths(given.value.length);
                    return given;
                } catch (const std::exception& error) {
                    throw EConvertError("--" + std::string(option) + " " + shown + ": " + error.what());
                }
        }
    }
    const std::string modes = ModeChoices(option);
    if (!modes.empty()) throw EConvertError("'" + shown + "' is no mode: " + modes);
    return std::nullopt;
}

}  // namespace vorquel::remote
