#include "engine/backends/sdl/ScaledCopies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "TestImages.h"
#include "engine/backends/sdl/DrawListRenderer.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/scene/Texture.h"

namespace tw::sdl {
namespace {

// An odd output for a square design area: a fractional scale and bars above and below.
constexpr int kOutputWidth = 257;
constexpr int kOutputHeight = 301;
const Size kDesign{100, 100};

// A software renderer on a surface of its own, drawn by a DrawListRenderer that either maps and
// blits into the surface itself or leaves everything to the renderer: SDL's own result.
class Canvas {
public:
    Canvas(Uint32 format, bool intoSurface)
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, kOutputWidth, kOutputHeight, 32, format)),
          _renderer(SDL_CreateSoftwareRenderer(_surface)),
          _drawer(_renderer, intoSurface ? _surface : nullptr)
    {
    }
    ~Canvas()
    {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void render(const DrawList& list)
    {
        _drawer.render(list, kDesign);
        SDL_RenderFlush(_renderer);
    }
    std::vector<std::uint8_t> bytes() const
    {
        const auto* first = static_cast<const std::uint8_t*>(_surface->pixels);
        return {first, first + static_cast<std::ptrdiff_t>(_surface->pitch) * _surface->h};
    }
    const DrawListRenderer& drawer() const { return _drawer; }
    /// How many bytes of the two pictures differ.
    std::size_t bytesDifferingFrom(const Canvas& other) const
    {
        const std::vector<std::uint8_t> mine = bytes();
        const std::vector<std::uint8_t> theirs = other.bytes();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            differing += mine[i] != theirs[i] ? 1 : 0;
        }
        return differing;
    }

private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
    DrawListRenderer _drawer;
};

// Sets how the renderer scales textures made from now on, for the test's length.
class ScaleQuality {
public:
    explicit ScaleQuality(const char* quality) { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality); }
    ~ScaleQuality() { SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY); }
    ScaleQuality(const ScaleQuality&) = delete;
    ScaleQuality& operator=(const ScaleQuality&) = delete;
};

// Odd sizes: texel edges as fractions of them do not come back whole, which the renderer truncates.
constexpr int kAtlasWidth = 37;
constexpr int kAtlasHeight = 23;

std::string writeNoisePng(const std::string& path, std::mt19937& random)
{
    RgbaImage image;
    image.width = kAtlasWidth;
    image.height = kAtlasHeight;
    image.pixels.resize(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight * 4);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            image.pixels[i + channel] = static_cast<std::uint8_t>(byte(random));
        }
        // Clear, opaque and in between, as art has.
        const int pick = byte(random);
        image.pixels[i + 3] = static_cast<std::uint8_t>(pick < 64 ? 0 : pick < 160 ? 255 : byte(random));
    }
    std::string error;
    EXPECT_TRUE(savePng(image, path, error)) << error;
    return path;
}

Color4B randomTint(std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    const auto channel = [&] { return static_cast<std::uint8_t>(byte(random) < 128 ? 255 : byte(random)); };
    return Color4B{channel(), channel(), channel(), channel()};
}

