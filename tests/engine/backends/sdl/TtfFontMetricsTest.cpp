/*
 * Measures short strings with a default face and checks relations between the sizes instead of
 * exact figures, so the tests don't depend on one font's numbers.
 */
#include "engine/backends/sdl/TtfFontMetrics.h"

#include <gtest/gtest.h>

namespace tw::sdl {
namespace {

const std::string kFace = FontCache::kDefaultFaces[0];

TEST(TtfFontMetrics, MeasuresWithTheRealFace)
{
    TtfFontMetrics metrics;
    const Size one = metrics.measure("Hello", kFace, 32.0f);
    const Size narrow = metrics.measure("iiiii", kFace, 32.0f);
    const Size twoLines = metrics.measure("Hello\nHello", kFace, 32.0f);
    const Size doubled = metrics.measure("Hello", kFace, 64.0f);

    EXPECT_GT(one.width, 0.0f);
    // A proportional face, unlike the headless approximation.
    EXPECT_LT(narrow.width, one.width * 0.7f);
    // The width is that of the widest line, so repeating a line adds height only.
    EXPECT_FLOAT_EQ(twoLines.width, one.width);
    EXPECT_NEAR(twoLines.height, one.height * 2.0f, 1.0f);
    EXPECT_NEAR(doubled.width, one.width * 2.0f, one.width * 0.1f);
}

TEST(TtfFontMetrics, AnUnknownFontFallsBackToADefaultFace)
{
    TtfFontMetrics metrics;
    const Size fallback = metrics.measure("Hello", "no-such-font.ttf", 32.0f);
    // Equality with the first default face shows which face stands in for the unknown name.
    EXPECT_EQ(fallback, metrics.measure("Hello", kFace, 32.0f));
    EXPECT_EQ(metrics.measure("", kFace, 32.0f).width, 0.0f);
}

}  // namespace
}  // namespace tw::sdl
