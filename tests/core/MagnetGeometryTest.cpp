#include <gtest/gtest.h>

#include "core/MagnetGeometry.h"

using namespace varkelo;

namespace {

struct SnapCase {
    const char* name;
    ScreenRect proposed;
    ScreenPoint expected;
};

void PrintTo(const SnapCase& c, std::ostream* out) { *out << c.name; }

struct GlueCase {
    const char* name;
    ScreenRect other;
    bool glued;
};

void PrintTo(const GlueCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

// A work area of 1000 x 700 below a 40-pixel panel; the window is 300 x 200.
class ScreenMagnet : public testing::TestWithParam<SnapCase> {
protected:
    const ScreenRect workArea{0, 40, 1000, 700};
};

TEST_P(ScreenMagnet, PullsEdgesWithinReachOntoTheWorkArea)
{
    EXPECT_EQ(snapToWorkArea(GetParam().proposed, workArea, 20), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenMagnet,
    testing::Values(SnapCase{"far from every edge stays", {300, 300, 300, 200}, {300, 300}},
                    SnapCase{"left edge 20 inside is pulled", {20, 300, 300, 200}, {0, 300}},
                    SnapCase{"left edge 21 inside stays", {21, 300, 300, 200}, {21, 300}},
                    SnapCase{"left edge pushed 20 past is held", {-20, 300, 300, 200}, {0, 300}},
                    SnapCase{"left edge pushed 21 past is released", {-21, 300, 300, 200}, {-21, 300}},
                    SnapCase{"top edge near the panel is pulled below it", {300, 55, 300, 200}, {300, 40}},
                    SnapCase{"top edge under the panel is held at the work area", {300, 25, 300, 200}, {300, 40}},
                    SnapCase{"right edge near is pulled", {690, 300, 300, 200}, {700, 300}},
                    SnapCase{"right edge pushed past is held", {715, 300, 300, 200}, {700, 300}},
                    SnapCase{"right edge pushed far past is released", {721, 300, 300, 200}, {721, 300}},
                    SnapCase{"bottom edge near is pulled", {300, 535, 300, 200}, {300, 540}},
                    SnapCase{"corner pulls both axes", {-5, 530, 300, 200}, {0, 540}},
                    SnapCase{"exactly on the edge stays", {0, 40, 300, 200}, {0, 40}},
                    SnapCase{"left wins when both sides are in reach", {5, 300, 990, 200}, {0, 300}},
                    SnapCase{"top wins when both ends are in reach", {300, 48, 300, 690}, {300, 40}}));

// The main window spans x 100..400 and y 100..300.
class FormGlue : public testing::TestWithParam<GlueCase> {
protected:
    const ScreenRect main{100, 100, 300, 200};
};

TEST_P(FormGlue, WindowsOnAnEdgeLineAreGlued) { EXPECT_EQ(liesEdgeToEdge(main, GetParam().other), GetParam().glued); }

INSTANTIATE_TEST_SUITE_P(Cases, FormGlue,
                         testing::Values(GlueCase{"left edge on the right line", {400, 120, 200, 100}, true},
                                         GlueCase{"top edge on the bottom line", {150, 300, 100, 80}, true},
                                         GlueCase{"right edge on the left line", {0, 120, 100, 100}, true},
                                         GlueCase{"bottom edge on the top line", {150, 20, 100, 80}, true},
                                         // Only the one coordinate counts, not whether the edges overlap.
                                         GlueCase{"on the right line far below", {400, 900, 50, 50}, true},
                                         GlueCase{"one pixel gap", {401, 120, 200, 100}, false},
                                         GlueCase{"one pixel overlap", {399, 120, 200, 100}, false},
                                         GlueCase{"left edges aligned only", {100, 400, 200, 100}, false},
                                         GlueCase{"same rectangle", {100, 100, 300, 200}, false}));
