/*
 * Pins the conversions between times and text: day fractions to clock text, hundredths to read-out
 * text, read-out text back to milliseconds, and single fields to integers. The tables keep the odd
 * edges as firmly as the common values: wrapping at a day, signs inside fields, hexadecimal fields
 * and the exact error messages. CentesimasATexto and TextoAMilisegundos are also run one after the
 * other, since a text written by the first must be read by the second without loss below a hundred
 * hours.
 */
#include "core/datetime.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace vorquel {
namespace {

// Date values count in days, so one millisecond is 1/86,400,000 of a unit.
constexpr double kMs = 1.0 / 86'400'000.0;

double Ms(double ms) { return ms * kMs; }

struct FormatCase {
    const char* name;
    double value;
    const char* withHundredths;
    const char* clockTime;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatDateTimeTest : public testing::TestWithParam<FormatCase> {};

// Formats each value with and without hundredths, so the two patterns cannot come to differ in how
// they round or wrap.
TEST_P(FormatDateTimeTest, GivesBothShapes) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatDateTime("hh:nn:ss:zz", c.value), c.withHundredths);
    EXPECT_EQ(FormatDateTime("hh:nn:ss", c.value), c.clockTime);
}

// The value is first rounded to whole milliseconds and then cut to hundredths: 9.6 ms becomes 10
// ms and prints 01, while 187,059 ms prints 05 and not 06. Hours wrap at a day, so 25 hours print
// as 01. The sign is dropped, and so are whole days: 46,000 days plus 36,930,123 ms print as
// 10:15:30:12.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatDateTimeTest,
    testing::Values(FormatCase{"Zero", 0, "00:00:00:00", "00:00:00"},
                    FormatCase{"ThreeMinSevenHalf", Ms(187'500), "00:03:07:50", "00:03:07"},
                    FormatCase{"ThreeMinSevenOhFive", Ms(187'050), "00:03:07:05", "00:03:07"},
                    FormatCase{"HundredthsAreCut", Ms(187'059), "00:03:07:05", "00:03:07"},
                    FormatCase{"OneTwoThree", Ms(3'723'040), "01:02:03:04", "01:02:03"},
                    FormatCase{"TwentyFiveHoursWrap", 25.0 / 24, "01:00:00:00", "01:00:00"},
                    FormatCase{"HundredHoursWrap", 100.0 / 24, "04:00:00:00", "04:00:00"},
                    FormatCase{"NinePointFourMsRoundsDown", Ms(9.4), "00:00:00:00", "00:00:00"},
                    FormatCase{"NinePointSixMsRoundsUp", Ms(9.6), "00:00:00:01", "00:00:00"},
                    // A half millisecond rounds to 0 or 1 ms, both below the first hundredth:
                    // the printed text cannot tell how halves are rounded.
                    FormatCase{"HalfMsPrintsNoHundredth", Ms(0.5), "00:00:00:00", "00:00:00"},
                    FormatCase{"HairBelowWholeMsCountsIt", Ms(10) - 1e-15, "00:00:00:01", "00:00:00"},
                    FormatCase{"NegativePrintsMagnitude", Ms(-500), "00:00:00:50", "00:00:00"},
                    FormatCase{"JustBeforeMidnight", Ms(86'399'990), "23:59:59:99", "23:59:59"},
                    FormatCase{"DateIsDropped", 46'000 + Ms(36'930'123), "10:15:30:12", "10:15:30"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FormatDateTime, UsesTheTimeSeparator) {
    // The separator takes the place of each colon in the pattern, the one before the hundredths
    // included; an empty one leaves only digits.
    EXPECT_EQ(FormatDateTime("hh:nn:ss:zz", Ms(3'723'040), "."), "01.02.03.04");
    EXPECT_EQ(FormatDateTime("hh:nn:ss", Ms(3'723'040), ""), "010203");
}

TEST(FormatDateTime, NeverFailsOnOddValues) {
    EXPECT_EQ(FormatDateTime("hh:nn:ss:zz", std::numeric_limits<double>::quiet_NaN()), "00:00:00:00");
    EXPECT_EQ(FormatDateTime("hh:nn:ss:zz", std::numeric_limits<double>::infinity()), "00:00:00:00");
    // For a huge finite value only the shape is pinned: eight digits and three separators make 11
    // characters.
    EXPECT_EQ(FormatDateTime("hh:nn:ss:zz", 1e300).size(), 11u);
}

struct HundredthsCase {
    const char* name;
    std::int32_t hundredths;
    const char* text;
};
void PrintTo(const HundredthsCase& c, std::ostream* os) { *os << c.name; }

class CentesimasATextoTest : public testing::TestWithParam<HundredthsCase> {};

TEST_P(CentesimasATextoTest, Formats) { EXPECT_EQ(CentesimasATexto(GetParam().hundredths), GetParam().text); }

// Hours do not wrap here, so from 36,000,000 hundredths on the text has 12 characters. Negative
// values are split by division that cuts towards zero, and each field keeps its own sign: -150 is
// -1 second and -50 hundredths. The minus counts towards the two-character width, hence "-1" and
// not "-01".
INSTANTIATE_TEST_SUITE_P(
    Values, CentesimasATextoTest,
    testing::Values(HundredthsCase{"Zero", 0, "00:00:00.00"}, HundredthsCase{"SevenHalf", 18'750, "00:03:07.50"},
                    HundredthsCase{"SevenOhFive", 18'705, "00:03:07.05"},
                    HundredthsCase{"OneTwoThree", 372'304, "01:02:03.04"},
                    HundredthsCase{"NinetyMinutes", 540'000, "01:30:00.00"},
                    HundredthsCase{"TwentyFiveHours", 9'000'000, "25:00:00.00"},
                    HundredthsCase{"HundredHoursTwelveChars", 36'000'000, "100:00:00.00"},
                    HundredthsCase{"MinusOne", -1, "00:00:00.-1"},
                    HundredthsCase{"MinusOneFifty", -150, "00:00:-1.-50"},
                    HundredthsCase{"Int32Max", std::numeric_limits<std::int32_t>::max(), "5965:13:56.47"},
                    HundredthsCase{"Int32Min", std::numeric_limits<std::int32_t>::min(), "-5965:-13:-56.-48"}),
    [](const testing::TestParamInfo<HundredthsCase>& info) { return std::string(info.param.name); });

struct MillisecondsCase {
    const char* name;
    const char* text;
    std::int32_t ms;
};
void PrintTo(const MillisecondsCase& c, std::ostream* os) { *os << c.name; }

class TextoAMilisegundosTest : public testing::TestWithParam<MillisecondsCase> {};

TEST_P(TextoAMilisegundosTest, ReadsTheFourFields) { EXPECT_EQ(TextoAMilisegundos(GetParam().text), GetParam().ms); }

// Fields are taken by position, characters 1-2, 4-5, 7-8 and 10-11, whatever stands between or
// after them: "00x01y02z03" is 60,000 + 2,000 + 30 = 62,030 ms. Fields have no upper limit of
// their own, so 99 minutes are 5,940,000 ms, and signed fields are simply added: -1 s and -5
// hundredths give -1,050. Each field is read like a StrToInt text, so a leading blank or "$A" is
// accepted.
INSTANTIATE_TEST_SUITE_P(Values, TextoAMilisegundosTest,
                         testing::Values(MillisecondsCase{"ZeroWithHundredths", "00:00:00:00", 0},
                                         MillisecondsCase{"ZeroHundredthsText", "00:00:00.00", 0},
                                         MillisecondsCase{"FullStopReadBackAsBlank", "00:01:30 25", 90'250},
                                         MillisecondsCase{"ThreeMinSevenOhFive", "00:03:07.05", 187'050},
                                         MillisecondsCase{"OneTwoThree", "01:02:03:04", 3'723'040},
                                         MillisecondsCase{"TwentyFiveHours", "25:00:00.00", 90'000'000},
                                         MillisecondsCase{"NoRangeOnFields", "00:99:00.00", 5'940'000},
                                         MillisecondsCase{"NegativeHundredths", "00:00:00.-1", -10},
                                         MillisecondsCase{"NegativeSecondsKeptSigns", "00:00:-1.-5", -1'050},
                                         MillisecondsCase{"BlankAndDigit", " 1: 2: 3. 4", 3'723'040},
                                         MillisecondsCase{"HexField", "$A:00:00:00", 36'000'000},
                                         MillisecondsCase{"PositionsThreeSixNineIgnored", "00x01y02z03", 62'030},
                                         MillisecondsCase{"PastElevenIgnored", "00:00:01:00garbage", 1'000}),
                         [](const testing::TestParamInfo<MillisecondsCase>& info) {
                             return std::string(info.param.name);
                         });

struct FailureCase {
    const char* name;
    const char* text;
    const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TextoAMilisegundosFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(TextoAMilisegundosFailureTest, RaisesTheConversionError) {
    try {
        TextoAMilisegundos(GetParam().text);
        // Reached only when nothing was thrown; FAIL also leaves the test at once.
        FAIL() << "no error for " << GetParam().text;
    } catch (const EConvertError& error) {
        // Compares the characters; comparing the two pointers would say nothing about the text.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The message quotes the first field that fails. In "100:00:00.0" the third hours digit falls on
// the ignored position 3, so "10" is accepted and ":0" is the field refused. A clock time without
// hundredths fails on its fourth field, empty or two blanks. The last text is written as two
// literals so that the 0 after \xB1 is not read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Values, TextoAMilisegundosFailureTest,
    testing::Values(FailureCase{"ClockTimeEmptyFourthField", "12:34:56", "'' is not a valid integer value"},
                    FailureCase{"ClockTimeReadBackBlanks", "12:34:56   ", "'  ' is not a valid integer value"},
                    FailureCase{"HundredHoursShiftedFields", "100:00:00.0", "':0' is not a valid integer value"},
                    FailureCase{"NegativeHoursShiftFields", "-10:00:00.0", "':0' is not a valid integer value"},
                    FailureCase{"HoursFieldFirst", "ab:00:00:00", "'ab' is not a valid integer value"},
                    FailureCase{"OverlongDigitsAreNoDigits",
                                "\xC0\xB1"
                                "0:00:00:00",
                                "'\uFFFD\uFFFD' is not a valid integer value"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(TextoAMilisegundos, RoundTripsEveryHundredthsTextBelowHundredHours) {
    // The values sit on both sides of a full second, minute and hour, and go up to 35,999,999,
    // which is 99:59:59.99. One hundredth more gives three-digit hours, which shift the fields.
    // The factor 10 turns hundredths into milliseconds.
    for (std::int32_t c : {0, 1, 99, 100, 5'999, 6'000, 359'999, 360'000, 8'639'999, 35'999'999}) {
        EXPECT_EQ(TextoAMilisegundos(CentesimasATexto(c)), 10 * c) << c;
    }
}

struct StrToIntCase {
    const char* text;
    std::int32_t value;
};

TEST(StrToInt, AcceptsBlanksSignsAndHex) {
    // A hexadecimal prefix may be "$", "0x" or "X" and comes after the sign, so "-$10" is -16.
    // Both ends of the 32-bit range are accepted.
    const StrToIntCase cases[] = {{"0", 0},
                                  {"  42", 42},
                                  {"+7", 7},
                                  {"-0", 0},
                                  {"-5", -5},
                                  {"$ff", 255},
                                  {"0x1F", 31},
                                  {"X10", 16},
                                  {"-$10", -16},
                                  {"2147483647", 2'147'483'647},
                                  {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesWithTheFieldInTheMessage) {
    // Blanks are allowed before the number but not after it. Prefixes and signs need digits behind
    // them, and "$100000000" is refused because it needs 33 bits; it does not wrap to zero.
    for (const char* text : {"", "  ", "5 ", "1.5", "+", "-", "$", "0x", "12a", "2147483648", "-2147483649",
                             "99999999999999999999", "$100000000"}) {
        try {
            StrToInt(text);
            // Unlike FAIL, this lets the loop go on to the other texts.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            // The text is quoted whole, blanks included, so the message shows exactly what was
            // refused.
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace vorquel
