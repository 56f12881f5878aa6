/*
 * Checks drawMappedQuad, which maps a box of an image onto a four-cornered shape in a target
 * plane. Each test draws into a plane surrounded by guard pixels, mostly from an image whose
 * texels encode their own position, and then inspects the target's pixels. The helpers build
 * upright quads and turn them about their centre, so a case is a few numbers. Together the tests
 * cover clipping, bad geometry, drawing in bands, orientation, edge coverage and blending.
 */
#include "engine/backends/sdl/TextureMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tw::sdl {
namespace {

// Paper has 0x10 in its red byte while the framed image's texels have 0 there, so an opaque,
// untinted texel can't be mistaken for an untouched pixel.
constexpr std::uint32_t kPaper = 0xFF102030u;
constexpr std::uint32_t kGuard = 0xDEADBEEFu;
// Read as a texel this would be x = 255, which the 8 x 8 image doesn't have, so finding it in the
// target proves a read from the frame.
constexpr std::uint32_t kPoison = 0xFF00FF00u;
constexpr int kMargin = 4;

// A plane inside a larger buffer whose frame must never be written.
struct GuardedTarget {
    int width, height;
    std::vector<std::uint32_t> buffer;

    // The whole buffer starts as guard and only the inner plane is repainted as paper. A 16 x 16
    // target takes 24 x 24 words.
    GuardedTarget(int w, int h)
        : width(w), height(h), buffer(static_cast<std::size_t>((w + 2 * kMargin) * (h + 2 * kMargin)), kGuard)
    {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                at(x, y) = kPaper;
            }
        }
    }
    // Takes plane coordinates and also accepts the margin, from -kMargin up to width or height +
    // kMargin - 1. In a 16 x 16 target, (0, 0) is word 4 * 24 + 4 = 100.
    std::uint32_t& at(int x, int y)
    {
        return buffer[static_cast<std::size_t>((y + kMargin) * pitch() + x + kMargin)];
    }
    int pitch() const { return width + 2 * kMargin; }
    // The pointer starts at the inner plane and the pitch spans the margins too, so a write one
    // pixel past a row's end hits guard instead of the next row. The plane points into this
    // object's buffer and must not outlive it.
    TargetPlane plane() { return {&at(0, 0), width, height, pitch()}; }
    bool frameIntact()
    {
        for (int y = -kMargin; y < height + kMargin; ++y) {
            for (int x = -kMargin; x < width + kMargin; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < width && y < height;
                if (!inside && at(x, y) != kGuard) {
                    return false;
                }
            }
        }
        return true;
    }
    // Looks at the inner plane only; the margin is left to frameIntact.
    int count(std::uint32_t color)
    {
        int found = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                found += at(x, y) == color ? 1 : 0;
            }
        }
        return found;
    }
};

// An 8 x 8 image whose texel (x, y) holds opaque 0xFF00xxyy, framed by poison the quads must not read.
struct FramedImage {
    static constexpr int kSide = 8;
    static constexpr int kPitch = kSide + 2;
    std::vector<std::uint32_t> buffer = std::vector<std::uint32_t>(kPitch * kPitch, kPoison);

    // The buffer's initialiser has already filled everything with poison; this overwrites the
    // inner 8 x 8, leaving a one-texel border. Texel (0, 0) sits at index 11, and texel (3, 5)
    // holds 0xFF000305.
    FramedImage()
    {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                buffer[static_cast<std::size_t>((y + 1) * kPitch + x + 1)] = texel(x, y);
            }
        }
    }
    static std::uint32_t texel(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y); }
    // The plane is the whole frame; the source box keeps the quad inside the real texels.
    ImagePlane plane() const { return {buffer.data(), kPitch, kPitch, kPitch}; }
    // Left, top, right, bottom, with the last two exclusive: 1 to 9 covers the eight real texels.
    static PixelBox source() { return {1, 1, 1 + kSide, 1 + kSide}; }
};

