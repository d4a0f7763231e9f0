/*
 * Pins down how the text of a spin field is cleaned while it is typed, read as a 32-bit value,
 * stepped and tidied on leaving. Text that cannot be read turns into zero, but a minus typed first
 * survives as "-0", so that a negative number can still be typed after it. Reading alone tells
 * refused text from a real zero. The separators passed in decide which marks are skipped and which
 * make the text unreadable.
 */
#include "core/spin_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vorquel {
namespace {

const SpinSeparators kDotThousands{".", ","};  // as in Galician
const SpinSeparators kDotDecimal{",", "."};    // as in English and C
// One mark in both roles: the decimal role wins, so "1.000" is refused and not read as 1000.
const SpinSeparators kSameSeparators{".", "."};

struct NormaliseCase {
    const char* name;
    std::string typed;
    // Counts the characters in front of the caret: for "007", 0 is before the first zero and 3 is
    // after the 7.
    int caret;
    SpinText expected;
};

void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

class NormaliseSpinTextTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseSpinTextTest, WritesThePlainDecimalValueAndKeepsTheCaret) {
    const NormaliseCase& c = GetParam();
    EXPECT_EQ(NormaliseSpinText(c.typed, c.caret, kDotDecimal), c.expected);
}

// The field applies the rule again to the text it has just written.
TEST_P(NormaliseSpinTextTest, IsItsOwnNormalForm) {
    // Text and caret both go back in, so a second pass may neither drop the sign of "-0" nor move
    // the caret.
    const SpinText once = NormaliseSpinText(GetParam().typed, GetParam().caret, kDotDecimal);
    EXPECT_EQ(NormaliseSpinText(once.text, once.caret, kDotDecimal), once);
}

// The caret moves left by what was dropped in front of it: "007" loses two zeros, so 3 becomes 1,
// and "1,000" loses its comma, so 5 becomes 4. Refused text becomes "0", or "-0" if its very first
// character is a minus, with the caret after it in these cases. A minus typed into an empty field
// gives "-0" with the caret at 1; a 5 typed there makes "-50" with the caret at 2, which stays.
// Behind a blank, " -0" loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, NormaliseSpinTextTest,
    testing::Values(
        NormaliseCase{"Empty", "", 0, {"0", 0}}, NormaliseCase{"LoneMinus", "-", 1, {"-0", 1}},
        NormaliseCase{"LonePlus", "+", 1, {"0", 1}}, NormaliseCase{"MinusZeroStays", "-0", 2, {"-0", 2}},
        NormaliseCase{"MinusZeros", "-000", 4, {"-0", 2}}, NormaliseCase{"PlusZero", "+0", 2, {"0", 1}},
        NormaliseCase{"BlankThenMinusZero", " -0", 3, {"0", 1}}, NormaliseCase{"LeadingZeros", "007", 3, {"7", 1}},
        NormaliseCase{"LeadingZerosCaretInFront", "007", 0, {"7", 0}}, NormaliseCase{"Plus", "+5", 2, {"5", 1}},
        NormaliseCase{"MisplacedSign", "1-2", 2, {"0", 1}}, NormaliseCase{"TrailingSign", "12+", 3, {"0", 1}},
        NormaliseCase{"MinusWithLeadingZero", "-05", 3, {"-5", 2}},
        NormaliseCase{"MinusThenGarbage", "-1-2", 4, {"-0", 2}}, NormaliseCase{"DigitAfterZero", "05", 2, {"5", 1}},
        NormaliseCase{"DigitInFrontOfZero", "50", 1, {"50", 1}},
        NormaliseCase{"MinusZeroThenDigit", "-50", 2, {"-50", 2}}, NormaliseCase{"Letters", "abc", 3, {"0", 1}},
        NormaliseCase{"LeadingBlank", " 12", 3, {"12", 2}},
        NormaliseCase{"LeadingBlankAndSign", "  -12", 5, {"-12", 3}},
        NormaliseCase{"TrailingBlank", "12 ", 3, {"0", 1}}, NormaliseCase{"BlankAfterSign", "- 1", 3, {"-0", 2}},
        NormaliseCase{"Top", "2147483647", 10, {"2147483647", 10}},
        NormaliseCase{"OnePastTop", "2147483648", 10, {"0", 1}}, NormaliseCase{"TenNines", "9999999999", 10, {"0", 1}},
        NormaliseCase{"Bottom", "-2147483648", 11, {"-2147483648", 11}},
        NormaliseCase{"OneBelowBottom", "-2147483649", 11, {"-0", 2}},
        NormaliseCase{"ManyZerosBeforeTop", "0000000002147483647", 19, {"2147483647", 10}},
        NormaliseCase{"ThousandsSeparatorIgnored", "1,000", 5, {"1000", 4}},
        NormaliseCase{"DecimalPointRefused", "1.000", 5, {"0", 1}}),
    [](const testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    std::string text;
    SpinSeparators separators;
    // Empty when the text is refused, which keeps that apart from a value of 0.
    std::optional<std::int32_t> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadSpinValueTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSpinValueTest, ReadsBySeparators) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadSpinValue(c.text, c.separators), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, ReadSpinValueTest,
    testing::Values(ReadCase{"DotIsThousands", "1.000", kDotThousands, 1000},
                    ReadCase{"DotIsDecimal", "1.000", kDotDecimal, std::nullopt},
                    ReadCase{"CommaIsDecimal", "1,5", kDotThousands, std::nullopt},
                    ReadCase{"SeparatorsAlike", "1.000", kSameSeparators, std::nullopt},
                    ReadCase{"NoThousands", "1000", SpinSeparators{"", "."}, 1000},
                    ReadCase{"MultiByteThousands", "1\u00a0000", SpinSeparators{"\u00a0", ","}, 1000},
                    ReadCase{"SeparatorAnywhere", "-.1.2", kDotThousands, -12},
                    ReadCase{"SeparatorAlone", ".", kDotThousands, std::nullopt},
                    ReadCase{"SeparatorsOverTheTop", "2.147.483.648", kDotThousands, std::nullopt}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    std::string text;
    int steps;
    std::string expected;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepSpinTextTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepSpinTextTest, StepsTheValue) {
    const StepCase& c = GetParam();
    EXPECT_EQ(StepSpinText(c.text, c.steps, kDotDecimal), c.expected);
}

