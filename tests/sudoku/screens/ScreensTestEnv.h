#pragma once
// What the Sudoku screen tests share: a fresh store and writable folder per test, the built resource
// tree with the Sudoku search paths, a stand-in activity (interstitials and videos counted, a video
// ready or not), the phone frame, the scene opened as the hub opens it, and helpers that touch the
// board and click the widgets of the screens as a player would.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/EnumGameName.h"
#include "app/GameData.h"
#include "app/LayerController.h"
#include "app/ResourceUtil.h"
#include "app/UserData.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "hub/AppMain.h"
#include "sudoku/core/LevelData.h"
#include "sudoku/core/SudokuBoard.h"
#include "sudoku/screens/GameLayerController.h"
#include "sudoku/screens/MainScene.h"
#include "sudoku/screens/SoundManager.h"
#include "tests/engine/storage/TempFolder.h"

namespace screens_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kActivity = "com/tarnwick/puzzle/AppActivity";

inline void runFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        tw::Director::getInstance()->mainLoop(kFrame);
    }
}

inline void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

// "operation file" of each sound call since the last look.
inline std::vector<std::string> soundCalls()
{
    std::vector<std::string> calls;
    for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
        calls.push_back(call.operation + " " + call.file);
    }
    return calls;
}

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interstitial gate lives for the process: each test starts a day after the last.
        static long start = tw::PlatformClock::kDefaultStartSeconds;
        start += 86400;
        tw::PlatformClock::setHeadlessStart(start);
        auto* files = tw::FileUtils::getInstance();
        files->setWritablePath(data.path());
        tw::Settings::reset();
        tw::Director::getInstance()->reset();
        tw::View* view = tw::Director::getInstance()->getView();
        view->setFrameSize(750, 1334);
        view->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
        files->setResourceRoot(TW_RES_DIR);
        files->setSearchPaths({});
        ResourceUtil::initLocal(GAME_NAME_SUDOKU);
        // The purse and the sound switch are process-wide: back to a fresh install's values.
        GameData::getInstance()->setMoney(30);
        GameData::getInstance()->setToolTips(6);
        SoundManager::getInstance()->setSoundSwitch(true);
        bridge = tw::RegistryBridge::install();
        bridge->registerStaticMethod(kActivity, "showInterAd", "()V", [this] { ++interstitials; });
        bridge->registerStaticMethod(kActivity, "hasVideoAd", "()Z", [this] { return videoReady; });
        bridge->registerStaticMethod(kActivity, "playVideoAd", "()V", [this] { ++videosPlayed; });
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
    }

    void TearDown() override
    {
        tw::Director::getInstance()->reset();
        tw::RegistryBridge::install();
        tw::Settings::reset();
    }

    // A fresh install (new data folder and store) with `kind` difficulty 1 level 1 as the current
    // level, for the next open(); one test may so play several cases from the start.
    void freshInstall(GameType kind)
    {
        tw::Director::getInstance()->reset();
        caseFolder.emplace();
        tw::FileUtils::getInstance()->setWritablePath(caseFolder->path());
        tw::Settings::reset();
        GameData::getInstance()->setMoney(30);
        GameData::getInstance()->setToolTips(6);
        UserData::setCurType(kind);
        UserData::setCurDiff(1);
        UserData::setCurLevelId(1);
        interstitials = 0;
        videosPlayed = 0;
        logs.take();
    }
    // The scene as the hub starts it, at the first frame of its start banner.
    void openOnTheBanner()
    {
        tw::Director::getInstance()->runWithScene(MainScene::createScene());
        scene = dynamic_cast<MainScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(scene, nullptr);
    }
    // The scene as the hub starts it, past the start banner.
    void open()
    {
        openOnTheBanner();
        runSeconds(GameLayerController::kBannerSeconds + 0.1f);
    }

    GameLayerController* play() const { return scene->getGameController(); }
    SudokuBoard* board() const { return play()->getBoard(); }

    // The first node named `name` under `parent` (depth-first), as a T.
    template <class T = tw::Node>
    static T* in(tw::Node* parent, const std::string& name)
    {
        return tw::ui::Helper::seekByName<T>(parent, name);
    }
    template <class T = tw::Node>
    static T* child(const LayerController* controller, const std::string& name)
    {
        return in<T>(controller->getLayer(), name);
    }
    static std::string text(const LayerController* controller, const std::string& name)
    {
        const auto* label = child<tw::ui::TextAtlas>(controller, name);
        return label ? label->getString() : "(missing)";
    }
    // Visible with every ancestor.
    static bool shown(const tw::Node* node)
    {
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }
    // The screen's node stands at the centre of the window.
    static bool isCentred(const LayerController* controller)
    {
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        return controller->isShow() && controller->getLayer()->getPosition() == tw::Vec2(win.width / 2, win.height / 2);
    }

    static void touch(const tw::Vec2& at)
    {
        auto* director = tw::Director::getInstance();
        director->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, at);
        runFrames(1);
        director->handleTouch(tw::EventTouch::EventCode::ENDED, 0, at);
        runFrames(1);
    }
    static void click(const tw::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const tw::Size size = node->getContentSize();
        touch(node->convertToWorldSpace(tw::Vec2(size.width / 2, size.height / 2)));
    }
    static void click(const LayerController* controller, const std::string& name) { click(child(controller, name)); }
    static void click(tw::Node* parent, const std::string& name) { click(in(parent, name)); }

    void touchCell(int row, int col) { touch(board()->convertToWorldSpace(board()->getPosByIndex(row, col))); }
    // The pad key of the number on the pad of the board's size.
    void pressKey(int number)
    {
        const std::string pad = board()->getSize() == 9 ? "Panel_9g" : board()->getSize() == 6 ? "Panel_6g" : "Panel_4g";
        click(in(child(play(), pad), "btn_" + std::to_string(number)));
    }
    void enterNumber(int row, int col, int number)
    {
        touchCell(row, col);
        pressKey(number);
    }

    // The solution of (row, col) of the board's level.
    int answerOf(int row, int col) const
    {
        for (const auto& record : LevelData::getInstance()->parseAnswerJsonFile(
                 board()->getGameType(), board()->getDifficulty(), board()->getLevel())) {
            if (record->row == row && record->col == col) {
                return record->num;
            }
        }
        return 0;
    }
    // The cells that are empty now, as (row, col).
    std::vector<std::pair<int, int>> emptyCells() const
    {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < board()->getSize(); ++row) {
            for (int col = 0; col < board()->getSize(); ++col) {
                if (board()->getCell(row, col) == nullptr) {
                    cells.emplace_back(row, col);
                }
            }
        }
        return cells;
    }
    // Fills every empty cell but `leave` of them with its solution through the pad.
    void solve(std::size_t leave = 0)
    {
        std::vector<std::pair<int, int>> cells = emptyCells();
        cells.resize(cells.size() - std::min(leave, cells.size()));
        for (const auto& [row, col] : cells) {
            enterNumber(row, col, answerOf(row, col));
        }
    }

    tw::testing::TempFolder data;
    std::optional<tw::testing::TempFolder> caseFolder; // the data folder of freshInstall
    tw::RegistryBridge* bridge = nullptr;
    int interstitials = 0;
    int videosPlayed = 0;
    bool videoReady = false;
    MainScene* scene = nullptr;
    tw::ScopedLogCapture logs;
};

} // namespace screens_test