// Corners bottom-left, bottom-right, top-right, top-left of an upright box (y down), showing the
// whole source.
MappedQuad uprightQuad(float left, float top, float right, float bottom)
{
    MappedQuad quad;
    // Texel coordinates name texel edges, not centres, so the real image runs from 1 to 9 inside
    // its border.
    const float s = 1.0f;
    const float e = 1.0f + FramedImage::kSide;
    quad.corners[0] = {left, bottom};
    quad.corners[1] = {right, bottom};
    quad.corners[2] = {right, top};
    quad.corners[3] = {left, top};
    // Each entry belongs to the corner with the same index. The bottom corners take the larger v,
    // e, because y grows downwards in both the image and the target.
    quad.texels[0] = {s, e};
    quad.texels[1] = {e, e};
    quad.texels[2] = {e, s};
    quad.texels[3] = {s, s};
    quad.source = FramedImage::source();
    quad.tint = Color4B::WHITE;
    return quad;
}

// The same quad turned by `degrees` about its centre.
MappedQuad turned(MappedQuad quad, float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    // The centre is the mean of the four corners. Texel coordinates are left alone, so the picture
    // turns along with the shape.
    Vec2 centre;
    for (const Vec2& corner : quad.corners) {
        centre += corner * 0.25f;
    }
    for (Vec2& corner : quad.corners) {
        const Vec2 d = corner - centre;
        corner = centre + Vec2{d.x * std::cos(radians) - d.y * std::sin(radians),
                               d.x * std::sin(radians) + d.y * std::cos(radians)};
    }
    return quad;
}

TEST(TextureMapper, NeverTouchesOutsideTheClipNorReadsOutsideTheSource)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string name;
        MappedQuad quad;
        PixelBox clip;
        bool drawsSomething;
    };
    MappedQuad notFinite = uprightQuad(2, 2, 10, 10);
    notFinite.corners[2] = {nan, 3};
    MappedQuad infinite = uprightQuad(2, 2, 10, 10);
    infinite.corners[1] = {inf, 10};
    MappedQuad line = uprightQuad(2, 2, 10, 10);
    // Folds the top edge onto the bottom one, leaving four finite corners that enclose no area.
    line.corners[2] = line.corners[1];
    line.corners[3] = line.corners[0];
    MappedQuad wildSource = turned(uprightQuad(0, 0, 16, 16), 30);
    wildSource.source = {-100, -100, 100, 100};  // clamped to the plane: still no read past the buffer
    const PixelBox whole{0, 0, 16, 16};
    // The last field says whether at least one pixel must change. The tiny quad spans 3.6 to 4.4
    // and so misses the pixel centres at 3.5 and 4.5; the empty clip has equal left and right
    // sides.
    const Case cases[] = {
        {"exactly the plane", uprightQuad(0, 0, 16, 16), whole, true},
        {"sub-pixel corners", turned(uprightQuad(0.49f, 0.51f, 15.51f, 15.49f), 0.3f), whole, true},
        {"turned over the edges", turned(uprightQuad(-3, -3, 19, 19), 45), whole, true},
        {"huge scale", turned(uprightQuad(-1e6f, -1e6f, 1e6f, 1e6f), 17), whole, true},
        {"far outside", turned(uprightQuad(1e7f, 1e7f, 1e7f + 40, 1e7f + 40), 10), whole, false},
        {"far to the left", turned(uprightQuad(-5000, 4, -4000, 12), 10), whole, false},
        {"zero width", uprightQuad(5, 2, 5, 10), whole, false},
        {"collapsed to a line", line, whole, false},
        {"tiny between centres", uprightQuad(3.6f, 3.6f, 4.4f, 4.4f), whole, false},
        {"not finite", notFinite, whole, false},
        {"infinite", infinite, whole, false},
        {"clip larger than the plane", turned(uprightQuad(-2, -2, 18, 18), 20), {-50, -50, 80, 80}, true},
        {"empty clip", uprightQuad(0, 0, 16, 16), {8, 8, 8, 12}, false},
        {"source beyond the image", wildSource, whole, true},
    };
    const FramedImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedTarget target(16, 16);
        drawMappedQuad(target.plane(), c.clip, image.plane(), c.quad);
        EXPECT_TRUE(target.frameIntact());
        // That case's source box takes in the poison border, which is inside the buffer and may
        // legitimately be shown. Here only the guard frame and the drawing itself are checked.
        if (c.name != "source beyond the image") {
            EXPECT_EQ(target.count(kPoison), 0);
        }
        // Counts pixels that are no longer paper, which works because these quads are opaque and
        // untinted.
        EXPECT_EQ(target.count(kPaper) < 16 * 16, c.drawsSomething);
    }
}

