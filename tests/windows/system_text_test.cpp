#include "system_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Converted {
    std::wstring wide;
    std::string utf8;
};

class Utf8Of : public ::testing::TestWithParam<Converted> {};

TEST_P(Utf8Of, IsTheSameText) { EXPECT_EQ(Utf8(GetParam().wide), GetParam().utf8); }

// A pipe's name holds the user's SID; a system message holds whatever the
// user's language writes, beyond the Basic Multilingual Plane included.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Of,
                         ::testing::Values(Converted{L"", ""}, Converted{L"S-1-5-21", "S-1-5-21"},
                                           Converted{L"Cron\u00f3metro", "Cron\xc3\xb3metro"},
                                           Converted{L"Conta atr\u00e1s", "Conta atr\xc3\xa1s"},
                                           Converted{L"\U0001F570", "\xf0\x9f\x95\xb0"}));

// One line with no stop at its end: it is followed by more of the sentence.
TEST(SystemMessage, IsOneLineWithNoStop) {
    const std::string message = SystemMessage(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
    EXPECT_NE(message.back(), '.') << message;
    EXPECT_NE(message.back(), ' ') << message;
}

// In Qt's words, as the program's other errors on Windows.
TEST(SystemMessage, NamesACodeTheSystemHasNoTextFor) {
    EXPECT_EQ(SystemMessage(0x2000'0001), "Unknown error 0x20000001");
}

}  // namespace
