// One director frame (timers, actions, draw list, pool) of a scene of 500 sprites that all run
// actions, without a window.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace {

using namespace tw;

constexpr int kSprites = 500;

// All the sprites share one texture and differ only in their tile: i % 8 picks one of eight
// 64-pixel columns, so sprite 9 starts at x = 64.
Scene* buildScene()
{
    Scene* scene = Scene::create();
    Texture* texture = Texture::createWithSize("bench/tiles.png", 512, 512);
    TextureCache::getInstance()->addTexture(texture);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture, Rect{static_cast<float>(i % 8) * 64, 0, 64, 64});
        // A grid of 25 columns and 20 rows: sprite 26 stands at (30, 60).
        sprite->setPosition(static_cast<float>(i % 25) * 30.0f, static_cast<float>(i / 25) * 60.0f);
        MoveBy* rise = MoveBy::create(0.35f, {0, 30});
        // The second half undoes the move and the scale of the first, so each 0.7 s round ends
        // where it began and the sprites do not drift however long the benchmark runs. The nullptr
        // ends each argument list.
        sprite->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(EaseSineOut::create(rise), ScaleTo::create(0.35f, 1.1f, 0.9f), nullptr),
            Spawn::create(EaseSineIn::create(rise->reverse()), ScaleTo::create(0.35f, 1.0f), nullptr), nullptr)));
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
        // Three z orders, mixed among the siblings, so the order of adding is not the drawing
        // order.
        scene->addChild(sprite, i % 3);
    }
    return scene;
}

void BM_FrameOf500AnimatedSprites(benchmark::State& state)
{
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(buildScene());
    // One frame runs before the clock starts, which keeps first-frame work out of the result.
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(director->drawList().size());
    }
    state.counters["draws"] = static_cast<double>(director->drawList().size());
    director->reset();
}
BENCHMARK(BM_FrameOf500AnimatedSprites)->Unit(benchmark::kMillisecond);

}  // namespace