// The renderer maps a frame's images in bands of rows on several threads: every band drawn on its
// own must give the pixels of the whole quad drawn at once, whatever the turn, scale or fade.
TEST(TextureMapper, BandsOfRowsDrawTheSamePixelsAsTheWhole)
{
    struct Case {
        const char* name;
        MappedQuad quad;
    };
    // Translucent quads matter here: a row drawn by two bands would be blended twice and come out
    // different, which opaque texels would hide.
    MappedQuad faded = turned(uprightQuad(-3, 2, 14, 13), 33);
    faded.tint = Color4B{255, 255, 255, 97};
    MappedQuad tinted = turned(uprightQuad(1, -2, 21, 9), -71);
    tinted.tint = Color4B{40, 200, 120, 180};
    const Case cases[] = {
        {"turned a little", turned(uprightQuad(2, 2, 14, 14), 7)},
        {"turned and enlarged past the edges", turned(uprightQuad(-6, -4, 24, 22), 45)},
        {"faded", faded},
        {"tinted", tinted},
        {"sub-pixel corners", turned(uprightQuad(0.3f, 0.7f, 15.6f, 5.2f), 0.5f)},
    };
    const FramedImage image;
    const PixelBox whole{0, 0, 16, 16};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedTarget atOnce(16, 16);
        drawMappedQuad(atOnce.plane(), whole, image.plane(), c.quad);
        // Counts that don't divide 16 give uneven bands, and 16 gives bands of a single row.
        for (int bands : {2, 3, 5, 16}) {
            GuardedTarget banded(16, 16);
            for (int band = 0; band < bands; ++band) {
                // Each band ends where the next begins, so rows are neither skipped nor repeated:
                // three bands cut at 0, 5, 10 and 16.
                drawMappedQuad(banded.plane(), {0, 16 * band / bands, 16, 16 * (band + 1) / bands}, image.plane(), c.quad);
            }
            // Compares whole buffers, so the guard margins have to match as well.
            EXPECT_EQ(banded.buffer, atOnce.buffer) << bands << " bands";
        }
    }
}

TEST(TextureMapper, ClipKeepsToItsBox)
{
    GuardedTarget target(16, 16);
    const FramedImage image;
    // The quad reaches 12 pixels from its centre (8, 8) in its nearest direction, and the clip's
    // farthest corner is 5 away. The clip is therefore fully covered, and the check below can
    // demand that every pixel inside changes and none outside does.
    drawMappedQuad(target.plane(), {4, 5, 9, 11}, image.plane(), turned(uprightQuad(-4, -4, 20, 20), 30));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 9 && y >= 5 && y < 11;
            EXPECT_EQ(target.at(x, y) != kPaper, inside) << x << "," << y;
        }
    }
}

