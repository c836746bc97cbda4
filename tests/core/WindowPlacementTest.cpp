#include <gtest/gtest.h>

#include "core/WindowPlacement.h"

using namespace varkelo;

namespace {

struct Placement {
    const char* name;
    ScreenRect host;
    int width;
    int height;
    ScreenPoint expected;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

}  // namespace

class Centring : public testing::TestWithParam<Placement> {};

TEST_P(Centring, PlacesTheWindowInTheMiddleOfItsHost)
{
    const Placement& p = GetParam();
    EXPECT_EQ(centredOn(p.host, p.width, p.height), p.expected);
}

// The help window (613 x 609 outer) over the main window (592 x 348 outer)
// is larger than its host, so it reaches out up and to the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, Centring,
    testing::Values(Placement{"EvenDifferences", {100, 200, 600, 400}, 200, 100, {300, 350}},
                    Placement{"OddDifferencesTruncateDown", {0, 0, 1025, 769}, 592, 348, {216, 210}},
                    Placement{"LargerWindowReachesOutOfItsHost", {300, 400, 592, 348}, 613, 609, {290, 270}},
                    // -21 / 2 must give -10 (toward zero), not -11 (floor).
                    Placement{"NegativeOddDifferenceTruncatesTowardZero", {300, 400, 592, 348}, 613, 369, {290, 390}},
                    Placement{"NegativeLeftRaisedToZero", {5, 400, 592, 348}, 613, 609, {0, 270}},
                    Placement{"NegativeTopRaisedToZero", {300, 100, 592, 348}, 613, 609, {290, 0}},
                    Placement{"BothRaisedToZero", {0, 0, 592, 348}, 613, 609, {0, 0}},
                    Placement{"HostPartlyOffScreen", {-400, -300, 592, 348}, 200, 100, {0, 0}},
                    Placement{"HostOffScreenButCentreOnScreen", {-100, -50, 592, 348}, 200, 100, {96, 74}}),
    [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });
