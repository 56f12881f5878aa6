/*
 * Checks how a design area is scaled and centred in an output of another shape, and how points and
 * rects convert between the two, with degenerate sizes at the end.
 */
#include "engine/backends/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace tw::sdl {
namespace {

TEST(Letterbox, ShowAllFitsTheWholeDesignAreaCentred)
{
    struct Case {
        const char* what;
        Size design;
        Size output;
        float scale;
        Rect viewport;
    };
    // The smaller axis scale wins. For the landscape window 900 / 750 is 1.2 and 667 / 1334 is
    // 0.5, so the area is 375 wide and starts at (900 - 375) / 2 = 262.5; half pixels are kept.
    const Case cases[] = {
        {"same shape", {750, 1334}, {375, 667}, 0.5f, {0, 0, 375, 667}},
        {"landscape window: bars left and right", {750, 1334}, {900, 667}, 0.5f, {262.5f, 0, 375, 667}},
        {"tall window: bars above and below", {750, 1334}, {375, 1000}, 0.5f, {0, 166.5f, 375, 667}},
        {"tablet design in a phone window", {1000, 1334}, {500, 1334}, 0.5f, {0, 333.5f, 500, 667}},
        {"larger than the design", {750, 1334}, {1500, 2668}, 2.0f, {0, 0, 1500, 2668}},
    };
    for (const Case& c : cases) {
        const Letterbox box = showAll(c.design, c.output);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(box.viewport.origin.x, c.viewport.origin.x) << c.what;
        EXPECT_FLOAT_EQ(box.viewport.origin.y, c.viewport.origin.y) << c.what;
        EXPECT_FLOAT_EQ(box.viewport.size.width, c.viewport.size.width) << c.what;
        EXPECT_FLOAT_EQ(box.viewport.size.height, c.viewport.size.height) << c.what;
    }
}

TEST(Letterbox, DesignOriginIsBottomLeftAndPixelsRoundTrip)
{
    const Letterbox box = showAll({750, 1334}, {900, 667});
    EXPECT_EQ(box.toPixels(Vec2{0, 0}), (Vec2{262.5f, 667.0f}));
    EXPECT_EQ(box.toPixels(Vec2{750, 1334}), (Vec2{637.5f, 0.0f}));
    // Points outside the area, such as (-20, 1400), must convert without being clamped.
    for (const Vec2 design : {Vec2{0, 0}, Vec2{375, 667}, Vec2{-20, 1400}, Vec2{749.5f, 0.25f}}) {
        EXPECT_TRUE(box.toDesign(box.toPixels(design)).fuzzyEquals(design, 1e-3f));
    }
    // A click on the left bar lands left of the design area.
    EXPECT_LT(box.toDesign(Vec2{100, 300}).x, 0.0f);

    const Rect pixels = box.toPixels(Rect{0, 0, 750, 1334});
    EXPECT_EQ(pixels, box.viewport);
}

TEST(Letterbox, DegenerateSizesGiveNoArea)
{
    for (const auto& [design, output] : {std::pair{Size{0, 1334}, Size{100, 100}}, std::pair{Size{750, 1334}, Size{0, 0}}}) {
        const Letterbox box = showAll(design, output);
        EXPECT_EQ(box.scale, 0.0f);
        // A scale of zero cannot be divided by, so the point has to come back as zero rather than
        // infinite.
        EXPECT_EQ(box.toDesign(Vec2{10, 10}), Vec2::ZERO);
    }
}

}  // namespace
}  // namespace tw::sdl
