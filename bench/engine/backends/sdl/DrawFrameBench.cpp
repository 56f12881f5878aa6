// Drawing one frame of 500 sprites at the phone's design size with the software renderer (the one
// screenshots use): target at most 4 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <cstdlib>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace tw;

constexpr int kSprites = 500;
constexpr int kSpriteSide = 64;
bool state_rot = std::getenv("ROT") != nullptr;

std::string writeSpriteImage()
{
    sdl::RgbaImage image;
    image.width = kSpriteSide;
    image.height = kSpriteSide;
    image.pixels.resize(static_cast<std::size_t>(kSpriteSide * kSpriteSide * 4));
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const std::size_t x = (i / 4) % kSpriteSide;
        const std::size_t y = (i / 4) / kSpriteSide;
        image.pixels[i] = static_cast<std::uint8_t>(x * 4);
        image.pixels[i + 1] = static_cast<std::uint8_t>(y * 4);
        image.pixels[i + 2] = 180;
        // A soft round piece: transparent corners, as the games' sprites have.
        const double dx = static_cast<double>(x) - kSpriteSide / 2.0;
        const double dy = static_cast<double>(y) - kSpriteSide / 2.0;
        image.pixels[i + 3] = dx * dx + dy * dy < (kSpriteSide / 2.0) * (kSpriteSide / 2.0) ? 255 : 0;
    }
    const std::string path = (std::filesystem::temp_directory_path() / "tw-bench-sprite.png").string();
    std::string error;
    sdl::savePng(image, path, error);
    return path;
}

// 500 sprites spread over the design area, some turned, some scaled, some faded.
void buildScene(const std::string& image)
{
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0xFA, 0xF6, 0xEE, 255)), -1);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::create(image);
        sprite->setPosition(static_cast<float>((i * 37) % 750), static_cast<float>((i * 61) % 1334));
        sprite->setRotation(static_cast<float>(state_rot ? (i * 13) % 360 : 0));
        sprite->setScale(0.75f + static_cast<float>(i % 5) * 0.125f);
        sprite->setOpacity(static_cast<std::uint8_t>(155 + (i % 100)));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
}

void BM_DrawFrameOf500Sprites(benchmark::State& state)
{
    HeadlessBackend backend(HeadlessBackend::Options{});
    buildScene(writeSpriteImage());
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
BENCHMARK(BM_DrawFrameOf500Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
