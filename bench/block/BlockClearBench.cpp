// One director frame of the Block scene while the bar of five clears five columns (40 cells
// shrinking, the floating +120, the sprites going at the end), without a window; and the drop
// itself (the model's drop and clear, the stored game, the sprites it starts).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "block/loGameScene.h"
#include "block/loTetrisLayer.h"
#include "block/loUserData.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The clear lasts 0.9 s: 54 frames.
constexpr int kClearFrames = 54;

// Sets up the engine once for a benchmark; openGameBeforeTheClear() then rebuilds the same
// position for each iteration. board() and drop() are static because they reach the scene through
// the director, so they need a game that has already been opened.
class BlockBench {
public:
    BlockBench()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tw-block-bench";
        std::filesystem::create_directories(folder);
        auto* files = tw::FileUtils::getInstance();
        // The path moves to the temporary folder before the store is reset, so the benchmark does
        // not go on with a store opened under an earlier path.
        files->setWritablePath(folder.string() + "/");
        tw::Settings::reset();
        files->setResourceRoot(std::string(TW_RES_DIR) + "/");
        ResourceUtil::initLocal(GAME_NAME_BLOCK);
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("10res/all_image.plist");
        auto* director = tw::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(750, 1334);
        director->getView()->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
        srand48(1);
    }

    // A resumed game whose columns 1 ... 5 are full above row 0, the bar of five in the tray.
    void openGameBeforeTheClear()
    {
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                // Filled cells get 1 ... 7 and empty ones 0: cell (5, 7) gets 1 + 12 % 7 = 6,
                // while (3, 0) stays 0. That makes 5 x 7 = 35 cells, and the bar adds the last 5
                // of the 40.
                loUserData::setDataByIndex(i, j, i >= 1 && i <= 5 && j >= 1 ? 1 + (i + j) % 7 : 0);
            }
        }
        // The bar must be in slot 0, because drop() picks up the front piece of the tray.
        loUserData::setBottomTetris(0, 7);
        loUserData::setBottomTetris(1, 0);
        loUserData::setBottomTetris(2, 0);
        auto* director = tw::Director::getInstance();
        director->replaceScene(loGameScene::createScene());
        // 40 frames are about 0.67 s of game time. They let the new scene become the running one
        // and settle before board() looks for it and a touch arrives.
        for (int k = 0; k < 40; ++k) {
            director->mainLoop(kFrame);
        }
    }

    static loTetrisLayer* board()
    {
        tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
        // The game layer must be the first child of the running scene.
        return dynamic_cast<loGameScene*>(scene->getChildren().front())->getBoard();
    }

    // The bar's reference point onto cell (3, 0) by touch.
    static void drop()
    {
        loTetrisLayer* layer = board();
        // A dragged piece is held kLift above the finger, so the finger aims that far below the
        // cell. Column 3 is the middle of the gap, so the bar covers columns 1 ... 5 of row 0.
        const tw::Vec2 finger = layer->getCellCentre(3, 0) - tw::Vec2{0.0f, loTetrisLayer::kLift};
        auto* director = tw::Director::getInstance();
        director->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, layer->getTray().front()->getPosition());
        director->handleTouch(tw::EventTouch::EventCode::MOVED, 0, finger);
        director->handleTouch(tw::EventTouch::EventCode::ENDED, 0, finger);
    }

private:
    // As a member it is constructed before the constructor's body runs, so it covers the engine
    // setup as well as the iterations.
    tw::ScopedLogCapture m_quiet;
};

void BM_FrameDuringAFiveColumnClear(benchmark::State& state)
{
    BlockBench bench;
    auto* director = tw::Director::getInstance();
    for (auto _ : state) {
        // Opening the game and dropping the bar stay off the clock; one timed iteration is the 54
        // frames of the clear.
        state.PauseTiming();
        bench.openGameBeforeTheClear();
        BlockBench::drop();
        state.ResumeTiming();
        for (int k = 0; k < kClearFrames; ++k) {
            director->mainLoop(kFrame);
        }
        benchmark::DoNotOptimize(director->drawList().size());
    }
    // 1 means that the node named "clearing" was gone after the last iteration, so the timed
    // frames covered the whole clear. It has to be read before the reset below, as board() needs
    // the running scene.
    state.counters["cleared"] = BlockBench::board()->getChildByName("clearing") == nullptr ? 1 : 0;
    // The inverted rate gives seconds per frame: 100 iterations are 5400 frames, and if they take
    // 2.7 s the counter shows 0.5 ms.
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations() * kClearFrames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(BM_FrameDuringAFiveColumnClear)->Unit(benchmark::kMillisecond);

// The frame in which the last shrunk sprites go.
void BM_LastFrameOfAFiveColumnClear(benchmark::State& state)
{
    BlockBench bench;
    auto* director = tw::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        bench.openGameBeforeTheClear();
        BlockBench::drop();
        // 53 frames run untimed, which leaves just the 54th for the clock.
        for (int k = 0; k < kClearFrames - 1; ++k) {
            director->mainLoop(kFrame);
        }
        state.ResumeTiming();
        director->mainLoop(kFrame);
    }
    state.counters["cleared"] = BlockBench::board()->getChildByName("clearing") == nullptr ? 1 : 0;
    director->reset();
}
BENCHMARK(BM_LastFrameOfAFiveColumnClear)->Unit(benchmark::kMicrosecond);

// Times the three touch events alone. No frame runs after them, so the clear they start is dropped
// when the next iteration replaces the scene.
void BM_DropThatCompletesFiveColumns(benchmark::State& state)
{
    BlockBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.openGameBeforeTheClear();
        state.ResumeTiming();
        BlockBench::drop();
    }
    tw::Director::getInstance()->reset();
}
BENCHMARK(BM_DropThatCompletesFiveColumns)->Unit(benchmark::kMicrosecond);

} // namespace
