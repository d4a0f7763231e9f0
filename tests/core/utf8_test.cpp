#include "utf8.h"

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

}  // namespace
}  // namespace vorquel
