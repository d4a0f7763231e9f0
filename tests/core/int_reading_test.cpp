/*
 * Pins ReadInt, which reads a whole text as an integer under given rules on range, sign, leading
 * blanks and hexadecimal prefixes. Each case pairs a text with its rules and states either the
 * value or the fault: not an integer, or an integer out of range. Three shared rule sets cover
 * strict digits, the full 64-bit range and the loosest reading.
 */
#include "core/int_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

using vorquel::IntFault;
using vorquel::IntRules;
using vorquel::ReadInt;
using Sign = IntRules::Sign;

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// kDigits takes bare digits only, kWide adds a minus and the full 64-bit range, and kLoose takes
// leading blanks, either sign and hexadecimal prefixes.
constexpr IntRules kDigits{0, 99};
constexpr IntRules kWide{kMin64, kMax64, false, Sign::kMinus, false};
constexpr IntRules kLoose{-1000, 1000, true, Sign::kEither, true};

struct ReadCase {
    const char* name;
    const char* text;
    IntRules rules;
    std::optional<std::int64_t> value;
    IntFault fault = IntFault::kNotInteger;  // where there is no value
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadIntTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadIntTest, ReadsUnderItsRules) {
    const ReadCase& c = GetParam();
    // The other fault until the reading writes one.
    IntFault fault = c.fault == IntFault::kNotInteger ? IntFault::kOutOfRange : IntFault::kNotInteger;
    EXPECT_EQ(ReadInt(c.text, c.rules, &fault), c.value);
    // The fault is compared only when there is no value; what it holds after a successful reading
    // is left open.
    if (!c.value) {
        EXPECT_EQ(fault, c.fault);
    }
}

// Being no integer outranks being out of range: a long row of digits ending in "x" is kNotInteger,
// so the reading must go on to the end even after the number has grown too large. The smallest
// 64-bit value needs care too, as its magnitude, 9223372036854775808, does not fit in a positive
// std::int64_t and cannot be built first and negated afterwards.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadIntTest,
    testing::Values(
        ReadCase{"Digits", "42", kDigits, 42}, ReadCase{"LeadingZeros", "007", kDigits, 7},
        ReadCase{"Empty", "", kDigits, std::nullopt}, ReadCase{"NoSignWhereNoneIsAllowed", "-1", kDigits, std::nullopt},
        ReadCase{"NoPlusWhereOnlyMinusIs", "+1", kWide, std::nullopt}, ReadCase{"MinusAlone", "-", kWide, std::nullopt},
        ReadCase{"MinusZero", "-0", IntRules{0, 9, false, Sign::kMinus}, 0},
        ReadCase{"NoBlanksWhereNoneAreAllowed", " 1", kDigits, std::nullopt},
        ReadCase{"BlanksBeforeTheSign", "  -12", kLoose, -12}, ReadCase{"PlusSign", "+12", kLoose, 12},
        ReadCase{"NoBlanksAfter", "12 ", kLoose, std::nullopt},
        ReadCase{"NoBlankBetweenSignAndDigits", "- 12", kLoose, std::nullopt}, ReadCase{"Dollar", "$3e8", kLoose, 1000},
        ReadCase{"ZeroX", "-0X3E8", kLoose, -1000}, ReadCase{"LowerX", "xA", kLoose, 10},
        ReadCase{"ZeroIsNoPrefix", "0", kLoose, 0}, ReadCase{"PrefixAlone", "0x", kLoose, std::nullopt},
        ReadCase{"NoHexWhereNoneIsAllowed", "$1", kWide, std::nullopt},
        ReadCase{"HexDigitsNeedThePrefix", "ff", kLoose, std::nullopt},
        ReadCase{"AboveTheTop", "100", kDigits, std::nullopt, IntFault::kOutOfRange},
        ReadCase{"BelowTheBottom", "-1001", kLoose, std::nullopt, IntFault::kOutOfRange},
        ReadCase{"BelowAPositiveBottom", "3", IntRules{5, 9}, std::nullopt, IntFault::kOutOfRange},
        ReadCase{"NotAnIntegerBeforeTooLarge", "99999999999999999999999x", kDigits, std::nullopt},
        ReadCase{"FarTooLarge", "99999999999999999999999", kDigits, std::nullopt, IntFault::kOutOfRange},
        ReadCase{"Largest64Bit", "9223372036854775807", kWide, kMax64},
        ReadCase{"Smallest64Bit", "-9223372036854775808", kWide, kMin64},
        ReadCase{"PastTheLargest64Bit", "9223372036854775808", kWide, std::nullopt, IntFault::kOutOfRange},
        ReadCase{"PastTheSmallest64Bit", "-9223372036854775809", kWide, std::nullopt, IntFault::kOutOfRange}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
