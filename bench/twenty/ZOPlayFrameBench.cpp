// One frame of the Twenty play screen (scheduler with the board's fall, actions, draw list) while 24
// tiles fall, on the shipped layouts and art, headless. Target: at most 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"
#include "twenty/ZOGameLayerController.h"
#include "twenty/ZOMainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// High enough above their cells that the tiles are still falling when the run ends.
constexpr float kDropHeight = 18.0f * 1000000.0f;

// The store is closed before its folder goes.
struct GameFolder : tw::testing::TempFolder {
    ~GameFolder() { tw::Settings::reset(); }
};

void BM_PlayFrameWhile24TilesFall(benchmark::State& state)
{
    GameFolder folder;
    tw::Log::setSink([](std::string_view) {});
    auto* files = tw::FileUtils::getInstance();
    files->setWritablePath(folder.path());
    files->setResourceRoot(std::string(TW_RES_DIR) + "/");
    ResourceUtil::initLocal(GAME_NAME_TWENTY);
    tw::seedRandom(1);
    auto* director = tw::Director::getInstance();
    director->getView()->setFrameSize(750, 1334);
    director->getView()->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
    director->runWithScene(ZOMainScene::createScene());
    director->mainLoop(kFrame);
    auto* game = dynamic_cast<ZOMainScene*>(director->getRunningScene()->getChildren().front());
    if (game == nullptr) {
        state.SkipWithError("the Twenty scene did not start");
    } else {
        ZOTileMatrix* matrix = game->getGameController()->getMatrix();
        // Every tile but the bottom-left one falls, as after a merge that refilled 24 cells.
        for (int k = 1; k < ZOTileMatrix::kCells; ++k) {
            ZOTileSprite* tile = matrix->getTile(k / ZOTileMatrix::kSize, k % ZOTileMatrix::kSize);
            tile->setPositionY(tile->getHomePosition().y + kDropHeight);
        }
        for (auto _ : state) {
            director->mainLoop(kFrame);
        }
        benchmark::DoNotOptimize(director->drawList().size());
        state.counters["draw_commands"] = static_cast<double>(director->drawList().size());
    }
    director->reset();
    tw::Log::setSink({});
}
BENCHMARK(BM_PlayFrameWhile24TilesFall)->Unit(benchmark::kMicrosecond);

} // namespace
