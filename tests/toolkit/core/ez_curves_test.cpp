/*
 * Checks EZ's easing functions as plain float-to-float functions, without an engine. A table gives
 * each curve one probe point with its expected value, and a parameterised test runs once per row;
 * two further tests cover the overshoot of the back curves and input outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "toolkit/core/ez.h"

namespace {

using KestrelTools::Core::EZ;

struct Curve {
    const char* name;
    float (*fn)(float);
    float at;
    float expected;
    friend void PrintTo(const Curve& c, std::ostream* os) { *os << c.name; }
};

// Probes where the blends differ from the usual piecewise curves, and the back overshoots.
const Curve kCurves[] = {
    {"QuadIn", EZ::QuadIn, 0.5f, 0.25f},
    {"QuadOut", EZ::QuadOut, 0.5f, 0.75f},
    {"QuadInOut", EZ::QuadInOut, 0.25f, 0.15625f},
    {"QuadOutIn", EZ::QuadOutIn, 0.25f, 0.34375f},
    {"CubicIn", EZ::CubicIn, 0.5f, 0.125f},
    {"CubicOut", EZ::CubicOut, 0.5f, 0.875f},
    {"CubicInOut", EZ::CubicInOut, 0.25f, 0.15625f},
    {"CubicOutIn", EZ::CubicOutIn, 0.25f, 0.4375f},
    {"BackIn", EZ::BackIn, 0.5f, -0.0876975f},
    {"BackOut", EZ::BackOut, 0.5f, 1.0876975f},
};

class CurveTest : public ::testing::TestWithParam<Curve> {};

TEST_P(CurveTest, HitsItsProbeAndEndsExactly) {
    const Curve& c = GetParam();
    EXPECT_NEAR(c.fn(c.at), c.expected, 1e-6f);
    // Exact, unlike the probe: a curve that ended a rounding error short of 1 would leave an
    // animated value just off its target.
    EXPECT_EQ(c.fn(0.0f), 0.0f);
    EXPECT_EQ(c.fn(1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EZ, CurveTest, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<Curve>& info) { return std::string(info.param.name); });

TEST(EZCurves, BackCurvesDipAndOvershootByAboutATenth) {
    EXPECT_NEAR(EZ::BackIn(0.42f), -0.1f, 0.01f);
    EXPECT_NEAR(EZ::BackOut(0.58f), 1.1f, 0.01f);
}

TEST(EZCurves, AreNotClamped) {
    EXPECT_FLOAT_EQ(EZ::QuadIn(2.0f), 4.0f);
    // With 1 - (1 - t)^2, t = -1 gives 1 - 4 = -3; a clamped input would give 0.
    EXPECT_FLOAT_EQ(EZ::QuadOut(-1.0f), -3.0f);
}

}  // namespace
