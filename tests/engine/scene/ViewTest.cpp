/*
 * Checks the arithmetic that maps a design area onto a window frame: scale, viewport, visible part
 * and point conversion both ways. Each test builds its own View, sets the frame size first and
 * then reads the derived values.
 */
#include <gtest/gtest.h>

#include "engine/scene/View.h"

namespace tw {
namespace {

// The smaller ratio serves both axes and the rest is split evenly: a frame 1500 wide gives min(2,
// 1) = 1 and bars of (1500 - 750) / 2 = 375.
TEST(ViewTest, ShowAllFitsTheDesignAreaInsideAnyFrame)
{
    struct Case {
        const char* name;
        Size frame;
        float scale;
        Rect viewport;
    } cases[] = {
        {"same shape", {750, 1334}, 1.0f, {0, 0, 750, 1334}},
        {"half size", {375, 667}, 0.5f, {0, 0, 375, 667}},
        {"wider frame: bars left and right", {1500, 1334}, 1.0f, {375, 0, 750, 1334}},
        {"taller frame: bars top and bottom", {750, 2000}, 1.0f, {0, 333, 750, 1334}},
    };
    for (const Case& c : cases) {
        View view;
        view.setFrameSize(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scale) << c.name;
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scale) << c.name;
        EXPECT_EQ(view.getViewport(), c.viewport) << c.name;
        EXPECT_EQ(view.getVisibleSize(), (Size{750, 1334})) << c.name;
        EXPECT_EQ(view.getVisibleOrigin(), Vec2::ZERO) << c.name;
    }
}

// Frame y runs down, so its bottom edge, 1334, is design 0. Points in the side bars are not
// clamped: frame x 0 gives -375.
TEST(ViewTest, FramePixelsConvertToDesignPointsWithYUp)
{
    View view;
    view.setFrameSize(1500, 1334);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    struct Case {
        Vec2 frame;
        Vec2 design;
    } cases[] = {{{375, 1334}, {0, 0}}, {{1125, 0}, {750, 1334}}, {{750, 667}, {375, 667}}, {{0, 0}, {-375, 1334}}};
    for (const Case& c : cases) {
        EXPECT_EQ(view.frameToDesign(c.frame), c.design);
        EXPECT_EQ(view.designToFrame(c.design), c.frame);
    }
}

// The larger ratio wins here: at scale 2 only 1334 / 2 = 667 of the height shows, starting at
// (1334 - 667) / 2 = 333.5.
TEST(ViewTest, NoBorderShowsPartOfTheDesignArea)
{
    View view;
    view.setFrameSize(1500, 1334);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::NO_BORDER);
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.0f);
    EXPECT_EQ(view.getVisibleSize(), (Size{750, 667}));
    EXPECT_EQ(view.getVisibleOrigin(), (Vec2{0, 333.5f}));
}

TEST(ViewTest, WithoutADesignResolutionTheFrameIsTheDesign)
{
    View view;
    view.setFrameSize(640, 960);
    EXPECT_EQ(view.getDesignResolutionSize(), (Size{640, 960}));
    view.setDesignResolutionSize(0, 100, ResolutionPolicy::SHOW_ALL);  // ignored
    EXPECT_EQ(view.getDesignResolutionSize(), (Size{640, 960}));
}

}  // namespace
}  // namespace tw
