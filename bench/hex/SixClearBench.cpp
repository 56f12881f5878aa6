// One director frame of the Hex scene while a drop's three lines clear (row 4 and the two short
// diagonals through cell 26), against a frame of the same scene at rest. Each timed frame is one
// mainLoop; a new clear is set up, untimed, whenever the last one ends.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "hex/SixGameScene.h"
#include "hex/SixTetrisLayer.h"
#include "hex/SixUserData.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Row 4 and the diagonals 0 ... 26 and 26 ... 56: cell 26 completes all three.
constexpr int kDrop = 26;
constexpr int kLines[] = {26, 27, 28, 29, 30, 31, 32, 33, 34, 0, 5, 11, 18, 35, 43, 50, 56};

void prepareEngine()
{
    auto* files = tw::FileUtils::getInstance();
    files->setWritablePath("/tmp/tw-hex-bench/");
    tw::Settings::reset();
    files->setResourceRoot(TW_RES_DIR);
    files->setSearchPaths({});
    ResourceUtil::initLocal(GAME_NAME_HEXAGON);
    tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("6res/all_image.plist");
    auto* view = tw::Director::getInstance()->getView();
    view->setFrameSize(750, 1334);
    view->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
}

void frames(int count)
{
    for (int i = 0; i < count; ++i) {
        tw::Director::getInstance()->mainLoop(kFrame);
    }
}

void touch(tw::EventTouch::EventCode code, const tw::Vec2& at)
{
    tw::Director::getInstance()->handleTouch(code, 0, at);
    frames(1);
}

SixTetrisLayer* openStoredGame()
{
    for (int cell = 0; cell < SixTetrisLayer::kCellCount; ++cell) {
        const bool filled = std::find(std::begin(kLines), std::end(kLines), cell) != std::end(kLines);
        SixUserData::setDataByIndex(cell, filled && cell != kDrop ? 7 : -1);
    }
    for (int slot = 0; slot < SixTetrisLayer::kTraySlots; ++slot) {
        SixUserData::setBottomTetris(slot, slot == 0 ? 0 : 4);
    }
    auto* director = tw::Director::getInstance();
    director->reset();
    director->runWithScene(SixGameScene::createScene());
    frames(40);
    auto* game = dynamic_cast<SixGameScene*>(director->getRunningScene()->getChildren().front());
    if (game == nullptr) {
        throw std::runtime_error("the Hex scene did not start");
    }
    return game->getBoard();
}

// Opens the stored game and drops the single cell on the gap: the three lines start to clear.
SixTetrisLayer* startClear()
{
    SixTetrisLayer* board = openStoredGame();
    const SixMyShape* single = board->getTray().front();
    touch(tw::EventTouch::EventCode::BEGAN, single->getPosition());
    const tw::Vec2 target = board->getCellCentre(kDrop) - tw::Vec2{0.0f, SixTetrisLayer::kDragLift};
    touch(tw::EventTouch::EventCode::MOVED, target);
    touch(tw::EventTouch::EventCode::ENDED, target);
    return board;
}

double timedFrame()
{
    const auto start = std::chrono::steady_clock::now();
    tw::Director::getInstance()->mainLoop(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameDuringThreeLineClear(benchmark::State& state)
{
    prepareEngine();
    SixTetrisLayer* board = startClear();
    double longest = 0.0;
    for (auto _ : state) {
        const double seconds = timedFrame();
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
        if (!board->isClearing()) {
            board = startClear();
        }
    }
    state.counters["longest_ms"] = longest * 1000.0;
    tw::Director::getInstance()->reset();
}
BENCHMARK(BM_FrameDuringThreeLineClear)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameAtRest(benchmark::State& state)
{
    prepareEngine();
    openStoredGame();
    for (auto _ : state) {
        state.SetIterationTime(timedFrame());
    }
    tw::Director::getInstance()->reset();
}
BENCHMARK(BM_FrameAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
