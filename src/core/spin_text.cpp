/*
 * Brings number-field text to a plain 32-bit decimal. Each entry point reads through
 * ReadSpinValue, which drops thousands separators before ReadInt applies the range; stepping then
 * passes its result through NormaliseSpinText like typed text.
 */
#include "spin_text.h"

#include "int_reading.h"

#include <algorithm>
#include <limits>

namespace vorquel {

namespace {

std::string WithoutThousands(std::string_view text, const SpinSeparators& separators) {
    std::string out(text);
    const std::string& sep = separators.thousands;
    // An empty separator would be found at the same spot forever without erasing anything.
    if (sep.empty() || sep == separators.decimal) return out;
    for (std::size_t at = out.find(sep); at != std::string::npos; at = out.find(sep, at)) out.erase(at, sep.size());
    return out;
}

}  // namespace

std::optional<std::int32_t> ReadSpinValue(std::string_view raw, const SpinSeparators& separators) {
    constexpr IntRules kRules{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), true,
                              IntRules::Sign::kEither, false};
    const auto value = ReadInt(WithoutThousands(raw, separators), kRules);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

SpinText NormaliseSpinText(std::string_view text, int caret, const SpinSeparators& separators) {
    // A minus sign typed first stays, even before the digits have come, so "-"
    // reads "-0" and "-0" is left as it is until the field is left.
    const bool minus = !text.empty() && text.front() == '-';
    const auto value = ReadSpinValue(text, separators);
    std::string out;
    // Zero and unreadable text share the other branch, so "-abc" gives "-0".
    if (value && *value != 0) {
        out = std::to_string(*value);
    } else {
        out = minus ? "-0" : "0";
    }
    return {out, std::clamp(caret, 0, static_cast<int>(out.size()))};
}

std::string StepSpinText(std::string_view text, int steps, const SpinSeparators& separators) {
    // Added in 64 bits, so 2147483647 plus 1 gives 2147483648 without overflow; ReadSpinValue then
    // refuses it as out of range. Text that does not read steps from 0.
    const std::int64_t next = std::int64_t{ReadSpinValue(text, separators).value_or(0)} + steps;
    return NormaliseSpinText(std::to_string(next), 0, separators).text;
}

std::string SpinTextOnLeave(std::string_view text, const SpinSeparators& separators) {
    return std::to_string(ReadSpinValue(text, separators).value_or(0));
}

}  // namespace vorquel
