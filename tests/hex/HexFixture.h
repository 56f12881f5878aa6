#pragma once
// A fresh engine with the built resource tree for the Hex tests: empty store, the Hex search paths
// and atlas, a phone frame, and helpers to store a game, open the scene and drag pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "hub/AppMain.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "hex/SixGameScene.h"
#include "hex/SixTetrisLayer.h"
#include "hex/SixUserData.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/hex/HexModel.h"

namespace hextest {

inline constexpr float kFrame = 1.0f / 60.0f;

class HexFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::PlatformClock::setHeadlessStart(tw::PlatformClock::kDefaultStartSeconds);
        auto* files = tw::FileUtils::getInstance();
        files->setWritablePath(data.path());
        tw::Settings::reset();
        files->setResourceRoot(TW_RES_DIR);
        files->setSearchPaths({});
        ResourceUtil::initLocal(GAME_NAME_HEXAGON);
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("6res/all_image.plist");
        tw::Director::getInstance()->reset();
        setFrame(750, 1334);
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
        tw::Log::clearCaptured();
        srand48(1);
    }

    void TearDown() override
    {
        tw::Director::getInstance()->reset();
        tw::FileUtils::getInstance()->setSearchPaths({});
        tw::Settings::reset();
    }

    static void setFrame(float width, float height)
    {
        tw::View* view = tw::Director::getInstance()->getView();
        view->setFrameSize(width, height);
        const tw::Size design = AppMain::designSizeFor(tw::Size(width, height));
        view->setDesignResolutionSize(design.width, design.height, tw::ResolutionPolicy::SHOW_ALL);
    }

    static void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            tw::Director::getInstance()->mainLoop(kFrame);
        }
    }

    static void touch(tw::EventTouch::EventCode code, const tw::Vec2& at)
    {
        tw::Director::getInstance()->handleTouch(code, 0, at);
        runFrames(1);
    }

    // Writes a stored game: cell -> ShapeType, the three tray slots, the last score.
    static void storeGame(const std::map<int, int>& cells, const std::array<int, 3>& tray, int lastScore = 0)
    {
        for (int cell = 0; cell < kCells; ++cell) {
            const auto found = cells.find(cell);
            SixUserData::setDataByIndex(cell, found == cells.end() ? -1 : found->second);
        }
        for (int slot = 0; slot < 3; ++slot) {
            SixUserData::setBottomTetris(slot, tray[static_cast<std::size_t>(slot)]);
        }
        SixUserData::setLastScore(lastScore);
    }

    // Every cell but `except` holding a piece of type 5.
    static std::map<int, int> filledExcept(const std::vector<int>& cells, const std::vector<int>& except)
    {
        std::map<int, int> stored;
        for (int cell : cells) {
            if (std::find(except.begin(), except.end(), cell) == except.end()) {
                stored[cell] = 5;
            }
        }
        return stored;
    }

    // Runs a new Hex scene as the running scene and returns its game layer.
    SixGameScene* open()
    {
        auto* director = tw::Director::getInstance();
        director->runWithScene(SixGameScene::createScene());
        runFrames(1);
        return running();
    }

    static SixGameScene* running()
    {
        tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<SixGameScene*>(scene->getChildren().front());
    }

    static SixTetrisLayer* board() { return running() ? running()->getBoard() : nullptr; }

    // The tray piece in a slot (1 ... 3), or null.
    static SixMyShape* slot(int tag)
    {
        for (const auto& piece : board()->getTray()) {
            if (piece->getTag() == tag) {
                return piece;
            }
        }
        return nullptr;
    }

    // Picks the piece up at its place and lets go where its first cell is over `target` (a point
    // in the layer, normally a cell centre).
    static void dragTo(const SixMyShape* piece, const tw::Vec2& target)
    {
        const tw::Vec2 from = piece->getPosition();
        const tw::Vec2 to = target - tw::Vec2{0.0f, SixTetrisLayer::kDragLift};
        touch(tw::EventTouch::EventCode::BEGAN, from);
        for (int step = 1; step <= 4; ++step) {
            touch(tw::EventTouch::EventCode::MOVED, from.lerp(to, static_cast<float>(step) / 4.0f));
        }
        touch(tw::EventTouch::EventCode::ENDED, to);
    }

    static void dropOn(const SixMyShape* piece, int cell) { dragTo(piece, board()->getCellCentre(cell)); }

    // Frames until every running clear has ended.
    static void settle()
    {
        for (int i = 0; i < 60 * 60 && board() && board()->isClearing(); ++i) {
            runFrames(1);
        }
    }

    // The button of this tag under `root`, at any depth.
    static tw::ui::Button* button(tw::Node* root, int tag)
    {
        for (tw::Node* child : root->getChildren()) {
            if (auto* found = dynamic_cast<tw::ui::Button*>(child); found && child->getTag() == tag) {
                return found;
            }
            if (tw::ui::Button* below = button(child, tag)) {
                return below;
            }
        }
        return nullptr;
    }

    // The sprites of cleared cells that are still shrinking.
    static std::vector<tw::Node*> vanishing()
    {
        std::vector<tw::Node*> found;
        for (tw::Node* child : board()->getChildren()) {
            if (child->getName() == SixTetrisLayer::kVanishingName) {
                found.push_back(child);
            }
        }
        return found;
    }

    // The board as the layer holds it.
    static Board layerBoard()
    {
        Board cells = emptyBoard();
        for (int cell = 0; cell < kCells; ++cell) {
            if (const tw::Sprite* sprite = board()->getCell(cell)) {
                cells[static_cast<std::size_t>(cell)] = sprite->getTag();
            }
        }
        return cells;
    }

    static Board storedBoard()
    {
        Board cells;
        for (int cell = 0; cell < kCells; ++cell) {
            cells[static_cast<std::size_t>(cell)] = SixUserData::getDataByIndex(cell);
        }
        return cells;
    }

    static std::vector<std::string> soundFiles()
    {
        std::vector<std::string> files;
        for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
            if (call.operation == "playEffect") {
                files.push_back(call.file);
            }
        }
        return files;
    }

    tw::testing::TempFolder data;
};

} // namespace hextest
