#pragma once
// A Block game in process: a fresh store per test, the built resource tree with the Block search
// paths and atlas, a phone frame, and helpers to lay out a stored game, drag pieces by touch and
// read the board as text (one string per row, top row first; '.' empty, '1' ... '9', 'A', 'B' the
// TetrisType of the cell).

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "block/loGameScene.h"
#include "block/loOverLayer.h"
#include "block/loPauseLayer.h"
#include "block/loTetrisLayer.h"
#include "block/loUserData.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/PlatformClock.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"

namespace blocktest {

inline constexpr float kFrame = 1.0f / 60.0f;
using Board = std::vector<std::string>;

inline char cellChar(int type)
{
    if (type == 0) {
        return '.';
    }
    return type < 10 ? static_cast<char>('0' + type) : static_cast<char>('A' + type - 10);
}

inline int cellType(char c)
{
    if (c == '.') {
        return 0;
    }
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Eight rows of '.' for an empty board.
inline Board emptyBoard() { return Board(8, std::string(8, '.')); }

// The board a reader of `type(i, j)` gives, top row first.
template <class TypeOf>
Board boardOf(TypeOf type)
{
    Board rows;
    for (int j = 7; j >= 0; --j) {
        std::string row;
        for (int i = 0; i < 8; ++i) {
            row.push_back(cellChar(type(i, j)));
        }
        rows.push_back(row);
    }
    return rows;
}

inline Board storedBoard()
{
    return boardOf([](int i, int j) { return loUserData::getDataByIndex(i, j); });
}

inline void storeBoard(const Board& rows)
{
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            loUserData::setDataByIndex(i, j, cellType(rows[static_cast<std::size_t>(7 - j)][static_cast<std::size_t>(i)]));
        }
    }
}

inline void storeTray(int left, int middle, int right)
{
    loUserData::setBottomTetris(0, left);
    loUserData::setBottomTetris(1, middle);
    loUserData::setBottomTetris(2, right);
}

// What a test goes on with: a missing one fails the test (GoogleTest reports the exception).
template <class T>
T& required(T* object, const std::string& what)
{
    if (!object) {
        throw std::runtime_error("missing " + what);
    }
    return *object;
}

// A child by name, of the given kind.
template <class T = tw::Node>
T& child(const tw::Node& parent, const std::string& name)
{
    return required(dynamic_cast<T*>(parent.getChildByName(name)), name);
}

inline std::vector<int> storedTray()
{
    return {loUserData::getBottomTetris(0), loUserData::getBottomTetris(1), loUserData::getBottomTetris(2)};
}

class BlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interstitial gate remembers the last one for the process: each test starts a day later.
        static long nextStart = tw::PlatformClock::kDefaultStartSeconds;
        tw::PlatformClock::setHeadlessStart(nextStart);
        nextStart += 86400;
        registerActivity();
        auto* files = tw::FileUtils::getInstance();
        files->setWritablePath(data.path());
        tw::Settings::reset();
        files->setResourceRoot(std::string(TW_RES_DIR) + "/");
        files->setSearchPaths({});
        ResourceUtil::initLocal(GAME_NAME_BLOCK);
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("10res/all_image.plist");
        auto* director = tw::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(750, 1334);
        director->getView()->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
        srand48(1);
    }

    void TearDown() override
    {
        tw::RegistryBridge::install();
        tw::Director::getInstance()->reset();
        tw::FileUtils::getInstance()->setSearchPaths({});
        tw::Settings::reset();
    }

    // Runs a new Block scene (resuming whatever is stored) and one frame.
    static void openGame()
    {
        auto* director = tw::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(loGameScene::createScene());
        } else {
            director->runWithScene(loGameScene::createScene());
        }
        runFrames(1);
    }

    // The running Block scene layer (a Block scene must be running).
    static loGameScene* scene()
    {
        return static_cast<loGameScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front());
    }
    static loTetrisLayer* board() { return scene()->getBoard(); }

    static void runFrames(int frames)
    {
        for (int k = 0; k < frames; ++k) {
            tw::Director::getInstance()->mainLoop(kFrame);
        }
    }
    static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static void touch(tw::EventTouch::EventCode code, const tw::Vec2& at)
    {
        tw::Director::getInstance()->handleTouch(code, 0, at);
    }

    // Replaces the tray by the given types (0 leaves a slot empty), as a resumed tray is dealt.
    static void dealTray(int left, int middle, int right)
    {
        storeTray(left, middle, right);
        board()->make3Tetris(false, true);
        runFrames(31);
    }

    // The tray piece of a slot (0 left ... 2 right), or null.
    static loTetris* findTrayPiece(int slot)
    {
        for (const tw::RefPtr<loTetris>& piece : board()->getTray()) {
            if (piece->getTag() == slot + 1) {
                return piece.get();
            }
        }
        return nullptr;
    }
    static loTetris& trayPiece(int slot)
    {
        return required(findTrayPiece(slot), "tray piece " + std::to_string(slot));
    }

    // Down on the piece, one move that puts its reference point at `to`, up.
    static void dragPieceTo(const loTetris& piece, const tw::Vec2& to)
    {
        const tw::Vec2 finger = to - tw::Vec2{0.0f, loTetrisLayer::kLift};
        touch(tw::EventTouch::EventCode::BEGAN, piece.getPosition());
        touch(tw::EventTouch::EventCode::MOVED, finger);
        touch(tw::EventTouch::EventCode::ENDED, finger);
    }
    static void dropOnCell(int slot, int i, int j) { dragPieceTo(trayPiece(slot), board()->getCellCentre(i, j)); }

    // The effects played since the last look.
    static std::vector<std::string> playedEffects()
    {
        std::vector<std::string> files;
        for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
            if (call.operation == "playEffect") {
                files.push_back(call.file);
            }
        }
        return files;
    }

    static Board shownBoard()
    {
        return boardOf([](int i, int j) {
            const tw::Sprite* cell = board()->getCell(i, j);
            return cell ? cell->getTag() : 0;
        });
    }

    // The activity's three methods, counted; hasVideoAd answers videoReady.
    void registerActivity()
    {
        constexpr const char* kActivity = "com/tarnwick/puzzle/AppActivity";
        tw::RegistryBridge* bridge = tw::RegistryBridge::install();
        bridge->registerStaticMethod(kActivity, "showInterAd", "()V", [this] { ++interstitials; });
        bridge->registerStaticMethod(kActivity, "hasVideoAd", "()Z", [this] { return videoReady; });
        bridge->registerStaticMethod(kActivity, "playVideoAd", "()V", [this] { ++videos; });
    }

    tw::testing::TempFolder data;
    int interstitials = 0;
    int videos = 0;
    bool videoReady = false;
};

} // namespace blocktest