// Upright images of random atlas regions at random places and sizes (reaching past the design
// area and the output, some wholly outside, some as wide as they are in the atlas), tinted, faded
// and clipped, over an opaque ground.
DrawList randomFrame(std::mt19937& random, const std::string& atlas, int images)
{
    std::uniform_real_distribution<float> place(-70.0f, 150.0f);
    std::uniform_real_distribution<float> extent(0.5f, 90.0f);
    std::uniform_int_distribution<int> texelX(0, kAtlasWidth - 1);
    std::uniform_int_distribution<int> texelY(0, kAtlasHeight - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    DrawList list;
    DrawCommand& ground = list.add(DrawCommand::Kind::COLOR_QUAD);
    ground.corners = DrawList::quadCorners(AffineTransform::IDENTITY, Rect{0, 0, 100, 100});
    ground.color = Color4B{40, 90, 160, 255};
    int clips = 0;
    for (int i = 0; i < images; ++i) {
        if (percent(random) < 10) {
            DrawCommand& clip = list.add(DrawCommand::Kind::CLIP_PUSH);
            clip.clipRect = Rect{place(random), place(random), extent(random), extent(random)};
            ++clips;
        } else if (clips > 0 && percent(random) < 10) {
            list.add(DrawCommand::Kind::CLIP_POP);
            --clips;
        }
        const int left = texelX(random);
        const int top = texelY(random);
        const Rect source(static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(std::uniform_int_distribution<int>(1, kAtlasWidth - left)(random)),
                          static_cast<float>(std::uniform_int_distribution<int>(1, kAtlasHeight - top)(random)));
        // A tenth at whole multiples of the texels, the rest anywhere.
        const bool whole = percent(random) < 10;
        const float scale = 1.0f / 2.57f * static_cast<float>(std::uniform_int_distribution<int>(1, 3)(random));
        const Rect where = whole ? Rect{std::floor(place(random)), std::floor(place(random)), source.size.width * scale,
                                        source.size.height * scale}
                                 : Rect{place(random), place(random), extent(random), extent(random)};
        DrawCommand& image = list.add(DrawCommand::Kind::TEXTURED_QUAD);
        image.corners = DrawList::quadCorners(AffineTransform::IDENTITY, where);
        image.texture = Texture::createWithFile(atlas);
        image.sourceRect = source;
        image.color = randomTint(random);
    }
    return list;
}

struct Case {
    const char* name;
    Uint32 format;
    const char* quality;
};

TEST(ScaledCopies, DrawTheSoftwareRenderersOwnPixels)
{
    const std::string folder = testing::scratchFolder("scaled");
    const Case cases[] = {
        {"window layout, linear", SDL_PIXELFORMAT_RGB888, "linear"},
        {"offscreen layout, linear", SDL_PIXELFORMAT_ARGB8888, "linear"},
        {"offscreen layout, nearest", SDL_PIXELFORMAT_ARGB8888, "nearest"},
    };
    for (const Case& test : cases) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(test.name) + ", seed " + std::to_string(seed));
            const ScaleQuality quality(test.quality);
            std::mt19937 random(seed);
            const std::string atlas = writeNoisePng(folder + "/atlas" + std::to_string(seed) + test.quality + ".png", random);
            Canvas ours(test.format, true);
            Canvas sdls(test.format, false);
            // The second and third frames draw some of the first's images again, from their copies.
            const DrawList first = randomFrame(random, atlas, 150);
            for (const DrawList* frame : {&first, &first}) {
                ours.render(*frame);
                sdls.render(*frame);
                ASSERT_EQ(ours.bytesDifferingFrom(sdls), 0u);
            }
            const DrawList other = randomFrame(random, atlas, 150);
            ours.render(other);
            sdls.render(other);
            ASSERT_EQ(ours.bytesDifferingFrom(sdls), 0u);
        }
    }
}

TEST(ScaledCopies, AreKeptWhileDrawnAtTheirSize)
{
    const ScaleQuality quality("linear");
    const std::string folder = testing::scratchFolder("scaled-kept");
    std::mt19937 random(7);
    const std::string atlas = writeNoisePng(folder + "/atlas.png", random);
    const auto frameOf = [&](const std::vector<Rect>& places) {
        DrawList list;
        for (const Rect& where : places) {
            DrawCommand& image = list.add(DrawCommand::Kind::TEXTURED_QUAD);
            image.corners = DrawList::quadCorners(AffineTransform::IDENTITY, where);
            image.texture = Texture::createWithFile(atlas);
            image.sourceRect = Rect{0, 0, kAtlasWidth, kAtlasHeight};
            image.color = Color4B::WHITE;
        }
        return list;
    };
    struct Step {
        const char* what;
        std::vector<Rect> places;
        std::size_t copies;
    };
    const Step steps[] = {
        {"cells of one size share a copy", {{0, 0, 20, 20}, {30, 0, 20, 20}, {60, 0, 20, 20}}, 1},
        {"the same again keeps it", {{0, 0, 20, 20}, {30, 0, 20, 20}, {60, 0, 20, 20}}, 1},
        {"a passing size replaces it", {{0, 0, 21, 20}}, 1},
        {"two sizes, two copies", {{0, 0, 21, 20}, {0, 40, 40, 40}}, 2},
        {"an image past the edge has its own copy", {{-10, 0, 40, 40}}, 1},
        {"one wholly outside the output none", {{-60, 0, 40, 40}}, 0},
        {"nothing drawn, nothing kept", {}, 0},
    };
    Canvas ours(SDL_PIXELFORMAT_RGB888, true);
    for (const Step& step : steps) {
        ours.render(frameOf(step.places));
        EXPECT_EQ(ours.drawer().scaledCopies().copies(), step.copies) << step.what;
    }
    // 40 x 40 units at 2.57 pixels a unit: 102 x 102 pixels of four bytes.
    ours.render(frameOf({{0, 40, 40, 40}}));
    EXPECT_EQ(ours.drawer().scaledCopies().bytes(), 102u * 102u * 4u);
}

}  // namespace
}  // namespace tw::sdl
