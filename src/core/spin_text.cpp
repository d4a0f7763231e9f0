#include "spin_text.h"

#include <algorithm>
#include <limits>

namespace vorquel {

namespace {

std::string WithoutThousands(std::string_view text, const SpinSeparators& separators) {
    std::string out(text);
    const std::string& sep = separators.thousands;
    if (sep.empty() || sep == separators.decimal) return out;
    for (std::size_t at = out.find(sep); at != std::string::npos; at = out.find(sep, at)) out.erase(at, sep.size());
    return out;
}

}  // namespace

std::optional<std::int32_t> ReadSpinValue(std::string_view raw, const SpinSeparators& separators) {
    const std::string text = WithoutThousands(raw, separators);
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

SpinText NormaliseSpinText(std::string_view text, int caret, const SpinSeparators& separators) {
    std::string out;
    if (const auto value = ReadSpinValue(text, separators)) {
        out = std::to_string(*value);
    } else {
        out = (!text.empty() && text.front() == '-') ? "-0" : "0";
    }
    return {out, std::clamp(caret, 0, static_cast<int>(out.size()))};
}

std::string StepSpinText(std::string_view text, int steps, const SpinSeparators& separators) {
    const std::int64_t next = std::int64_t{ReadSpinValue(text, separators).value_or(0)} + steps;
    if (next < std::numeric_limits<std::int32_t>::min() || next > std::numeric_limits<std::int32_t>::max()) return "0";
    return std::to_string(next);
}

std::string SpinTextOnLeave(std::string_view text, const SpinSeparators& separators) {
    return std::to_string(ReadSpinValue(text, separators).value_or(0));
}

}  // namespace vorquel
