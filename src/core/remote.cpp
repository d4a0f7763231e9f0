/*
 * Puts a timer's status into forms to pass on, as typed values, a plain line or a JSON object, and
 * takes typed values back. The table kStatusFields drives most of this: a field's member pointer
 * is visited and Carried converts what it points to. FieldsToTell compares the status last told
 * with the present one and returns bits, which CopyFields accepts to bring the told copy up to
 * date. Apart from that, a written length such as 1:30.5 is split into the four texts of
 * CountdownFields, or refused with EConvertError.
 */
#include "remote.h"

#include "errors.h"
#include "int_reading.h"
#include "overloaded.h"

#include <array>
#include <cstdio>
#include <limits>
#include <variant>

namespace vorquel::remote {

namespace {

struct ModeNaming {
    TModo mode;
    const char* name;
};
// Read in both directions, by ModeName and ModeFromName, so a name written out is also the one
// recognised coming in.
constexpr std::array kModeNames{ModeNaming{mdCronometro, "cronometro"}, ModeNaming{mdContaAtras, "conta-atras"},
                                ModeNaming{mdReloxo, "reloxo"}};

// Each type of Status's members as the channels carry it, both ways: the one
// place that tells the properties' types apart.
struct Carried {
    static FieldValue Out(TModo mode) { return std::string(ModeName(mode)); }
    static FieldValue Out(bool flag) { return flag; }
    static FieldValue Out(std::int64_t count) { return count; }
    static FieldValue Out(const std::string& text) { return text; }

