/*
 * Reads an integer from a whole text in one pass: blanks, sign, base prefix, then digits. The
 * magnitude is gathered unsigned under a cap, and only then given its sign and checked against min
 * and max, so neither a long text nor the lowest 64-bit value overflows.
 */
#include "int_reading.h"

#include <algorithm>
#include <limits>

namespace vorquel {

namespace {

// The lowest 64-bit value has no positive counterpart, so 1 is added before negating and again
// after: -128 goes through 127 to 128.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
}

int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::nullopt_t Fails(IntFault* fault, IntFault why) {
    if (fault != nullptr) *fault = why;
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> ReadInt(std::string_view text, const IntRules& rules, IntFault* fault) {
    std::size_t i = 0;
    if (rules.leadingBlanks)
        while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && ((text[i] == '-' && rules.sign != IntRules::Sign::kNone) ||
                            (text[i] == '+' && rules.sign == IntRules::Sign::kEither)))
        negative = text[i++] == '-';

    int base = 10;
    if (rules.hexadecimal) {
        if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
            base = 16;
            ++i;
        } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
    }
    // Catches an empty text, blanks alone, a lone sign and a prefix with no digits.
    if (i == text.size()) return Fails(fault, IntFault::kNotInteger);

    // Counted no further than the rules' widest bound, so that no text overflows;
    // the rest is still looked at, since a text that is no integer says so first.
    const std::uint64_t bound = std::max(Magnitude(rules.min), Magnitude(rules.max));
    std::uint64_t magnitude = 0;
    bool beyond = false;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return Fails(fault, IntFault::kNotInteger);
        const auto d = static_cast<std::uint64_t>(digit);
        const auto b = static_cast<std::uint64_t>(base);
        // Tests magnitude * b + d > bound without computing it: with bound 2147483648 and d 9,
        // magnitude may be at most 214748363. The check of d comes first because bound - d would
        // wrap.
        beyond = beyond || d > bound || magnitude > (bound - d) / b;
        if (!beyond) magnitude = magnitude * b + d;
    }
    if (beyond || (!negative && magnitude > Magnitude(std::numeric_limits<std::int64_t>::max())))
        return Fails(fault, IntFault::kOutOfRange);
    // Negating magnitude - 1 and taking 1 more reaches the lowest value without overflow. Zero
    // goes the other way, since 0 - 1 would wrap; "-0" reads as 0.
    const std::int64_t value = negative && magnitude != 0 ? -static_cast<std::int64_t>(magnitude - 1) - 1
                                                          : static_cast<std::int64_t>(magnitude);
    // The cap is the wider of the two bounds, so for a 32-bit range +2147483648 gets this far and
    // is refused here.
    if (value < rules.min || value > rules.max) return Fails(fault, IntFault::kOutOfRange);
    return value;
}

// Appended piece by piece: GCC 12 takes the chained operator+ for an
// overlapping copy (-Wrestrict) when it inlines it.
std::string NotAnIntegerMessage(std::string_view text) {
    std::string message = "'";
    message.append(text).append("' is not a valid integer value");
    return message;
}

}  // namespace vorquel
