#include "core/utf8.h"

#include <gtest/gtest.h>

namespace vorquel {
namespace {

TEST(Utf8, RoundTripsOneToFourByteCharacters) {
    const std::u32string chars = U"a:á\u00A0€😀";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(chars)), chars);
    EXPECT_EQ(DecodeUtf8("Conta Atrás").size(), 11u);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");  // cut short at the end
    EXPECT_EQ(DecodeUtf8("\xC3"
                         "a"),
              U"\uFFFDa");  // a continuation byte missing
    EXPECT_EQ(DecodeUtf8("\x80"
                         "1"),
              U"\uFFFD1");  // a stray continuation byte
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98"), U"\uFFFD\uFFFD\uFFFD");
}

// Ill-formed longer forms of a character, and forms of what is no character, never
// decode to it: an overlong "\xC0\xB1" must not pass for the digit 1.
TEST(Utf8, OverlongSurrogateAndOutOfRangeFormsBecomeReplacementCharacters) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"overlong digit", "\xC0\xB1", U"\uFFFD\uFFFD"},
        {"overlong colon", "\xE0\x80\xBA", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x80\x80\xB1", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"smallest two-byte", "\xC2\x80", U"\u0080"},
        {"last scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.chars) << c.name;
}

TEST(Utf8, EncodesWhatIsNoCharacterAsReplacement) {
    EXPECT_EQ(EncodeUtf8(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(char32_t{0x110000}), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(U"1\U0010FFFF"), "1\xF4\x8F\xBF\xBF");
}

}  // namespace
}  // namespace vorquel
