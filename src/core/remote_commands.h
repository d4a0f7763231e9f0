#pragma once

#include "main_controls.h"
#include "main_window_logic.h"

#include <optional>
#include <string_view>

// The commands other programs may give the running timer, each declared once:
// its option on the command line, its method on the session bus, its desktop
// action and the window's handler it runs. The bus's service and client, the
// command line and the window's side (RemoteWindow) all read this table.
namespace vorquel::remote {

// What a command takes with it, and so how it runs.
enum class Takes {
    Nothing,  // runs `handler`
    // The option's value is a mode's name (ModeName), which picks among the
    // commands of that option the one of `mode`; nothing on the bus. Runs `handler`.
    ModeName,
    // "on" or "off"; on the bus one boolean. Runs `handler`, which flips
    // `onOff`, only where it is not so already.
    OnOff,
    // A countdown's length, [[H:]M:]S[.CC] (ParseCountdownLength); on the bus
    // its four fields. Refused as the dialog's OK refuses it, else runs `lengthHandler`.
    Length,
    // Nothing: the window is closed as F10 closes it, the caller answered first.
    Ending,
};

// The command line's option: `--name`, or `--name VALUE`.
struct Option {
    const char* name;
    const char* valueName;  // nullptr: the option takes no value
    const char* help;
};

struct Command {
    Option option;
    const char* method;  // on the bus
    Takes takes = Takes::Nothing;
    void (MainWindowLogic::*handler)() = nullptr;
    void (MainWindowLogic::*lengthHandler)(const CountdownFields&) = nullptr;
    TModo mode = mdCronometro;                      // Takes::ModeName
    bool MainWindowLogic::State::*onOff = nullptr;  // Takes::OnOff
    // org.freedesktop.Application's action, for commands that take nothing;
    // nullptr where it has none. `launcher`: one of the desktop entry's actions too.
    const char* action = nullptr;
    bool launcher = false;
};

// What comes with a command: on or off, or a countdown's length.
struct CommandValue {
    bool on = false;
    CountdownFields length;
};

inline constexpr Option kModeOption{"mode", "cronometro|conta-atras|reloxo", "Switch its mode (F1, F2, F3)."};

// In the order of the command line's help.
inline constexpr Command kCommands[] = {
    {.option = {"start-stop", nullptr, "Start or stop the running Vorquel's stopwatch or countdown (F5)."},
     .method = "StartStop",
     .handler = &MainWindowLogic::ActionStartStopExecute,
     .action = "start-stop",
     .launcher = true},
    {.option = {"reset", nullptr, "Reset it (F6; in countdown mode this opens the countdown dialog)."},
     .method = "Reset",
     .handler = &MainWindowLogic::ActionResetExecute,
     .action = "reset",
     .launcher = true},
    {.option = kModeOption,
     .method = "Stopwatch",
     .takes = Takes::ModeName,
     .handler = &MainWindowLogic::ActionCronometroExecute,
     .mode = mdCronometro,
     .action = "cronometro"},
    {.option = kModeOption,
     .method = "Countdown",
     .takes = Takes::ModeName,
     .handler = &MainWindowLogic::ActionContaAtrasExecute,
     .mode = mdContaAtras,
     .action = "conta-atras"},
    {.option = kModeOption,
     .method = "Clock",
     .takes = Takes::ModeName,
     .handler = &MainWindowLogic::ActionReloxoExecute,
     .mode = mdReloxo,
     .action = "reloxo"},
    {.option = {"countdown", "[[H:]M:]S[.CC]", "Set its countdown to this length, in countdown mode."},
     .method = "SetCountdown",
     .takes = Takes::Length,
     .lengthHandler = &MainWindowLogic::ActionSetCountdownExecute},
    {.option = {"compact", nullptr, "Show its compact strip (\"Modo Compacto\")."},
     .method = "CompactView",
     .handler = &MainWindowLogic::ActionModoCompactoExecute,
     .action = "compact",
     .launcher = true},
    {.option = {"complete", nullptr, "Show its complete window (\"Modo completo\")."},
     .method = "CompleteView",
     .handler = &MainWindowLogic::ActionModoCompletoExecute,
     .action = "complete"},
    {.option = {"on-top", "on|off", "Keep it above the other windows, or not (\"Sempre Visible\")."},
     .method = "SetSempreVisible",
     .takes = Takes::OnOff,
     .handler = &MainWindowLogic::ActionSempreVisibleExecute,
     .onOff = &MainWindowLogic::State::FSempreVisible},
    {.option = {"quit", nullptr, "End it (F10)."}, .method = "Quit", .takes = Takes::Ending, .action = "quit"},
};

// The arguments of the command's method, in D-Bus's letters.
const char* BusSignature(const Command& command);

const Command* CommandOfMethod(std::string_view method);
const Command* CommandOfAction(std::string_view action);

// A command as the command line gives it.
struct Given {
    const Command* command;
    CommandValue value;
};
// The command of `--option value` (the option's name without its dashes; the
// value "" where it takes none); nothing for an option that is no command's.
// A value the command would refuse, or one of no use to it, throws
// EConvertError with the line the command line shows.
std::optional<Given> FromOption(std::string_view option, std::string_view value);

}  // namespace vorquel::remote
