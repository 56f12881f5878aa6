/*
 * Checks the pixels that a draw list leaves on an offscreen canvas. Tests record commands into a
 * DrawList, have draw() or a canvas of their own render it against a 100 x 100 design area, and
 * read the picture back, as single pixels through expectColor or as the extent of lit ones through
 * litBounds. Commands take effect in the order they were added, so a test states its background
 * first and what lies over it afterwards. Design y runs up while image rows run down, which px()
 * and py() settle for the 200 x 100 canvas.
 */
#include "engine/backends/sdl/DrawListRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestImages.h"
#include "engine/backends/sdl/FontCache.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/core/Log.h"
#include "engine/scene/Texture.h"

namespace tw::sdl {
namespace {

using testing::pixelAt;

// A 100 x 100 design area in a 200 x 100 canvas: bars of 50 pixels left and right, one pixel per
// unit, design (x, y) at pixel (50 + x, 100 - y).
constexpr int kCanvasWidth = 200;
constexpr int kCanvasHeight = 100;
const Size kDesign{100, 100};

// Gives the column whose left edge is at design x; the 50 is the left bar. px(99) is 149, the last
// column of the area, and px(100) would already lie in the right bar.
int px(float x)
{
    return 50 + static_cast<int>(x);
}
// The extra minus one turns an edge into a row: design y = 0 gives row 99, the lowest, and y = 99
// gives row 0. Without it py(0) would be 100, one row past the image.
int py(float y)
{
    return 100 - static_cast<int>(y) - 1;
}

// The rect is in design units and goes in untransformed, so the expected pixels follow from its
// numbers alone.
DrawCommand& colorQuad(DrawList& list, const Rect& rect, const Color4B& color)
{
    DrawCommand& command = list.add(DrawCommand::Kind::COLOR_QUAD);
    command.corners = DrawList::quadCorners(AffineTransform::IDENTITY, rect);
    command.color = color;
    return command;
}

// Starts from a new canvas on each call, so nothing carries over between pictures; a test about
// consecutive frames has to keep a canvas of its own. An invalid canvas is reported as a failure,
// but the test goes on.
RgbaImage draw(const DrawList& list)
{
    OffscreenCanvas canvas(kCanvasWidth, kCanvasHeight);
    EXPECT_TRUE(canvas.valid());
    canvas.render(list, kDesign);
    return canvas.pixels();
}

// Compares red, green and blue but not alpha. The position is in canvas pixels, so design
// coordinates have to go through px() and py() first. The tolerance absorbs the rounding of
// blended channels.
void expectColor(const RgbaImage& image, int x, int y, const Color4B& expected, int tolerance = 2)
{
    const Color4B got = pixelAt(image, x, y);
    EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << x << "," << y;
}

TEST(DrawListRenderer, NothingSpillsOntoTheBars)
{
    DrawList list;
    // Without a clip this would cover pixel columns -450 to 1550, both bars included.
    colorQuad(list, {-500, -500, 2000, 2000}, Color4B::GREEN);
    const RgbaImage image = draw(list);
    expectColor(image, 10, 50, Color4B::BLACK);
    expectColor(image, 190, 50, Color4B::BLACK);
    // These two are opposite corner pixels of the area, (50, 99) and (149, 0), so a clip that is
    // one pixel too tight fails as well.
    expectColor(image, px(0), py(0), Color4B::GREEN);
    expectColor(image, px(99), py(99), Color4B::GREEN);
}

// A frame may skip clearing to black only when its first command paints every pixel opaquely:
// nothing of the frame before may show through.
TEST(DrawListRenderer, NothingOfTheFrameBeforeShowsThrough)
{
    struct Case {
        const char* name;
        Rect fill;
        Color4B color;
        Color4B top;     // the pixel at the top of the area
        Color4B bottom;  // and at its bottom
    };
    // The second fill ends at y = 90 and leaves the ten top rows to the clear. In the third, green
    // at alpha 128 over black gives 128; over the white of the frame before, red and blue would
    // come out near 127 instead of 0.
    const Case cases[] = {
        {"opaque over the whole area", {-10, -10, 120, 120}, Color4B::GREEN, Color4B::GREEN, Color4B::GREEN},
        {"opaque but short of the top", {0, 0, 100, 90}, Color4B::GREEN, Color4B::BLACK, Color4B::GREEN},
        {"translucent over the whole area", {0, 0, 100, 100}, Color4B{0, 255, 0, 128}, Color4B{0, 128, 0, 255},
         Color4B{0, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Output and design area have the same shape here, so there are no bars and a fill of the
        // whole area covers every pixel.
        OffscreenCanvas canvas(100, 100);
        DrawList before;
        colorQuad(before, {0, 0, 100, 100}, Color4B::WHITE);
        canvas.render(before, kDesign);
        DrawList list;
        colorQuad(list, c.fill, c.color);
        canvas.render(list, kDesign);
        const RgbaImage image = canvas.pixels();
        // Row 2 is at about y = 97, above the 90 units of the short fill; row 97 is at about y =
        // 2, which all three fills reach.
        expectColor(image, 50, 2, c.top);
        expectColor(image, 50, 97, c.bottom);
    }
}

TEST(DrawListRenderer, ClipRectsNestAndPopBack)
{
    DrawList list;
    list.add(DrawCommand::Kind::CLIP_PUSH).clipRect = {0, 0, 50, 50};
    list.add(DrawCommand::Kind::CLIP_PUSH).clipRect = {25, 25, 50, 50};
    // Nested clips intersect: 0 to 50 and 25 to 75 leave 25 to 50 on both axes, so only that
    // square of the full-size quad turns red.
    colorQuad(list, {0, 0, 100, 100}, Color4B::RED);
    list.add(DrawCommand::Kind::CLIP_POP);
    colorQuad(list, {0, 0, 20, 20}, Color4B::BLUE);
    list.add(DrawCommand::Kind::CLIP_POP);
    colorQuad(list, {90, 90, 10, 10}, Color4B::GREEN);
    // One pop too many must not lift the design area's own clip.
    list.add(DrawCommand::Kind::CLIP_POP);
    // Spans x from -50 to 150, the full width of the canvas, so the bars would turn white if the
    // extra pop had removed the area's clip.
    colorQuad(list, {-50, 80, 200, 5}, Color4B::WHITE);

    const RgbaImage image = draw(list);
    expectColor(image, px(30), py(30), Color4B::RED);     // inside both clips
    expectColor(image, px(60), py(60), Color4B::BLACK);   // inside the inner one only
    expectColor(image, px(10), py(40), Color4B::BLACK);   // inside the outer one only
    expectColor(image, px(5), py(5), Color4B::BLUE);      // after the first pop
    expectColor(image, px(95), py(95), Color4B::GREEN);   // after both pops
    expectColor(image, px(50), py(82), Color4B::WHITE);
    expectColor(image, 10, py(82), Color4B::BLACK);       // the bar stays black
}

TEST(DrawListRenderer, OpacityBlendsOverWhatIsBelow)
{
    DrawList list;
    colorQuad(list, {0, 0, 100, 100}, Color4B::WHITE);
    // Over white, red stays at 255 while green and blue keep 127/255 of theirs, which is 127.
    colorQuad(list, {0, 0, 50, 100}, Color4B{255, 0, 0, 128});
    // Alpha 0 has to leave the white below exactly as it was.
    colorQuad(list, {50, 0, 50, 100}, Color4B{0, 0, 255, 0});
    const RgbaImage image = draw(list);
    expectColor(image, px(25), py(50), Color4B{255, 127, 127, 255}, 3);
    expectColor(image, px(75), py(50), Color4B::WHITE);
}

// The image is written once, before the first test of the suite, and its path is static because
// SetUpTestSuite runs without a fixture object.
class TexturedQuads : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string folder = testing::scratchFolder("renderer");
        s_quadrants = testing::writeQuadrantsPng(folder + "/quadrants.png", 32);
    }
    // The whole image over the whole design area.
    static DrawCommand& imageQuad(DrawList& list, bool rotated)
    {
        DrawCommand& command = list.add(DrawCommand::Kind::TEXTURED_QUAD);
        command.corners = DrawList::quadCorners(AffineTransform::IDENTITY, Rect{0, 0, 100, 100});
        command.texture = Texture::createWithFile(s_quadrants);
        // Being square, the rect serves both the upright and the turned case, and does not tell
        // which way round width and height go for a turned source.
        command.sourceRect = {0, 0, 32, 32};
        command.sourceRotated = rotated;
        command.color = Color4B::WHITE;
        return command;
    }
    static inline std::string s_quadrants;
};

TEST_F(TexturedQuads, SourceCornersLandOnTheRightCorners)
{
    struct Case {
        bool rotated;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // Stored turned 90 degrees clockwise: the content's top-left is the image's top-right.
    const Case cases[] = {
        {false, Color4B::RED, Color4B::GREEN, Color4B::BLUE, Color4B::WHITE},
        {true, Color4B::GREEN, Color4B::WHITE, Color4B::RED, Color4B::BLUE},
    };
    // Following the turned case: the content's top-right is the image's bottom-right, white, its
    // bottom-left the image's top-left, red, and its bottom-right the image's bottom-left, blue.
    // The samples lie 10 units from the edges, well inside one quadrant each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotated ? "rotated" : "upright");
        DrawList list;
        imageQuad(list, c.rotated);
        const RgbaImage image = draw(list);
        expectColor(image, px(10), py(90), c.topLeft);
        expectColor(image, px(90), py(90), c.topRight);
        expectColor(image, px(10), py(10), c.bottomLeft);
        expectColor(image, px(90), py(10), c.bottomRight);
    }
}

TEST_F(TexturedQuads, TurnedAndFadedImagesBlendInOrderInsideTheClip)
{
    const Color4B paper{200, 200, 200, 255};
    DrawList list;
    colorQuad(list, {0, 0, 100, 100}, paper);
    list.add(DrawCommand::Kind::CLIP_PUSH).clipRect = {0, 0, 50, 100};
    // A quarter turn: the content's bottom-left sits at the design's bottom-right.
    DrawCommand& image = imageQuad(list, false);
    // Corners run bottom-left, bottom-right, top-right, top-left, so each content corner takes the
    // place of the next one. The content's top-right thereby lands at the design's top-left, where
    // green is expected below. The braced list is complete before the assignment, so no corner is
    // read after it was overwritten.
    image.corners = {image.corners[1], image.corners[2], image.corners[3], image.corners[0]};
    image.color = Color4B{255, 255, 255, 128};
    list.add(DrawCommand::Kind::CLIP_POP);
    // Lies over the faded image, so it shows only if the order holds across the change from image
    // to plain quad.
    colorQuad(list, {20, 20, 10, 10}, Color4B::BLACK);

    const RgbaImage shot = draw(list);
    // Over the 200 of the paper a full channel gives (255 + 200) / 2 = 227 and an empty one 100.
    // Alpha 128 is slightly more than a half, which the tolerance of 3 covers.
    const auto half = [&paper](const Color4B& over) {
        const auto mix = [](int a, int b) { return static_cast<std::uint8_t>((a + b) / 2); };
        return Color4B{mix(over.r, paper.r), mix(over.g, paper.g), mix(over.b, paper.b), 255};
    };
    expectColor(shot, px(10), py(90), half(Color4B::GREEN), 3);  // the content's top-right
    expectColor(shot, px(40), py(10), half(Color4B::RED), 3);    // the content's top-left
    expectColor(shot, px(75), py(50), paper);                    // clipped away
    expectColor(shot, px(25), py(25), Color4B::BLACK);           // drawn after it, on top
}

TEST_F(TexturedQuads, TintMultipliesTheImage)
{
    DrawList list;
    imageQuad(list, false).color = Color4B{255, 0, 0, 255};
    const RgbaImage image = draw(list);
    expectColor(image, px(90), py(10), Color4B::RED);    // white becomes red
    expectColor(image, px(90), py(90), Color4B::BLACK);  // green loses everything
}

TEST_F(TexturedQuads, AMissingImageIsLoggedAndSkipped)
{
    // Capturing begins before the texture is made, so the message is caught whether the file is
    // missed at creation or during drawing.
    ScopedLogCapture capture;
    DrawList list;
    colorQuad(list, {0, 0, 100, 100}, Color4B::BLUE);
    DrawCommand& command = list.add(DrawCommand::Kind::TEXTURED_QUAD);
    command.corners = DrawList::quadCorners(AffineTransform::IDENTITY, Rect{0, 0, 100, 100});
    command.texture = Texture::createWithSize("/nowhere/missing.png", 8, 8);
    command.sourceRect = {0, 0, 8, 8};
    const RgbaImage image = draw(list);
    expectColor(image, px(50), py(50), Color4B::BLUE);
    EXPECT_TRUE(capture.contains("/nowhere/missing.png"));
}

// The rows and columns holding lit pixels inside the design area.
Rect litBounds(const RgbaImage& image)
{
    // The bounds start inside out. If no pixel is lit, left stays 200 and right -1, and the
    // returned width is -201.
    int left = kCanvasWidth;
    int right = -1;
    int top = kCanvasHeight;
    int bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (pixelAt(image, x, y).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Sizes are last minus first, one less than the pixel count, so getMaxX() and getMaxY() name
    // the last lit column and row: columns 60 to 70 give origin 60 and width 10. Here y counts
    // down from the top.
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

TEST(DrawListRendererText, AlignmentPlacesTheRunInsideItsArea)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Where the ink must sit, in canvas pixels: which halves.
        bool left, top;
    };
    const Case cases[] = {{TextHAlignment::LEFT, TextVAlignment::TOP, true, true},
                          {TextHAlignment::RIGHT, TextVAlignment::TOP, false, true},
                          {TextHAlignment::LEFT, TextVAlignment::BOTTOM, true, false},
                          {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, false}};
    for (const Case& c : cases) {
        DrawList list;
        DrawCommand& text = list.add(DrawCommand::Kind::TEXT);
        text.text = "ab";
        text.font = FontCache::kDefaultFaces[0];
        text.fontSize = 20.0f;
        text.dimensions = {100, 100};
        text.hAlign = c.h;
        text.vAlign = c.v;
        text.color = Color4B::WHITE;
        const Rect ink = litBounds(draw(list));
        SCOPED_TRACE(std::to_string(static_cast<int>(c.h)) + "/" + std::to_string(static_cast<int>(c.v)));
        // Stops at an empty picture, whose negative width would make the comparisons below
        // meaningless.
        ASSERT_GT(ink.size.width, 5.0f);
        // Comparing with the flag lets the same lines serve all four cases. Ink that crosses the
        // middle fails in either direction: its far edge is not left of column 100, and its near
        // edge is not right of it.
        EXPECT_EQ(ink.getMaxX() < px(50), c.left);
        EXPECT_EQ(ink.getMinX() > px(50), !c.left);
        EXPECT_EQ(ink.getMaxY() < 50, c.top);
        EXPECT_EQ(ink.getMinY() > 50, !c.top);
    }
}

TEST(DrawListRendererText, ALabelSizedToItsTextStaysOnOneLine)
{
    // The area is the text's width at the design size; drawn at another size it must not wrap.
    DrawList list;
    DrawCommand& text = list.add(DrawCommand::Kind::TEXT);
    text.text = "Taps 12";
    text.font = FontCache::kDefaultFaces[0];
    text.fontSize = 20.0f;
    FontCache fonts;
    // The area has no slack beyond the measured text, so the slightest extra width in drawing
    // would push the last word onto a second line.
    text.dimensions = FontCache::measureLines(fonts.get(text.font, 20), text.text);
    text.transform = AffineTransform::translation(5, 40);
    text.color = Color4B::WHITE;
    const Rect ink = litBounds(draw(list));
    // Two lines at this size would be taller than 20 rows, and a run that lost its end would be
    // narrower.
    EXPECT_LT(ink.size.height, 20.0f);
    EXPECT_GT(ink.size.width, 40.0f);
}

}  // namespace
}  // namespace tw::sdl
