/*
 * Checks which segments LedReadout lights for a text and which text it reads back afterwards. The
 * first table feeds one text to a fresh readout and gives the expected lights as a picture of
 * characters, which Shown turns into segment masks. The second table sets two texts in a row,
 * because the mask that SetText returns compares the new lights with those held before. Lights and
 * read-back text are expected separately, since a cell can keep a character without lighting
 * anything for it.
 */
#include "core/led_readout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>

namespace vorquel {
namespace {

const RegionalSettings kFullStop{":", ".", ","};
const RegionalSettings kGalician{":", ",", "."};
// The full stop stands first here but third in kGalician, so the cases below expect it to light
// the lower dot under Finnish settings and to stay dark under Galician ones.
const RegionalSettings kFinnish{".", ",", "\u00A0"};

// What a cell shows, written as the character whose pattern it lights: a digit,
// ':' both dots, '.' the lower dot, '-' the middle bar, ' ' nothing.
Segments Shown(char c) {
    static const std::map<char, Segments> table = {
        {'0', SegA | SegB | SegC | SegD | SegE | SegF},
        {'1', SegB | SegC},
        {'2', SegA | SegB | SegD | SegE | SegG},
        {'3', SegA | SegB | SegC | SegD | SegG},
        {'4', SegB | SegC | SegF | SegG},
        {'5', SegA | SegC | SegD | SegF | SegG},
        {'6', SegA | SegC | SegD | SegE | SegF | SegG},
        {'7', SegA | SegB | SegC},
        {'8', SegA | SegB | SegC | SegD | SegE | SegF | SegG},
        {'9', SegA | SegB | SegC | SegD | SegF | SegG},
        {':', SegCH | SegCL},
        {'.', SegCL},
        {'-', SegG},
        {' ', 0},
    };
    // A character outside the table makes at() throw std::out_of_range, so a typing slip in an
    // expected picture cannot pass as a dark cell.
    return table.at(c);
}

struct ReadoutCase {
    const char* name;
    RegionalSettings regional;
    std::string text;
    std::string shown;     // eleven cells
    // Counted in characters, not bytes, so this string may be longer than eleven bytes when a
    // separator is not ASCII.
    std::string readBack;  // UTF-8, eleven characters
};

// GoogleTest uses this to print the parameter, so a failing case shows its name instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ReadoutCase& c) { return out << c.name; }

class ReadoutTextTest : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutTextTest, LightsAndReadsBack) {
    const ReadoutCase& c = GetParam();
    LedReadout readout(c.regional);
    readout.SetText(c.text);
    EXPECT_EQ(readout.Text(), c.readBack);
    // Must stop the test on failure, because the loop below indexes the picture by cell number and
    // a shorter one would be read past its end.
    ASSERT_EQ(c.shown.size(), std::size_t{LedReadout::kCells});
    for (int n = 0; n < LedReadout::kCells; ++n)
        EXPECT_EQ(readout.Lit(n), Shown(c.shown[static_cast<std::size_t>(n)])) << "cell " << n + 1;
}

// Each character takes one cell and those after the eleventh are dropped. In "100:00:00.00" the
// third hour digit pushes the separators to cells 4, 7 and 10, which have no dots: they stay dark
// ("100 00 00 0") yet read back as "100:00:00.0". A character with no pattern under the current
// settings reads back as a blank, as the full stop does under Galician settings.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadoutTextTest,
    testing::Values(ReadoutCase{"TimeWithHundredths", kFullStop, "00:00:05:45", "00:00:05:45", "00:00:05:45"},
                    ReadoutCase{"StoredText", kFullStop, "00:00:00:00", "00:00:00:00", "00:00:00:00"},
                    ReadoutCase{"AllDigits", kFullStop, "12:34:56:78", "12:34:56:78", "12:34:56:78"},
                    ReadoutCase{"NinesAndZeros", kFullStop, "90:00:00:09", "90:00:00:09", "90:00:00:09"},
                    ReadoutCase{"ClockTimeLeavesLastCellsDark", kFullStop, "12:34:56", "12:34:56   ", "12:34:56   "},
                    ReadoutCase{"HundredthsTextFullStop", kFullStop, "00:01:30.25", "00:01:30.25", "00:01:30.25"},
                    ReadoutCase{"HundredthsTextGalician", kGalician, "00:01:30.25", "00:01:30 25", "00:01:30 25"},
                    ReadoutCase{"HundredthsTextFinnish", kFinnish, "00:01:30.25", "00:01:30.25", "00:01:30.25"},
                    ReadoutCase{"DecimalCommaGalician", kGalician, "00:01:30,25", "00:01:30.25", "00:01:30,25"},
                    ReadoutCase{"DecimalCommaFinnish", kFinnish, "00:01:30,25", "00:01:30.25", "00:01:30,25"},
                    ReadoutCase{"CommaUnmappedUnderFullStop", kFullStop, "00:01:30,25", "00:01:30 25", "00:01:30 25"},
                    ReadoutCase{"FinnishThousandsSeparatorDark", kFinnish, "00:01:30\u00A025", "00:01:30 25",
                                "00:01:30 25"},
                    // The decimal separator is never merged into the previous digit's cell.
                    ReadoutCase{"DecimalSeparatorTakesItsOwnCell", kGalician, "8,8", "8 8        ", "8,8        "},
                    // A negative countdown total must read back with its sign.
                    ReadoutCase{"NegativeHundredths", kFullStop, "00:00:00.-1", "00:00:00.-1", "00:00:00.-1"},
                    ReadoutCase{"EmptyText", kFullStop, "", "           ", "           "},
                    ReadoutCase{"ThirteenDigits", kFullStop, "1234567890123", "12345678901", "12345678901"},
                    ReadoutCase{"HundredHours", kFullStop, "100:00:00.00", "100 00 00 0", "100:00:00.0"},
                    ReadoutCase{"HundredHoursGalician", kGalician, "100:00:00.00", "100 00 00 0", "100:00:00 0"},
                    ReadoutCase{"ColonInDotlessCell", kFullStop, "000:", "000        ", "000:       "},
                    ReadoutCase{"UnmappedCharactersUseUpTheirCells", kFullStop, "ab:cd", "  :        ", "  :        "},
                    ReadoutCase{"MultibyteCharacterIsOneCell", kFullStop, "\u00E91", " 1         ", " 1         "}),
    [](const testing::TestParamInfo<ReadoutCase>& info) { return std::string(info.param.name); });

