/*
 * Checks rectangles, affine transforms and colour conversion against values that can be worked out
 * by hand. Results of rotations are compared within a tolerance; the rest must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color4F.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"

namespace tw {
namespace {

TEST(RectTest, ContainsPointIncludesTheEdges)
{
    // Position, then size, so the far corner is (40, 60), and it still counts as inside.
    const Rect rect{10, 20, 30, 40};
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{40, 60}, true},  {{25, 40}, true},   {{9.9f, 30}, false},
        {{41, 30}, false}, {{20, 19}, false}, {{20, 60.1f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(RectTest, IntersectsAndUnion)
{
    const Rect rect{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool intersects;
    } cases[] = {
        {{5, 5, 10, 10}, true}, {{10, 10, 5, 5}, true}, {{11, 0, 5, 5}, false}, {{-5, -5, 2, 2}, false},
        {{2, 2, 1, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.intersectsRect(c.other), c.intersects);
        // The answer must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.intersectsRect(rect), c.intersects);
    }
    // The union spans x from 0 to 25 and y from -5 to 10, hence the size 25 x 15.
    EXPECT_EQ(rect.unionWithRect({20, -5, 5, 5}), (Rect{0, -5, 25, 15}));
}

TEST(AffineTransformTest, ThenAppliesTheOuterTransformLast)
{
    AffineTransform scale = AffineTransform::scaling(2, 3);
    AffineTransform move = AffineTransform::translation(10, 20);
    // Scaling first takes (1, 1) to (2, 3) and then to (12, 23). Moving first gives (11, 21), and
    // the scale then enlarges the offset too, to (22, 63).
    EXPECT_EQ(scale.then(move).apply(Vec2{1, 1}), (Vec2{12, 23}));
    EXPECT_EQ(move.then(scale).apply(Vec2{1, 1}), (Vec2{22, 63}));
}

TEST(AffineTransformTest, InverseUndoesTheTransform)
{
    // Uneven scaling after a rotation gives a matrix that isn't a plain rotation, so merely
    // transposing it wouldn't undo it.
    AffineTransform t = AffineTransform::rotation(0.7f).then(AffineTransform::scaling(2, 0.5f)).then(
        AffineTransform::translation(-30, 12));
    for (Vec2 p : {Vec2{0, 0}, Vec2{5, -7}, Vec2{100, 33}}) {
        Vec2 back = t.inverse().apply(t.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // A collapsed transform has no inverse: the identity keeps results finite.
    EXPECT_EQ(AffineTransform::scaling(0, 1).inverse(), AffineTransform::IDENTITY);
}

TEST(AffineTransformTest, RectBoundsOfARotatedRect)
{
    // A quarter turn takes (x, y) to (-y, x): corner (10, 0) goes to (0, 10) and (0, 20) to (-20,
    // 0), so width and height swap.
    Rect bounds = AffineTransform::rotation(kPi / 2).apply(Rect{0, 0, 10, 20});
    EXPECT_NEAR(bounds.getMinX(), -20, 1e-4f);
    EXPECT_NEAR(bounds.getMaxX(), 0, 1e-4f);
    EXPECT_NEAR(bounds.getMinY(), 0, 1e-4f);
    EXPECT_NEAR(bounds.getMaxY(), 10, 1e-4f);
}

TEST(ColorTest, FloatColoursRoundAndClampToBytes)
{
    // 0.5 * 255 = 127.5 rounds up to 128; 1.2 and -0.1 are clamped to 255 and 0.
    EXPECT_EQ((Color4F{0.5f, 1.2f, -0.1f, 1.0f}.toColor4B()), (Color4B{128, 255, 0, 255}));
    // Bytes must survive the trip through floats unchanged.
    EXPECT_EQ(Color4F(Color4B{10, 20, 30, 40}).toColor4B(), (Color4B{10, 20, 30, 40}));
    EXPECT_EQ((Color4B{Color3B::RED, 7}), (Color4B{255, 0, 0, 7}));
}

}  // namespace
}  // namespace tw