// A step off either end neither wraps nor stops there: it gives the same zero as typed text out of
// range, "0" past the top and "-0" past the bottom. Otherwise "-0" counts as 0, so one up is "1",
// and "-1" one up is "0" without a sign.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepSpinTextTest,
    testing::Values(StepCase{"ZeroDown", "0", -1, "-1"}, StepCase{"MinusOneUp", "-1", 1, "0"},
                    StepCase{"MinusZeroUp", "-0", 1, "1"}, StepCase{"MinusZeroDown", "-0", -1, "-1"},
                    StepCase{"NoWrapAtSixty", "59", 1, "60"}, StepCase{"ThreeNotches", "10", 3, "13"},
                    StepCase{"TopUp", "2147483647", 1, "0"}, StepCase{"TopDown", "2147483647", -1, "2147483646"},
                    StepCase{"BottomUp", "-2147483648", 1, "-2147483647"},
                    StepCase{"BottomDown", "-2147483648", -1, "-0"}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(SpinTextOnLeaveTest, WritesTheValueBack) {
    // The sign kept for further typing has no use once the field is left.
    EXPECT_EQ(SpinTextOnLeave("-0", kDotDecimal), "0");
    EXPECT_EQ(SpinTextOnLeave("-12", kDotDecimal), "-12");
    EXPECT_EQ(SpinTextOnLeave("2147483647", kDotDecimal), "2147483647");
}

TEST(IsSpinCharacterTest, TakesDigitsAndSignsOnly) {
    // Cast to int so that a failure prints the code point.
    for (const char32_t c : std::u32string_view(U"0123456789+-")) EXPECT_TRUE(IsSpinCharacter(c)) << int(c);
    // Blanks, dots and commas are refused here although the normaliser copes with some of them in
    // a whole text. U+0660 is a digit in Unicode, but only the ASCII digits count.
    for (const char32_t c : std::u32string_view(U"a .,\t*/e\u00a0\u0660")) EXPECT_FALSE(IsSpinCharacter(c)) << int(c);
}

}  // namespace
}  // namespace vorquel
