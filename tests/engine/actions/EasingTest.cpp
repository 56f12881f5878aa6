/*
 * Tests the easing functions as plain mappings from progress to eased progress, without running
 * any action. A table of curves with two flags drives the general checks: exact end points for
 * each curve, range and rising order only where the flags promise them. Separate tests cover where
 * the back curves leave the range and how in and out curves relate.
 */
#include <gtest/gtest.h>

#include "engine/actions/Easing.h"

namespace tw {
namespace {

struct Curve {
    const char* name;
    float (*ease)(float);
    bool staysInRange;  // back curves overshoot
    bool monotonic;
};

// The back curves have both flags off, so the stepping test asserts nothing about them; their
// shape is checked in a test of its own.
const Curve kCurves[] = {
    {"linear", easing::linear, true, true},
    {"sineIn", easing::sineIn, true, true},
    {"sineOut", easing::sineOut, true, true},
    {"sineInOut", easing::sineInOut, true, true},
    {"backIn", easing::backIn, false, false},
    {"backOut", easing::backOut, false, false},
    {"backInOut", easing::backInOut, false, false},
    {"exponentialIn", easing::exponentialIn, true, true},
    {"exponentialOut", easing::exponentialOut, true, true},
    {"exponentialInOut", easing::exponentialInOut, true, true},
};

TEST(EasingTest, EveryCurveMeetsItsEndPointsExactly)
{
    for (const Curve& curve : kCurves) {
        EXPECT_EQ(curve.ease(0.0f), 0.0f) << curve.name;
        EXPECT_EQ(curve.ease(1.0f), 1.0f) << curve.name;
    }
}

TEST(EasingTest, BoundsAndMonotonicityWhereTheyHold)
{
    constexpr int kSteps = 1000;
    for (const Curve& curve : kCurves) {
        float previous = curve.ease(0.0f);
        for (int i = 1; i <= kSteps; ++i) {
            // Divides anew at each step instead of adding 0.001, so no error builds up and the
            // last t is exactly 1.
            float t = static_cast<float>(i) / kSteps;
            float value = curve.ease(t);
            if (curve.staysInRange) {
                ASSERT_GE(value, 0.0f) << curve.name << " at " << t;
                ASSERT_LE(value, 1.0f) << curve.name << " at " << t;
            }
            if (curve.monotonic) {
                // Equal neighbours pass, so flat stretches are allowed.
                ASSERT_GE(value, previous) << curve.name << " at " << t;
            }
            previous = value;
        }
    }
}

TEST(EasingTest, BackCurvesOvershootOnTheirSide)
{
    // The in curve dips below 0 near its start and the out curve rises above 1 near its end. The
    // combined curve has to do both.
    EXPECT_LT(easing::backIn(0.2f), 0.0f);
    EXPECT_GT(easing::backOut(0.8f), 1.0f);
    EXPECT_LT(easing::backInOut(0.1f), 0.0f);
    EXPECT_GT(easing::backInOut(0.9f), 1.0f);
}

TEST(EasingTest, InAndOutCurvesMirrorEachOther)
{
    struct Pair {
        const char* name;
        float (*in)(float);
        float (*out)(float);
    } pairs[] = {{"sine", easing::sineIn, easing::sineOut},
                 {"back", easing::backIn, easing::backOut},
                 {"exponential", easing::exponentialIn, easing::exponentialOut}};
    for (const Pair& pair : pairs) {
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
            // An out curve is its in curve turned half round: out(0.25) must match 1 - in(0.75).
            // The tolerance is there for float rounding.
            EXPECT_NEAR(pair.out(t), 1.0f - pair.in(1.0f - t), 1e-5f) << pair.name << " at " << t;
        }
    }
    EXPECT_NEAR(easing::sineInOut(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(easing::exponentialInOut(0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace tw
