#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorquel {

// The countdown dialog's number fields always hold a 32-bit integer in plain
// decimal. This is the rule that brings whatever the user typed or pasted back
// to such a text; the widget applies it after every change.
struct SpinText {
    std::string text;
    int caret = 0;
    bool operator==(const SpinText&) const = default;
};

struct SpinSeparators {
    std::string thousands = ",";
    std::string decimal = ".";
};

// Leading blanks and one sign allowed; the thousands separator is ignored where it
// differs from the decimal one. Anything else, or a value out of range, gives nothing.
std::optional<std::int32_t> ReadSpinValue(std::string_view text, const SpinSeparators& separators);

// The value written back in plain decimal; a text that does not read, or reads as
// zero, becomes "0", or "-0" if it began with a minus sign. The result is its own
// normal form. The caret keeps its place, within the text.
SpinText NormaliseSpinText(std::string_view text, int caret, const SpinSeparators& separators);

// One step up or down from the text's value. The new value is written and then
// normalised like a typed text, so one past the top gives "0" and one below the
// bottom "-0".
std::string StepSpinText(std::string_view text, int steps, const SpinSeparators& separators);

// Leaving the field writes the text back from its value: "-0" becomes "0".
std::string SpinTextOnLeave(std::string_view text, const SpinSeparators& separators);

// The characters a field takes when typed: digits and the two signs.
inline bool IsSpinCharacter(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-'; }

}  // namespace vorquel
