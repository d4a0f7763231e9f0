#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorquel {

// Moments and durations in days; the fraction is the time of day.
using TDateTime = double;

inline constexpr double kMsPerDay = 86'400'000.0;

// The two patterns the read-out uses: "hh:nn:ss:zz" (time with hundredths) and
// "hh:nn:ss" (clock time). The value is rounded to the nearest millisecond (halves
// to even), whole days are dropped, a negative value prints its magnitude, and the
// hundredths are cut. Each colon of the pattern becomes the time separator.
std::string FormatDateTime(std::string_view pattern, TDateTime value, std::string_view timeSeparator = ":");

// Hundredths as HH:MM:SS.CC; hours are never cut, negative parts keep their sign.
std::string CentesimasATexto(std::int32_t hundredths);

// The read-out's text back to milliseconds: the two-character fields at 1-2, 4-5,
// 7-8 and 10-11, each read by StrToInt. Throws EConvertError on a field that fails.
std::int32_t TextoAMilisegundos(std::string text);

// Optional leading blanks, an optional sign, then decimal digits or a hexadecimal
// form ($, x, X, 0x, 0X). Throws EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

}  // namespace vorquel
