#pragma once

// A second, independent reading of the integer forms the read-out's fields and
// the countdown fields accept, written from their description rather than from
// the parser, so that the fuzz targets can hold the parser to it.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorquel::fuzz {

// Leading blanks, one optional sign, then decimal digits, or hexadecimal digits
// behind "$", "x", "X", "0x" or "0X"; the value must fit a signed 32-bit integer.
inline std::optional<std::int32_t> ReferenceStrToInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(start);
    const bool negative = body.front() == '-';
    if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);

    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (body.starts_with(prefix)) {
            base = 16;
            body.remove_prefix(prefix.size());
            break;
        }
    }
    if (body.empty()) return std::nullopt;
    const std::string_view allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (body.find_first_not_of(allowed) != std::string_view::npos) return std::nullopt;

    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude, base);
    if (error != std::errc{} || end != body.data() + body.size()) return std::nullopt;
    const std::uint64_t limit = negative ? 2'147'483'648u : 2'147'483'647u;
    if (magnitude > limit) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

inline std::string NotAnIntegerMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

// What an exception's what() can carry of a message: it ends at the first NUL.
inline std::string AsCString(const std::string& message) { return message.substr(0, message.find('\0')); }

}  // namespace vorquel::fuzz