TEST(TextureMapper, TexelsLandWhereTheCornersSay)
{
    struct Case {
        std::string name;
        float degrees;
        // The texel expected at target pixel (x, y) of an 8 x 8 quad at the origin.
        std::uint32_t (*expected)(int x, int y);
    };
    // The corners land on the pixel grid at these angles, so texels must match exactly. After the
    // quarter turn, target (7, 0) shows texel (0, 0): the stored top-left has moved to the
    // top-right.
    const Case cases[] = {
        {"as stored", 0.0f, [](int x, int y) { return FramedImage::texel(x, y); }},
        // y grows downwards: a positive turn runs clockwise on screen.
        {"quarter turn", 90.0f, [](int x, int y) { return FramedImage::texel(y, 7 - x); }},
        {"half turn", 180.0f, [](int x, int y) { return FramedImage::texel(7 - x, 7 - y); }},
    };
    const FramedImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedTarget target(8, 8);
        drawMappedQuad(target.plane(), {0, 0, 8, 8}, image.plane(), turned(uprightQuad(0, 0, 8, 8), c.degrees));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(target.at(x, y), c.expected(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(TextureMapper, CoversThePixelsWhoseCentresAreInside)
{
    struct Case {
        float left, right;
        int firstCovered, lastCovered;
    };
    // Pixel x is covered when its centre x + 0.5 is at or past the left edge and before the right
    // one. With 0.6 to 3.4, centres 1.5 and 2.5 are in; with 1.5 to 2.5, the centre on the left
    // edge counts and the one on the right doesn't, so quads sharing an edge don't both draw it.
    const Case cases[] = {{1.0f, 3.0f, 1, 2}, {0.6f, 3.4f, 1, 2}, {0.4f, 3.6f, 0, 3}, {1.5f, 2.5f, 1, 1}};
    const FramedImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ".." + std::to_string(c.right));
        GuardedTarget target(6, 1);
        drawMappedQuad(target.plane(), {0, 0, 6, 1}, image.plane(), uprightQuad(c.left, 0, c.right, 1));
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(target.at(x, 0) != kPaper, x >= c.firstCovered && x <= c.lastCovered) << x;
        }
    }
}

TEST(TextureMapper, TintAndAlphaBlendSourceOver)
{
    struct Case {
        std::string name;
        std::uint32_t texel;
        Color4B tint;
        std::uint32_t dst;
        std::uint32_t expected;
    };
    // Words are alpha, red, green, blue from the top byte down. Half over white keeps 127 / 255 of
    // the white, so green and blue become 0x7F. A tint multiplies the texel: green 255 * 128 / 255
    // = 0x80. Accumulated alpha is 128 + 128 * 127 / 255, about 192 or 0xC0.
    const Case cases[] = {
        {"opaque replaces", 0xFF336699u, Color4B::WHITE, 0xFF000000u, 0xFF336699u},
        {"clear keeps", 0x00FFFFFFu, Color4B::WHITE, 0xFF123456u, 0xFF123456u},
        {"half over white", 0x80FF0000u, Color4B::WHITE, 0xFFFFFFFFu, 0xFFFF7F7Fu},
        {"faded by the tint", 0xFF0000FFu, Color4B{255, 255, 255, 128}, 0xFF000000u, 0xFF000080u},
        {"coloured by the tint", 0xFFFFFFFFu, Color4B{255, 128, 0, 255}, 0xFF000000u, 0xFFFF8000u},
        {"alpha accumulates", 0x80000000u, Color4B::WHITE, 0x80000000u, 0xC0000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedTarget target(1, 1);
        // Replaces the paper, so the blend starts from the case's own destination.
        target.at(0, 0) = c.dst;
        const std::uint32_t texel = c.texel;
        MappedQuad quad;
        quad.corners[0] = {0, 1};
        quad.corners[1] = {1, 1};
        quad.corners[2] = {1, 0};
        quad.corners[3] = {0, 0};
        quad.texels[0] = {0, 1};
        quad.texels[1] = {1, 1};
        quad.texels[2] = {1, 0};
        quad.texels[3] = {0, 0};
        quad.source = {0, 0, 1, 1};
        quad.tint = c.tint;
        drawMappedQuad(target.plane(), {0, 0, 1, 1}, ImagePlane{&texel, 1, 1, 1}, quad);
        const std::uint32_t got = target.at(0, 0);
        // Each byte is compared on its own with a tolerance of one step, so the mapper may round
        // its blend either way.
        for (int shift = 0; shift < 32; shift += 8) {
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFFu), static_cast<int>((c.expected >> shift) & 0xFFu), 1)
                << "channel at bit " << shift;
        }
    }
}

}  // namespace
}  // namespace tw::sdl
