// The window's place on today's screens.
#include "core/screen_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vorquel {
namespace {

struct PlaceCase {
    // Ends the generated test's name, so it has to be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    WindowPlace place;
    int width, height;
    std::vector<ScreenRect> screens;
    WindowPlace expected;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Side by side: the second begins at x 1280 and ends at 3200.
const std::vector<ScreenRect> kTwoScreens = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, StandsWhollyOnAScreen) {
    const PlaceCase& p = GetParam();
    EXPECT_EQ(PlaceOnScreens(p.place, p.width, p.height, p.screens), p.expected);
}

// A window over an edge moves in just far enough: 3200 - 178 = 3022, and with the second screen
// gone 1280 - 178 = 1102. At x 1200 it has 80 columns on the first screen and 98 on the second, so
// it goes to 1280. One larger than its screen gets the top left corner, and with no screens the
// place is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTest,
    ::testing::Values(PlaceCase{"inside_stays", {100, 200}, 850, 189, kTwoScreens, {100, 200}},
                      PlaceCase{"on_the_second_screen_stays", {2000, 500}, 178, 34, kTwoScreens, {2000, 500}},
                      PlaceCase{"over_the_right_edge_comes_in", {3100, 500}, 178, 34, kTwoScreens, {3022, 500}},
                      PlaceCase{"across_two_goes_to_the_larger_part", {1200, 10}, 178, 34, kTwoScreens, {1280, 10}},
                      PlaceCase{
                          "screen_gone_goes_to_the_nearest", {2000, 500}, 178, 34, {{0, 0, 1280, 1024}}, {1102, 500}},
                      PlaceCase{"far_off_every_screen", {-1'000'000, 1'000'000}, 850, 189, kTwoScreens, {0, 835}},
                      PlaceCase{"larger_than_the_screen", {50, 50}, 2000, 2000, {{0, 0, 1280, 1024}}, {0, 0}},
                      PlaceCase{"no_screens_known", {-5000, 7}, 10, 10, {}, {-5000, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorquel
