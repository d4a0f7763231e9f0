#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorquel {

// The one reading of an integer from text, under the rules of the text it comes
// from: the read-out's and the dialog's fields, the run's record, a command's
// length. Whole text or nothing: no blanks after the digits, nothing else left.
struct IntRules {
    enum class Sign { kNone, kMinus, kEither };

    std::int64_t min = 0;
    std::int64_t max = 0;
    bool leadingBlanks = false;  // spaces before the sign
    Sign sign = Sign::kNone;
    bool hexadecimal = false;  // the digits also in base 16 behind "$", "x", "X", "0x" or "0X"
};

// Why a text did not read: not an integer at all, or one outside [min, max].
// A text that is both is kNotInteger.
enum class IntFault { kNotInteger, kOutOfRange };

std::optional<std::int64_t> ReadInt(std::string_view text, const IntRules& rules, IntFault* fault = nullptr);

// The message of a text that is no integer, as StrToInt gives it.
std::string NotAnIntegerMessage(std::string_view text);

}  // namespace vorquel
