/*
 * Checks when ComesBackUnusual says that a kept record would bring the program back as something
 * other than its usual start. Each case takes a default RunRecord placed at kCentre, alters it
 * through its own function and asks with the usual place, if one is known. Another mode, the
 * compact view, staying on top or another place makes the record unusual, unless the user ended
 * the run.
 */
#include "core/usual_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace vorquel {
namespace {

constexpr WindowPlace kCentre{412, 300};

struct UsualCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(RunRecord&);
    // With no usual place known, a record that has a place counts as unusual, and one without a
    // place does not.
    std::optional<WindowPlace> usualPlace;
    bool unusual;
};
void PrintTo(const UsualCase& c, std::ostream* os) { *os << c.name; }

class UsualStartTest : public ::testing::TestWithParam<UsualCase> {};

TEST_P(UsualStartTest, SaysWhetherAStartWouldComeBackToAnythingElse) {
    RunRecord kept;
    // Set before the case's change runs, so that the change can move or clear the place.
    kept.place = kCentre;
    GetParam().change(kept);
    EXPECT_EQ(ComesBackUnusual(kept, GetParam().usualPlace), GetParam().unusual);
}

INSTANTIATE_TEST_SUITE_P(
    Records, UsualStartTest,
    ::testing::Values(UsualCase{"ClockCentred", [](RunRecord&) {}, kCentre, false},
                      UsualCase{"ClockNotYetPlaced", [](RunRecord& r) { r.place.reset(); }, kCentre, false},
                      UsualCase{"ClockNotYetPlacedNoUsualKnown", [](RunRecord& r) { r.place.reset(); }, std::nullopt,
                                false},
                      UsualCase{"StopwatchRunning",
                                [](RunRecord& r) {
                                    r.mode = mdCronometro;
                                    r.running = true;
                                },
                                kCentre, true},
                      UsualCase{"CountdownRunning",
                                [](RunRecord& r) {
                                    r.mode = mdContaAtras;
                                    r.running = true;
                                },
                                kCentre, true},
                      UsualCase{"StopwatchStopped", [](RunRecord& r) { r.mode = mdCronometro; }, kCentre, true},
                      UsualCase{"CountdownSetNotStarted", [](RunRecord& r) { r.mode = mdContaAtras; }, kCentre, true},
                      UsualCase{"Compact", [](RunRecord& r) { r.complete = false; }, kCentre, true},
                      UsualCase{"OnTop", [](RunRecord& r) { r.onTop = true; }, kCentre, true},
                      UsualCase{"MovedOnePixel",
                                [](RunRecord& r) {
                                    // One pixel off 412 is enough: places are compared exactly,
                                    // with no tolerance.
                                    r.place = WindowPlace{413, 300};
                                },
                                kCentre, true},
                      UsualCase{"PlacedWhereNoUsualIsKnown", [](RunRecord&) {}, std::nullopt, true},
                      UsualCase{"EndedByUserWhileRunning",
                                [](RunRecord& r) {
                                    r.mode = mdCronometro;
                                    r.running = true;
                                    // The same mode and running flag make StopwatchRunning
                                    // unusual; this flag alone turns the answer to false.
                                    r.endedByUser = true;
                                },
                                kCentre, false},
                      UsualCase{"EndedByUserElsewhere",
                                [](RunRecord& r) {
                                    r.place = WindowPlace{0, 0};
                                    // Outweighs the place too, which is far from kCentre here.
                                    r.endedByUser = true;
                                },
                                kCentre, false}),
    [](const ::testing::TestParamInfo<UsualCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vorquel
