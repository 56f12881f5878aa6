// Drawing one frame of 500 sprites at the phone's design size with the software renderer (the one
// screenshots use): target at most 4 ms. Arguments: the sprites' side in pixels, and whether they
// are turned, scaled and faded (1) or drawn as they are (0): the software blitter's cost follows
// the pixels covered and falls off its fast path for any transform or fade.
//
// And a board's frame in a full-screen window, 2560 x 1440: a paper the size of the design area,
// 81 cells, 27 digits and 9 buttons, upright and scaled up with linear filtering as a window's
// images are (target at most 8 ms a frame).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace tw;

constexpr int kSprites = 500;

std::string writeSpriteImage(int side)
{
    sdl::RgbaImage image;
    image.width = side;
    image.height = side;
    image.pixels.resize(static_cast<std::size_t>(side * side * 4));
    const double radius = side / 2.0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const auto x = static_cast<int>((i / 4) % static_cast<std::size_t>(side));
        const auto y = static_cast<int>((i / 4) / static_cast<std::size_t>(side));
        image.pixels[i] = static_cast<std::uint8_t>(x * 255 / side);
        image.pixels[i + 1] = static_cast<std::uint8_t>(y * 255 / side);
        image.pixels[i + 2] = 180;
        // A round piece: transparent corners, as the games' sprites have.
        const double dx = x - radius;
        const double dy = y - radius;
        image.pixels[i + 3] = dx * dx + dy * dy < radius * radius ? 255 : 0;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tw-bench-sprite-" + std::to_string(side) + ".png")).string();
    std::string error;
    sdl::savePng(image, path, error);
    return path;
}

// 500 sprites spread over the design area, turned, scaled and faded when `transformed`.
void buildScene(const std::string& image, bool transformed)
{
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0xFA, 0xF6, 0xEE, 255)), -1);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::create(image);
        sprite->setPosition(static_cast<float>((i * 37) % 750), static_cast<float>((i * 61) % 1334));
        if (transformed) {
            sprite->setRotation(static_cast<float>((i * 13) % 360));
            sprite->setScale(0.75f + static_cast<float>(i % 5) * 0.125f);
            sprite->setOpacity(static_cast<std::uint8_t>(155 + (i % 100)));
        }
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
}

void BM_DrawFrameOf500Sprites(benchmark::State& state)
{
    HeadlessBackend backend(HeadlessBackend::Options{});
    buildScene(writeSpriteImage(static_cast<int>(state.range(0))), state.range(1) != 0);
    backend.step();
    Director* director = Director::getInstance();
    sdl::OffscreenCanvas canvas(750, 1334);
    canvas.render(director->drawList(), director->getWinSize());  // loads the image once
    for (auto _ : state) {
        canvas.render(director->drawList(), director->getWinSize());
    }
    state.counters["commands"] = static_cast<double>(director->drawList().size());
    director->reset();
}
BENCHMARK(BM_DrawFrameOf500Sprites)
    ->ArgsProduct({{16, 32, 64}, {0, 1}})
    ->ArgNames({"side", "transformed"})
    ->Unit(benchmark::kMillisecond);

// A rounded, opaque tile with a soft edge, `width` x `height`, in one colour.
std::string writeTileImage(const std::string& name, int width, int height, std::uint8_t shade)
{
    sdl::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const auto x = static_cast<int>((i / 4) % static_cast<std::size_t>(width));
        const auto y = static_cast<int>((i / 4) / static_cast<std::size_t>(width));
        const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
        image.pixels[i] = shade;
        image.pixels[i + 1] = shade;
        image.pixels[i + 2] = static_cast<std::uint8_t>(shade / 2 + 100);
        image.pixels[i + 3] = static_cast<std::uint8_t>(std::min(255, edge * 64));
    }
    const std::string path = (std::filesystem::temp_directory_path() / ("tw-bench-" + name + ".png")).string();
    std::string error;
    sdl::savePng(image, path, error);
    return path;
}

void buildBoard()
{
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    Sprite* paper = Sprite::create(writeTileImage("paper", 750, 1334, 0xF4));
    paper->setPosition(375, 667);
    scene->addChild(paper);
    const std::string cell = writeTileImage("cell", 72, 72, 0xFF);
    const std::string digit = writeTileImage("digit", 40, 56, 0x30);
    for (int i = 0; i < 81; ++i) {
        const Vec2 place(55.0f + static_cast<float>(i % 9) * 80.0f, 420.0f + static_cast<float>(i / 9) * 80.0f);
        Sprite* square = Sprite::create(cell);
        square->setPosition(place);
        square->setScale(1.06f);
        scene->addChild(square);
        if (i % 3 == 0) {
            Sprite* number = Sprite::create(digit);
            number->setPosition(place);
            number->setScale(1.1f);
            scene->addChild(number);
        }
    }
    const std::string button = writeTileImage("button", 70, 90, 0xE8);
    for (int i = 0; i < 9; ++i) {
        Sprite* key = Sprite::create(button);
        key->setPosition(50.0f + static_cast<float>(i) * 81.0f, 300.0f);
        key->setScale(1.05f);
        scene->addChild(key);
    }
    director->runWithScene(scene);
}

void BM_DrawFullScreenBoard(benchmark::State& state)
{
    // As a window's renderer scales its images.
    setenv("SDL_RENDER_SCALE_QUALITY", "linear", 1);
    HeadlessBackend backend(HeadlessBackend::Options{});
    buildBoard();
    backend.step();
    Director* director = Director::getInstance();
    sdl::OffscreenCanvas canvas(2560, 1440);
    canvas.render(director->drawList(), director->getWinSize());  // loads the images once
    for (auto _ : state) {
        canvas.render(director->drawList(), director->getWinSize());
    }
    state.counters["commands"] = static_cast<double>(director->drawList().size());
    director->reset();
    unsetenv("SDL_RENDER_SCALE_QUALITY");
}
BENCHMARK(BM_DrawFullScreenBoard)->Unit(benchmark::kMillisecond);

}  // namespace