// Which cells SetText reports as changed, going from one text to the next.
struct ChangeCase {
    const char* name;
    std::string before;
    std::string after;
    // Bit n - 1 stands for cell n.
    LedReadout::CellMask changed;
    std::string readBack;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.name; }

class ReadoutChangeTest : public testing::TestWithParam<ChangeCase> {};

// Takes cell numbers counted from one, as in the failure messages: Cells({1, 11}) sets bits 0 and
// 10, which is 0x401.
constexpr LedReadout::CellMask Cells(std::initializer_list<int> cells) {
    LedReadout::CellMask mask = 0;
    for (int n : cells) mask |= static_cast<LedReadout::CellMask>(1u << (n - 1));
    return mask;
}

TEST_P(ReadoutChangeTest, ReportsCellsWhoseLitSegmentsChanged) {
    const ChangeCase& c = GetParam();
    LedReadout readout(kFullStop);
    readout.SetText(c.before);
    // The mask follows lit segments, not characters. Going from "000:" to "000 " returns 0, since
    // cell 4 is dark both times, although the read-back text does change.
    EXPECT_EQ(readout.SetText(c.after), c.changed);
    EXPECT_EQ(readout.Text(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReadoutChangeTest,
    testing::Values(
        ChangeCase{"FromBlankEveryLitCell", "", "00:00:05:45", Cells({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
                   "00:00:05:45"},
        ChangeCase{"LastDigit", "00:00:05:45", "00:00:05:46", Cells({11}), "00:00:05:46"},
        ChangeCase{"SameText", "00:00:05:45", "00:00:05:45", 0, "00:00:05:45"},
        // The clock text differs from what reads back but lights the same.
        ChangeCase{"ClockTextAgain", "12:34:56", "12:34:56", 0, "12:34:56   "},
        ChangeCase{"DigitsOnlyColonsStay", "88:88:88:88", "00:00:00:00", Cells({1, 2, 4, 5, 7, 8, 10, 11}),
                   "00:00:00:00"},
        ChangeCase{"ToClockTime", "12:34:56:78", "12:34:56", Cells({9, 10, 11}), "12:34:56   "},
        ChangeCase{"HourRollOver", "09:59:59:99", "10:00:00:00", Cells({1, 2, 4, 5, 7, 8, 10, 11}), "10:00:00:00"},
        ChangeCase{"DarkToDarkReadsBackAnew", "000:", "000 ", 0, "000        "},
        ChangeCase{"SevenToOneDropsTheTopBar", "7", "1", Cells({1}), "1          "},
        ChangeCase{"ToEmpty", "00:00:05:45", "", Cells({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "           "}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(LedReadoutTest, StartsDarkWithElevenBlanks) {
    const LedReadout readout;
    EXPECT_EQ(readout.Text(), std::string(11, ' '));
    for (int n = 0; n < LedReadout::kCells; ++n) EXPECT_EQ(readout.Lit(n), 0) << "cell " << n + 1;
}

// Counted from zero these are 2, 5 and 8, the places of the separators in "00:00:00:00".
TEST(LedReadoutTest, OnlyCellsThreeSixAndNineHaveDots) {
    for (int n = 0; n < LedReadout::kCells; ++n) EXPECT_EQ(LedReadout::HasColon(n), n == 2 || n == 5 || n == 8);
}

// Reading back must be stable: "100:00:00.00" becomes "100:00:00 0" under these settings, and
// setting that shorter text again may change neither a light nor a character.
TEST(LedReadoutTest, SettingTheReadBackTextKeepsEverything) {
    LedReadout readout(kGalician);
    readout.SetText("100:00:00.00");
    const std::string readBack = readout.Text();
    EXPECT_EQ(readout.SetText(readBack), 0);
    EXPECT_EQ(readout.Text(), readBack);
}

}  // namespace
}  // namespace vorquel