    // A value that is no string, or a name not in the table, returns false and leaves the kept
    // mode as it was.
    static bool In(const FieldValue& value, TModo& kept) {
        const std::string* name = std::get_if<std::string>(&value);
        const std::optional<TModo> mode = name != nullptr ? ModeFromName(*name) : std::nullopt;
        if (mode) kept = *mode;
        return mode.has_value();
    }
    // Takes the members other than the mode, for which the plain overload above wins. The type
    // must match exactly: a count given for a flag is refused, not converted.
    template <class Kept>
    static bool In(const FieldValue& value, Kept& kept) {
        const Kept* given = std::get_if<Kept>(&value);
        if (given != nullptr) kept = *given;
        return given != nullptr;
    }
};

bool Same(const StatusField& field, const Status& one, const Status& other) {
    return std::visit([&](auto member) { return one.*member == other.*member; }, field.member);
}

// The hours, minutes and seconds: what a status bar shows.
std::string_view WholeSeconds(std::string_view readout) { return readout.substr(0, 8); }

std::string Trimmed(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A JSON string. The read-out holds what its cells can show, but whatever it
// holds goes out well-formed: quotes, backslashes and control characters escaped.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass the
        // test for control characters below; as unsigned they are 0x80 or more and go out
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// The dialog's fields hold 32-bit values: above that, the error of a field that
// does not read.
constexpr IntRules kDigits{0, std::numeric_limits<std::int32_t>::max()};

// Checks the field but returns its text, not the number, because CountdownFields holds texts that
// CountdownHundredths converts later.
std::string Digits(std::string_view field, std::string_view what) {
    IntFault fault{};
    if (!ReadInt(field, kDigits, &fault)) {
        if (fault == IntFault::kOutOfRange) throw EConvertError(NotAnIntegerMessage(field));
        throw EConvertError("'" + std::string(field) + "' is not a whole number of " + std::string(what));
    }
    return std::string(field);
}

}  // namespace

unsigned FieldsToTell(const Status& told, const Status& now, bool afterCommand) {
    unsigned fields = 0;
    // Only a command changes these; a new text of the read-out may come in the
    // middle of one, before the command has set them all.
    if (afterCommand)
        for (const StatusField& field : kStatusFields)
            if (field.told == Told::AfterCommand && !Same(field, told, now)) fields |= field.bit;
    // Without a command, 00:00:05:10 moving to 00:00:05:90 tells nothing, while 00:00:06:00 does.
    // After a command the whole text counts, so the hundredths a stop leaves showing are told too.
    const bool readoutMoved = afterCommand ? told.readout != now.readout : !SameWholeSeconds(told.readout, now.readout);
    if (readoutMoved) fields |= kReadout;
    // The count moves with every reading of a running clock: it is told with the
    // read-out, or after a command that changed it.
    if ((readoutMoved || afterCommand) && told.milliseconds != now.milliseconds) fields |= kMilliseconds;
    return fields;
}

FieldValue FieldValueOf(const Status& status, const StatusField& field) {
    return std::visit([&](auto member) { return Carried::Out(status.*member); }, field.member);
}

bool SetField(Status& status, const StatusField& field, const FieldValue& value) {
    return std::visit([&](auto member) { return Carried::In(value, status.*member); }, field.member);
}

// The given function is applied to strings alone; with Quoted, flags and counts stay bare, as JSON
// wants them.
std::string FieldText(const FieldValue& value, std::string (*written)(std::string_view)) {
    return std::visit(Overloaded{[](bool flag) { return std::string(flag ? "true" : "false"); },
                                 [](std::int64_t count) { return std::to_string(count); },
                                 [&](const std::string& text) { return written(text); }},
                      value);
}

// The default Status serves only to find which alternative the field yields; its values play no
// part.
const char* BusType(const StatusField& field) {
    return std::visit(
        Overloaded{[](bool) { return "b"; }, [](std::int64_t) { return "x"; }, [](const std::string&) { return "s"; }},
        FieldValueOf(Status{}, field));
}

// A field left out keeps its older value in the told copy, so a later comparison still finds the
// difference.
void CopyFields(const Status& now, unsigned fields, Status& told) {
    for (const StatusField& field : kStatusFields)
        if (fields & field.bit) std::visit([&](auto member) { told.*member = now.*member; }, field.member);
}

bool SameWholeSeconds(std::string_view readout, std::string_view other) {
    return WholeSeconds(readout) == WholeSeconds(other);
}

const char* ModeName(TModo mode) {
    for (const ModeNaming& naming : kModeNames)
        if (naming.mode == mode) return naming.name;
    return "";
}

std::optional<TModo> ModeFromName(std::string_view name) {
    for (const ModeNaming& naming : kModeNames)
        if (name == naming.name) return naming.mode;
    return std::nullopt;
}

std::string StatusLine(const Status& status) {
    return std::string(ModeName(status.mode)) + (status.running ? " running " : " stopped ") + status.readout;
}

std::string StatusJson(const Status& status) {
    std::string json = "{";
    for (const StatusField& field : kStatusFields) {
        json += Quoted(field.json) + ":";
        json += FieldText(FieldValueOf(status, field), Quoted);
        // The comma after the last field is needed too, since the text member follows.
        json += ",";
    }
    const std::string mode = ModeName(status.mode);
    const char* run = status.running ? "running" : "stopped";
    return json + "\"text\":" + Quoted(Trimmed(WholeSeconds(status.readout))) + ",\"alt\":" + Quoted(mode) +
           ",\"class\":[" + Quoted(mode) + "," + Quoted(run) + "]}";
}

std::string AbsentJson() { return R"({"text":"","alt":"none","class":["none"]})"; }

// Parts fill from the right: 1:30.5 gives hundredths 50, then two parts, so first is 1 and they
// land in minutes and seconds, with hours left at 0. Minutes and seconds may exceed 59, so 90:00
// is ninety minutes.
CountdownFields ParseCountdownLength(std::string_view text) {
    CountdownFields fields{"0", "0", "0", "0"};
    std::string_view rest = text;
    const auto dot = rest.find('.');
    if (dot != std::string_view::npos) {
        std::string_view cents = rest.substr(dot + 1);
        // The size test also refuses a second dot: 1.2.3 leaves 2.3 here, three characters long.
        const auto value = cents.size() <= 2 ? ReadInt(cents, {0, 99}) : std::nullopt;
        if (!value) throw EConvertError("'" + std::string(cents) + "' is not one or two digits of hundredths");
        // A single digit means tenths: .5 is 50 hundredths, while .05 is 5.
        fields.hundredths = std::to_string(*value * (cents.size() == 1 ? 10 : 1));
        rest = rest.substr(0, dot);
    }
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
    while (true) {
        const auto colon = rest.find(':');
        // Tested before the store, so a fourth part throws instead of writing past the array.
        if (count == parts.size())
            throw EConvertError("'" + std::string(text) + "' has more than hours, minutes and seconds");
        parts[count++] = rest.substr(0, colon);
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    static constexpr std::array<const char*, 3> kNames{"hours", "minutes", "seconds"};
    std::string* const targets[] = {&fields.hours, &fields.minutes, &fields.seconds};
    const std::size_t first = parts.size() - count;  // the fields given are the last ones
    for (std::size_t i = 0; i < count; ++i) *targets[first + i] = Digits(parts[i], kNames[first + i]);
    return fields;
}

}  // namespace vorquel::remote
