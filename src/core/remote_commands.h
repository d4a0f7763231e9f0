#pragma once

#include "main_controls.h"
#include "main_window_logic.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The commands other programs may give the running timer, each declared once:
// its option on the command line, its method on the session bus, its desktop
// action and the window's handler it runs. The bus's service and client, the
// pipe's wire, the command line and the window's side (RemoteWindow) all read
// this table, and what differs with a command's Takes, or with a refusal, is
// told here alone.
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

// A command's value as the bus and the pipe carry it: its method's arguments,
// in BusSignature's order (a boolean for "b", a 32-bit number for "i").
using Argument = std::variant<bool, std::int32_t>;
// Throws EConvertError where a length's field is no 32-bit number.
std::vector<Argument> ArgumentsOf(const Command& command, const CommandValue& value);
// `arguments` as BusSignature says; anything else reads as nothing.
CommandValue ValueOf(const Command& command, const std::vector<Argument>& arguments);
// What the command takes, as a refusal of a wrong value names it: "takes no
// value", "takes on or off" …
const char* WhatItTakes(const Command& command);

// Why a command was not carried out. `Invalid` is a value the window would
// refuse too; `Busy` a modal box in the way, as it is for the window's keys.
struct Refusal {
    enum Kind { Busy, Invalid, NotAvailable, Failed } kind;
    std::string message;
};
inline constexpr Refusal::Kind kRefusalKinds[] = {Refusal::Busy, Refusal::Invalid, Refusal::NotAvailable,
                                                  Refusal::Failed};

// The texts of refusals that are the program's own; a handler's error keeps its message.
inline constexpr const char* kBusyMessage =
    "A dialog or message box of Vorquel is open; the window takes no commands until it is closed";
inline constexpr const char* kNoOnTopMessage = "This window system cannot keep a window above the others";

// What the command line gets back from the running timer, however it was
// reached.
struct Answer {
    enum Kind {
        Done,
        NoChannel,   // no session bus named, or none to be reached
        NotRunning,  // nobody owns the name
        Refused,     // a box open in the window, or a request the window system cannot meet
        Invalid,     // a value the window would refuse too
        Failed,      // the command failed in the window, or the bus did
    } kind = Done;
    std::string message;
};

// A refusal as each channel names it, and what the command line makes of it.
struct RefusalNaming {
    const char* wire;  // its word on the pipe: "refused busy …"
    // Its error on the bus: one of D-Bus's own where D-Bus has one
    // (org.freedesktop.DBus.Error.<busError>), else the program's
    // (<application id>.Error.<busError>).
    const char* busError;
    bool dbusOwn;
    Answer::Kind answer;
};
RefusalNaming NamingOf(Refusal::Kind kind);
std::optional<Refusal::Kind> RefusalOfWire(std::string_view word);
inline Answer AnswerOf(const Refusal& refusal) { return {NamingOf(refusal.kind).answer, refusal.message}; }

// How the window takes a command from outside before it runs anything, its
// state being `state`: as F10 would (`End`: the caller is answered first),
// not at all (`Refused`), with nothing to do (on or off as asked already), or
// by running the command's handler (RunHandler). Whether the window system can
// keep a window above is asked only of the command that needs to know.
struct Course {
    enum Kind { Run, AlreadySo, End, Refused } kind = Run;
    std::optional<Refusal> refusal;  // Refused
};
Course CourseOf(const Command& command, const CommandValue& value, const MainWindowLogic::State& state,
                const std::function<bool()>& canKeepAbove);
// The command's handler on `logic`, with its value where it takes one.
void RunHandler(const Command& command, const CommandValue& value, MainWindowLogic& logic);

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
