#pragma once

#include "main_controls.h"
#include "main_window_logic.h"
#include "remote_commands.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What other programs see of the timer and may ask of it: over the session
// bus, the command line's commands to the running timer, the desktop actions.
// Plain C++: the bus itself is the platform's, the window the widgets'.
namespace vorquel::remote {

// The timer as others read it.
struct Status {
    TModo mode = mdReloxo;
    bool running = false;
    std::string readout;            // the read-out's eleven characters, as it reads them back
    std::int64_t milliseconds = 0;  // stopwatch: its total; countdown: what is left; clock: 0
    bool compact = false;
    bool onTop = false;
    bool operator==(const Status&) const = default;
};

// One bit per property of Status.
enum Field : unsigned {
    kMode = 1u << 0,
    kRunning = 1u << 1,
    kReadout = 1u << 2,
    kMilliseconds = 1u << 3,
    kCompact = 1u << 4,
    kOnTop = 1u << 5,
};

// A property of Status, whatever its type.
using StatusMember = std::variant<TModo Status::*, bool Status::*, std::string Status::*, std::int64_t Status::*>;

// When a change of a property is news (see FieldsToTell).
enum class Told {
    AfterCommand,  // only a command changes it
    // Every tick of a running count moves it: the read-out is told when its
    // whole seconds move, the count with it.
    EachSecond,
};

// Each property of Status as others see it: its bit, its name on the bus, its
// key in the JSON status, where it is kept, and when its change is told. The
// bus's properties and their announcements, the command line's reading of
// them and the JSON lines all follow this table.
struct StatusField {
    Field bit;
    const char* property;
    const char* json;
    StatusMember member;
    Told told;
};
inline constexpr StatusField kStatusFields[] = {
    {kMode, "Mode", "mode", &Status::mode, Told::AfterCommand},
    {kRunning, "Running", "running", &Status::running, Told::AfterCommand},
    {kReadout, "Readout", "readout", &Status::readout, Told::EachSecond},
    {kMilliseconds, "Milliseconds", "milliseconds", &Status::milliseconds, Told::EachSecond},
    {kCompact, "Compact", "compact", &Status::compact, Told::AfterCommand},
    {kOnTop, "SempreVisible", "on_top", &Status::onTop, Told::AfterCommand},
};
inline constexpr unsigned kAllFields = [] {
    unsigned all = 0;
    for (const StatusField& field : kStatusFields) all |= field.bit;
    return all;
}();

// A property's value as the bus, the pipe and the JSON lines carry it: the
// mode by its name (ModeName).
using FieldValue = std::variant<bool, std::int64_t, std::string>;
FieldValue FieldValueOf(const Status& status, const StatusField& field);
// Sets `field` of `status` to `value`; false, and `status` as it was, where
// `value` is not of the field's kind or names no mode.
bool SetField(Status& status, const StatusField& field, const FieldValue& value);
// The value as a word of text: true or false, a decimal number, or the text
// as `written` writes it (quoted, escaped).
std::string FieldText(const FieldValue& value, std::string (*written)(std::string_view));

// The property's type on the bus, in D-Bus's letters: the mode goes by its name.
const char* BusType(const StatusField& field);

// `fields` of `now` copied into `told`, the rest of `told` left as it was.
void CopyFields(const Status& now, unsigned fields, Status& told);

// What followers are told, from what they were last told (`told`) and the timer
// now. After a command: every property that differs. On the read-out's new
// text alone (every tick of a running count): the read-out and the count only
// when the whole seconds shown have moved, so at most once a second.
unsigned FieldsToTell(const Status& told, const Status& now, bool afterCommand);

// Whether two texts of the read-out show the same hours, minutes and seconds:
// a new text that changes nothing more is no news to anybody.
bool SameWholeSeconds(std::string_view readout, std::string_view other);

// The window's side: reads the timer and runs the commands there. `done` is
// called exactly once, with nothing when the command was carried out (or a box
// it opened is waiting for the user) and with the refusal otherwise.
class Target {
public:
    virtual ~Target() = default;
    virtual Status Read() const = 0;
    virtual void Run(const Command& command, const CommandValue& value,
                     std::function<void(std::optional<Refusal>)> done) = 0;
    // Raises the window, or the box in front of it.
    virtual void Activate() = 0;
    // `listener(afterCommand)` once a command changed the timer (true) and when
    // the read-out's text changed (false).
    virtual void SetChangeListener(std::function<void(bool afterCommand)> listener) = 0;
};

// The command line's and the bus's names of the modes: "cronometro",
// "conta-atras", "reloxo".
const char* ModeName(TModo mode);
std::optional<TModo> ModeFromName(std::string_view name);

// One line for people and status bars: the mode's name, "running" or
// "stopped", and the read-out's eleven characters last, since they may hold
// blanks.
std::string StatusLine(const Status& status);
// One JSON object on one line: the properties, and "text", "alt" and "class"
// as waybar's custom modules read them.
std::string StatusJson(const Status& status);
// What a status bar shows while no Vorquel runs.
std::string AbsentJson();

// A countdown's length as typed on a command line: [[H:]M:]S with an optional
// .C or .CC of hundredths after the seconds (0:05:00, 90:00, 12.5). Fields are
// whole decimal numbers, none negative, none above the 32-bit range, and, as in
// the dialog, not limited to 59. Throws EConvertError naming what is wrong.
CountdownFields ParseCountdownLength(std::string_view text);

}  // namespace vorquel::remote
