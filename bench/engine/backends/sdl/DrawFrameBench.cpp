// Drawing one frame of 500 sprites at the phone's design size with the software renderer (the one
// screenshots use): target at most 4 ms. Arguments: the sprites' side in pixels, and whether they
// are turned, scaled and faded (1) or drawn as they are (0): the software blitter's cost follows
// the pixels covered and falls off its fast path for any transform or fade.

#include <benchmark/benchmark.h>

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

}  // namespace
