/*
 * Converts between times in days, hundredths, milliseconds and the read-out's text. Formatting
 * reduces a value to a millisecond of the day and cuts the fields from it by integer division.
 * Reading back takes fields at fixed character positions and passes each through StrToInt, so one
 * bad field throws and no total is returned.
 */
#include "datetime.h"

#include "errors.h"
#include "int_reading.h"
#include "utf8.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vorquel {

namespace {

constexpr std::int64_t kMsPerDayInt = 86'400'000;

// Milliseconds of the time of day that value shows: rounded at extended precision
// (halves to even, the default rounding mode), magnitude, whole days dropped.
std::int64_t TimeOfDayMs(TDateTime value) {
    // NaN and the infinities show as midnight; casting them to an integer would be undefined.
    if (!std::isfinite(value)) return 0;
    // For -1.5 days this gives 129,600,000, and the remainder below, 43,200,000, shows as
    // 12:00:00.
    const long double ms = std::fabs(std::nearbyint(static_cast<long double>(value) * kMsPerDayInt));
    return static_cast<std::int64_t>(std::fmod(ms, static_cast<long double>(kMsPerDayInt)));
}

// Holds for 0 to 99 only: 100 would push a ':' as its first character.
void AppendTwoDigits(std::string& out, std::int64_t n) {
    out.push_back(static_cast<char>('0' + n / 10));
    out.push_back(static_cast<char>('0' + n % 10));
}

constexpr IntRules kStrToIntRules{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                  true, IntRules::Sign::kEither, true};

}  // namespace

std::string FormatDateTime(std::string_view pattern, TDateTime value, std::string_view timeSeparator) {
    const std::int64_t t = TimeOfDayMs(value);
    const std::int64_t hours = t / 3'600'000;
    const std::int64_t minutes = (t / 60'000) % 60;
    const std::int64_t seconds = (t % 60'000) / 1'000;
    const std::int64_t hundredths = (t % 1'000) / 10;

    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("hh")) {
            AppendTwoDigits(out, hours);
        } else if (rest.starts_with("nn")) {
            AppendTwoDigits(out, minutes);
        } else if (rest.starts_with("ss")) {
            AppendTwoDigits(out, seconds);
        } else if (rest.starts_with("zz")) {
            AppendTwoDigits(out, hundredths);
        } else {
            if (pattern[i] == ':') {
                out += timeSeparator;
            } else {
                out.push_back(pattern[i]);
            }
            // Only one character was used, so the extra step below, which skips a pair's second
            // letter, must not run.
            continue;
        }
        ++i;
    }
    return out;
}

std::string CentesimasATexto(std::int32_t c) {
    // Truncating division: each remainder takes the sign of the dividend.
    const std::int32_t cs = c % 100;
    std::int32_t t = c / 100;
    const std::int32_t s = t % 60;
    t /= 60;
    const std::int32_t m = t % 60;
    const std::int32_t h = t / 60;
    char buffer[64];
    // Width 2 pads with a blank, which the loop turns into '0': 360,001 gives 01:00:00.01, while
    // -5 already fills its two places.
    std::snprintf(buffer, sizeof buffer, "%2d:%2d:%2d.%2d", h, m, s, cs);
    std::string text(buffer);
    for (char& ch : text)
        if (ch == ' ') ch = '0';
    return text;
}

std::int32_t StrToInt(std::string_view text) {
    const auto value = ReadInt(text, kStrToIntRules);
    if (!value) throw EConvertError(NotAnIntegerMessage(text));
    return static_cast<std::int32_t>(*value);
}

std::int32_t TextoAMilisegundos(std::string text) {
    const std::u32string chars = DecodeUtf8(text);
    const auto field = [&chars](std::size_t start) {
        // Past the end substr would throw std::out_of_range; an empty field makes StrToInt throw
        // EConvertError instead.
        return EncodeUtf8(start < chars.size() ? std::u32string_view(chars).substr(start, 2) : std::u32string_view());
    };
    // "01:02:03.04" gives 3,600,000 + 120,000 + 3,000 + 40 = 3,723,040. The separators between the
    // fields are not checked.
    const std::int64_t hours = StrToInt(field(0));
    const std::int64_t minutes = StrToInt(field(3));
    const std::int64_t seconds = StrToInt(field(6));
    const std::int64_t hundredths = StrToInt(field(9));
    // Two-character fields keep the sum far inside the 32-bit range.
    return static_cast<std::int32_t>(hours * 3'600'000 + minutes * 60'000 + seconds * 1'000 + hundredths * 10);
}

}  // namespace vorquel
