// The Sudoku scene and its play screen on the shipped layouts and the built art: the level it opens,
// the one-second clock, what leaving the screen stores, hints bought and granted, success and the
// result screen's buttons.

#include <gtest/gtest.h>

#include <string>

#include "app/HubLink.h"
#include "app/UserData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "hub/MXMainScene.h"
#include "hub/VideoReward.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/GameEvent.h"
#include "sudoku/screens/GameManager.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/ShopLayerController.h"
#include "tests/sudoku/screens/ScreensTestEnv.h"

namespace {

using screens_test::runFrames;
using screens_test::runSeconds;

// Runs the Sudoku scene on its real layouts and checks its screens against the stored keys and the
// saved board file. Tests store a current level first when they need a particular one, then open
// the scene, act through taps and let frames pass for slides, dialogs and clock ticks. The scene's
// clock, the game manager's events and the play screen's elapsed time are followed together, since
// starting, pausing, leaving and solving touch all three. Waits often carry a small extra fraction
// of a second so that a check does not fall on the very frame of a tick or the end of a slide.
class PlayScreenTest : public screens_test::ScreensTest {
protected:
    // The home buttons go back through the frame's link, which the hub fills when the program starts.
    void SetUp() override
    {
        ScreensTest::SetUp();
        HubLink::registerHub(MXMainScene::createScene);
    }
    void TearDown() override
    {
        HubLink::registerHub(nullptr);
        ScreensTest::TearDown();
    }
    // Writes the three keys the scene reads when it opens, so it has to be called before open().
    // Nothing is checked here, which lets the tests store combinations that name no level.
    static void storeCurrentLevel(int kind, int difficulty, int level)
    {
        UserData::setCurType(kind);
        UserData::setCurDiff(difficulty);
        UserData::setCurLevelId(level);
    }
    std::string titleFrame() const
    {
        const auto* title = child<tw::Sprite>(play(), "title");
        // Falls back to a readable word when the layout has no such sprite, so the comparison
        // fails with a clear message instead of a null access.
        return title ? title->getImageName() : "(missing)";
    }
    // Asks whether the key exists rather than for its value. A stored time of 0 counts as present,
    // which a check of the number alone could not tell from a key never written.
    static bool present(const std::string& key) { return tw::Settings::getInstance()->describe(key).present; }
    bool savedBoardExists(const std::string& name) const
    {
        return tw::FileUtils::getInstance()->isFileExist(data.path() + name);
    }
};

TEST_F(PlayScreenTest, OpensOnTheStoredCurrentLevelOrFallsBackToTheFirst)
{
    struct Case {
        int kind, difficulty, level; // stored; 0 for nothing stored
        GameType openedKind;
        int openedDifficulty, openedLevel;
        const char* levelNumber;
        const char* title;
        const char* pad;
        const char* overlay; // shown over the 9 x 9 grid, or null
        bool fellBack;
    };
    // Level numbers run on through the 9 x 9 kinds, with 30 levels to a difficulty and three
    // difficulties to a kind: kind 4, difficulty 2, level 17 is 90 + 30 + 17 = 137, and kind 5,
    // difficulty 3, level 5 is 180 + 60 + 5 = 245. The rows that fall back have a second
    // difficulty on a 4 x 4 board, an unknown kind, level 31 of 30, and difficulty 0. With nothing
    // stored the same first level opens, but this is not logged as a fallback.
    const Case cases[] = {
        {0, 0, 0, GAME_9G, 1, 1, "1", "pic/title_9g_1.png", "Panel_9g", nullptr, false},
        {4, 2, 17, GAME_PG, 2, 17, "137", "pic/title_pg_2.png", "Panel_9g", "bg_pg", false},
        {5, 3, 5, GAME_XG, 3, 5, "245", "pic/title_xg_3.png", "Panel_9g", "bg_xg", false},
        {1, 1, 60, GAME_4G, 1, 60, "60", "pic/title_4g.png", "Panel_4g", nullptr, false},
        {2, 1, 7, GAME_6G, 1, 7, "7", "pic/title_6g.png", "Panel_6g", nullptr, false},
        {1, 2, 5, GAME_9G, 1, 1, "1", "pic/title_9g_1.png", "Panel_9g", nullptr, true},
        {6, 1, 1, GAME_9G, 1, 1, "1", "pic/title_9g_1.png", "Panel_9g", nullptr, true},
        {3, 1, 31, GAME_9G, 1, 1, "1", "pic/title_9g_1.png", "Panel_9g", nullptr, true},
        {3, 0, 4, GAME_9G, 1, 1, "1", "pic/title_9g_1.png", "Panel_9g", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.difficulty) + " " + std::to_string(c.level));
        // Drops the scene of the previous case and moves to an empty folder with new settings, so
        // a level stored by one case cannot be read by the next.
        tw::Director::getInstance()->reset();
        tw::testing::TempFolder folder;
        tw::FileUtils::getInstance()->setWritablePath(folder.path());
        tw::Settings::reset();
        // Kind 0 leaves the keys unwritten, which is a different case from storing zeros.
        if (c.kind != 0) {
            storeCurrentLevel(c.kind, c.difficulty, c.level);
        }
        logs.take();
        open();
        EXPECT_TRUE(isCentred(play()));
        EXPECT_EQ(play()->getGameType(), c.openedKind);
        EXPECT_EQ(play()->getDifficulty(), c.openedDifficulty);
        EXPECT_EQ(play()->getLevel(), c.openedLevel);
        ASSERT_NE(board(), nullptr);
        EXPECT_EQ(board()->getGameType(), c.openedKind);
        EXPECT_EQ(text(play(), "level_num"), c.levelNumber);
        EXPECT_EQ(titleFrame(), c.title);
        EXPECT_EQ(text(play(), "game_time"), "00/00/00");
        for (const char* pad : {"Panel_9g", "Panel_6g", "Panel_4g"}) {
            // Compares visibility with the expected name for each pad, so the two pads that do not
            // fit the board are checked as hidden too.
            EXPECT_EQ(shown(child(play(), pad)), std::string(pad) == c.pad) << pad;
        }
        const BgLayerController* bg = scene->getBgController();
        for (const char* overlay : {"bg_pg", "bg_xg"}) {
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined. A case without an overlay expects both to be hidden.
            EXPECT_EQ(shown(child(bg, overlay)), c.overlay && std::string(overlay) == c.overlay) << overlay;
        }
        // The board lies on its grid.
        const char* grid = c.openedKind == GAME_4G ? "bg_4g" : c.openedKind == GAME_6G ? "bg_6g" : "bg_9g";
        EXPECT_TRUE(shown(child(bg, grid)));
        // Both origins are taken in world space because the board and the grid have different
        // parents. If they differed, the numbers would lie beside the drawn cells.
        EXPECT_EQ(board()->convertToWorldSpace(tw::Vec2::ZERO), child(bg, grid)->convertToWorldSpace(tw::Vec2::ZERO));
        EXPECT_EQ(logs.contains("MainScene: the current level"), c.fellBack);
        // The file must name the level that was opened, not the one that was asked for: a stored
        // kind 6 ends up here as kind 3, difficulty 1, level 1.
        const tw::ValueMap last = tw::FileUtils::getInstance()->getValueMapFromFile(folder.path() + "lastgame.plist");
        EXPECT_EQ(last.at("type").asInt(), c.openedKind);
        EXPECT_EQ(last.at("diff").asInt(), c.openedDifficulty);
        EXPECT_EQ(last.at("level").asInt(), c.openedLevel);
    }
}

TEST_F(PlayScreenTest, TheClockTicksOnceASecondWhileTheGameRunsAndNeverTwice)
{
    open();
    ASSERT_TRUE(scene->isClockRunning());
    const int start = play()->getElapsed();
    runSeconds(3);
    EXPECT_EQ(play()->getElapsed(), start + 3);
    // Adds one digit to a fixed prefix, which works as long as the sum stays below 10.
    EXPECT_EQ(text(play(), "game_time"), "00/00/0" + std::to_string(start + 3));

    // Starting again, or resuming a running game, keeps one timer.
    GameManager::getInstance()->start();
    GameManager::getInstance()->resume();
    // Two and a half seconds hold two whole ticks, so the time goes from 3 to 5. Had the extra
    // start or resume added a timer, those seconds would count double.
    runSeconds(2.5f);
    EXPECT_EQ(play()->getElapsed(), start + 5);

    // Pause, restart from the pause screen, then a start event: still one timer.
    click(play(), "btn_pause");
    EXPECT_TRUE(isCentred(scene->getPauseController()));
    EXPECT_FALSE(scene->isClockRunning());
    // Three seconds under the pause screen must leave the time where it was, which shows that the
    // clock is stopped and not merely hidden.
    runSeconds(3);
    EXPECT_EQ(play()->getElapsed(), start + 5);
    click(scene->getPauseController(), "btn_restart");
    runSeconds(LayoutUtil::kPanelSlideSeconds + 0.05f);
    EXPECT_FALSE(scene->getPauseController()->isShow());
    EXPECT_EQ(play()->getElapsed(), 0);
    // The restart has already set the clock going, so this start finds it running. The 4.25
    // seconds that follow then give 4 and not about 8, and the quarter second keeps the check
    // clear of the next tick.
    GameManager::getInstance()->start();
    runSeconds(4.25f);
    EXPECT_EQ(play()->getElapsed(), 4);

    // Over stops it for good.
    GameManager::getInstance()->over();
    runSeconds(3);
    EXPECT_EQ(play()->getElapsed(), 4);
    EXPECT_FALSE(scene->isClockRunning());
}

TEST_F(PlayScreenTest, ATimeOfAnHourAndMoreShowsAndTicksOn)
{
    UserData::setLevelSwitch(GAME_9G, 1, 1, true);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds: 3600 + 120 + 5. Together with the play
    // flag, which marks the level as in play, this makes the scene resume from the stored time
    // instead of from 0.
    UserData::setLevelTime(GAME_9G, 1, 1, 3725);
    UserData::setLevelPlay(GAME_9G, 1, 1, true);
    // Runs the scene directly rather than through open(), so that the time can be read before any
    // frame has passed and then followed through the banner and a single tick.
    tw::Director::getInstance()->runWithScene(MainScene::createScene());
    scene = dynamic_cast<MainScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(text(play(), "game_time"), "01/02/05");
    runSeconds(GameLayerController::kBannerSeconds + 1.0f);
    EXPECT_EQ(text(play(), "game_time"), "01/02/06");
}

TEST_F(PlayScreenTest, LeavingStoresTimeAndBoardOnlyWhileTheLevelIsInPlay)
{
    open();
    runSeconds(5);
    // The clock has run for five seconds, but nothing was entered, so the level does not count as
    // in play. Neither a time nor a board file may appear.
    play()->exit();
    EXPECT_FALSE(present("level_time_3_1_1"));
    EXPECT_FALSE(savedBoardExists("3_1_1data.plist"));

    scene->gotoGame();
    runSeconds(1.2f);
    const auto [row, col] = emptyCells().front();
    // The first entry is what puts the level in play; from here on leaving has something to store.
    enterNumber(row, col, 5);
    EXPECT_TRUE(UserData::getLevelPlay(GAME_9G, 1, 1));
    runSeconds(3);
    const int elapsed = play()->getElapsed();
    play()->exit();
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 1), elapsed);
    EXPECT_TRUE(UserData::getLevelSwitch(GAME_9G, 1, 1));
    const tw::ValueMap saved = tw::FileUtils::getInstance()->getValueMapFromFile(data.path() + "3_1_1data.plist");
    // One entry on a board full of givens gives one saved cell, so the file holds the player's
    // cells and not the givens. The key is row times 9 plus column: row 2, column 4 is 22.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.at(std::to_string(row * 9 + col)).asInt(), 5);

    // Entering again restores the cell and the time.
    scene->gotoGame();
    ASSERT_NE(board()->getCell(row, col), nullptr);
    EXPECT_EQ(board()->getCell(row, col)->getNum(), 5);
    // The time goes on from where the level was left, without the reset to 0 that a level not in
    // play would get.
    EXPECT_EQ(play()->getElapsed(), elapsed);
}

// Nothing waits for the level to be left: each change, and a restart from the pause screen, is
// stored as it happens, so a process killed at any moment comes back to what was shown.
TEST_F(PlayScreenTest, ChangesAndARestartAreStoredAsTheyHappen)
{
    open();
    runSeconds(3);
    const auto [row, col] = emptyCells().front();
    enterNumber(row, col, 5);
    const int elapsed = play()->getElapsed();
    ASSERT_GE(elapsed, 3);
    EXPECT_TRUE(UserData::getLevelPlay(GAME_9G, 1, 1));
    // Read straight after the entry, with the play screen still open, so the time cannot have come
    // from leaving it.
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 1), elapsed);
    const std::string file = data.path() + "3_1_1data.plist";
    EXPECT_EQ(tw::FileUtils::getInstance()->getValueMapFromFile(file).size(), 1u);

    click(play(), "btn_pause");
    runSeconds(LayoutUtil::kPanelSlideSeconds + 0.05f);
    click(scene->getPauseController(), "btn_restart");
    runSeconds(LayoutUtil::kPanelSlideSeconds + 0.05f);
    ASSERT_EQ(play()->getElapsed(), 0);
    // The restart has to overwrite the earlier time and board at once. If either were left, a kill
    // here would bring back the old 5 or the old seconds. The file stays in place with no cells in
    // it.
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 1), 0);
    EXPECT_TRUE(savedBoardExists("3_1_1data.plist"));
    EXPECT_TRUE(tw::FileUtils::getInstance()->getValueMapFromFile(file).empty()) << "the fresh board";
}

// A phone may kill the application in the background: the level in play is kept then, and when the
// game is left through a home button, and no screen moves.
TEST_F(PlayScreenTest, BackgroundAndLeavingTheGameKeepTheLevelInPlay)
{
    open();
    const auto [row, col] = emptyCells().front();
    enterNumber(row, col, 7);
    // Lets the clock move on after the entry, which stored the time of its own moment. The
    // background call then has a newer time to store, so the comparison cannot pass on the old
    // one.
    runSeconds(2);
    AppMain app;
    app.applicationDidEnterBackground();
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 1), play()->getElapsed());
    EXPECT_TRUE(savedBoardExists("3_1_1data.plist"));
    EXPECT_TRUE(isCentred(play()));
    app.applicationWillEnterForeground();

    // Both coordinates come from the first empty cell, and both are worked out before the number
    // goes in, so they name the same cell. This second entry is why the file holds two cells after
    // the home button.
    enterNumber(emptyCells().front().first, emptyCells().front().second, 3);
    runSeconds(2);
    const int elapsed = play()->getElapsed();
    click(play(), "btn_pause");
    click(scene->getPauseController(), "btn_home");
    // The change to the hub scene takes effect in the director's loop, so the running scene is
    // examined after frames have passed.
    runFrames(2);
    EXPECT_NE(dynamic_cast<MXMainScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front()),
              nullptr);
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 1), elapsed);
    const tw::ValueMap saved = tw::FileUtils::getInstance()->getValueMapFromFile(data.path() + "3_1_1data.plist");
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_TRUE(UserData::getShowInters());
}

TEST_F(PlayScreenTest, LeavingTheSceneRemovesEveryListener)
{
    auto* dispatcher = tw::Director::getInstance()->getEventDispatcher();
    tw::Director::getInstance()->runWithScene(MXMainScene::createScene());
    runFrames(1);
    // Counted with the hub alone as the baseline. The return to the hub must come back to exactly
    // this number, so a single listener left by the game shows up.
    const std::size_t hubListeners = dispatcher->getListenerCount();
    tw::Director::getInstance()->replaceScene(MainScene::createScene());
    runFrames(2);
    ASSERT_NE(dynamic_cast<MainScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front()),
              nullptr);
    // Proves that the game scene did register its listeners, its own events and more besides.
    // Without this the equal counts at the end could mean that nothing had ever been added.
    EXPECT_GT(dispatcher->getListenerCount(), hubListeners + MainScene::kEventCount);
    MainScene::goHub();
    runFrames(2);
    EXPECT_EQ(dispatcher->getListenerCount(), hubListeners);
    // Nothing of the game hears its events now.
    GameData::getInstance()->onMoneyChange(3);
    GameData::getInstance()->onTipsChange(1);
    onVideoClosed();
    GameManager::getInstance()->start();
    runFrames(2);
}

TEST_F(PlayScreenTest, TheInterstitialFlagIsSetTenMinutesAfterOpeningOrOnLeaving)
{
    open();
    // Whole seconds a frame: the delay is counted on the director's clock.
    const auto runWholeSeconds = [](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // One frame that lasts a whole second, so ten minutes take about 600 steps instead of
            // 36,000 at 60 frames a second.
            tw::Director::getInstance()->mainLoop(1.0f);
        }
    };
    // With a delay of 600 seconds, 595 leave the flag off and 6 more carry it past the end. The
    // five seconds of margin also cover frames already run while opening.
    runWholeSeconds(static_cast<int>(MainScene::kShowIntersDelaySeconds) - 5);
    EXPECT_FALSE(UserData::getShowInters());
    runWholeSeconds(6);
    EXPECT_TRUE(UserData::getShowInters());

    // Cleared so that the flag read next must have been set by leaving the scene. The second scene
    // has been open for two frames, far too short for its own delay.
    UserData::setShowInters(false);
    tw::Director::getInstance()->replaceScene(MainScene::createScene());
    runFrames(2);
    EXPECT_TRUE(UserData::getShowInters()) << "leaving the first scene";
}

TEST_F(PlayScreenTest, PadsEnterNumbersAndNotesAndTheToolsUndoRedoAndDelete)
{
    open();
    const auto [row, col] = emptyCells().front();
    // Enters 4 whatever the right answer is, since a number is accepted without being judged.
    enterNumber(row, col, 4);
    ASSERT_NE(board()->getCell(row, col), nullptr);
    EXPECT_EQ(board()->getCell(row, col)->getImageName(), "pic/fill_9_4.png");

    // A cell that holds a number takes no other until it is deleted.
    pressKey(6);
    EXPECT_EQ(board()->getCell(row, col)->getNum(), 4);
    EXPECT_TRUE(logs.contains("no select"));
    // Undo empties the cell, redo brings the 4 back and delete empties it again, so the cell is
    // blank when note mode starts below. The log text means \"delete\".
    click(child(play(), "Panel_9g"), "btn_back");
    EXPECT_EQ(board()->getCell(row, col), nullptr);
    click(child(play(), "Panel_9g"), "btn_forward");
    EXPECT_EQ(board()->getCell(row, col)->getNum(), 4);
    click(child(play(), "Panel_9g"), "btn_del");
    EXPECT_EQ(board()->getCell(row, col), nullptr);
    EXPECT_TRUE(logs.contains("删除"));

    // Note mode: the switch and every key change their images; digits toggle notes.
    click(play(), "btn_record");
    EXPECT_TRUE(play()->isRecordMode());
    EXPECT_EQ(child<tw::ui::Button>(play(), "btn_record")->getCurrentTextureName(), "pic/record.png");
    EXPECT_EQ(in<tw::ui::Button>(child(play(), "Panel_9g"), "btn_3")->getCurrentTextureName(), "pic/3.png");
    // The cell was empty, so the first digit turns it into a notes cell and the second is added to
    // it; a notes cell, unlike a number, goes on accepting keys.
    pressKey(2);
    pressKey(8);
    ASSERT_NE(board()->getCell(row, col), nullptr);
    EXPECT_TRUE(board()->getCell(row, col)->isNotesCell());
    EXPECT_EQ(board()->getCell(row, col)->noteDigits(), (std::vector<int>{2, 8}));
    click(play(), "btn_record");
    EXPECT_EQ(in<tw::ui::Button>(child(play(), "Panel_9g"), "btn_3")->getCurrentTextureName(), "pic/zc3.png");
    // A number replaces the notes.
    pressKey(answerOf(row, col));
    EXPECT_EQ(board()->getCell(row, col)->getNum(), answerOf(row, col));

    // Touches away from the board change nothing.
    touch(tw::Vec2(5, 1300));
    EXPECT_EQ(board()->getSelRow(), row);
    EXPECT_EQ(board()->getSelCol(), col);
}

TEST_F(PlayScreenTest, AHintFillsTheSelectedCellAndCostsOne)
{
    open();
    const auto [row, col] = emptyCells().front();
    touchCell(row, col);
    // The hint writes the solution's digit into the selected cell and takes one from the stock of
    // 6, leaving 5 in the stored count and on the badge.
    click(play(), "btn_tip");
    ASSERT_NE(board()->getCell(row, col), nullptr);
    EXPECT_EQ(board()->getCell(row, col)->getNum(), answerOf(row, col));
    EXPECT_EQ(GameData::getInstance()->getToolTips(), 5);
    EXPECT_EQ(text(play(), "tip_num"), "5");
    // On an occupied cell it spends nothing.
    click(play(), "btn_tip");
    EXPECT_EQ(GameData::getInstance()->getToolTips(), 5);
}

TEST_F(PlayScreenTest, BuyingHintsWithAndWithoutEnoughGold)
{
    GameData::getInstance()->setToolTips(0);
    open();
    // With no hints the badge shows the buy sign and jumps.
    runSeconds(1);
    EXPECT_EQ(text(play(), "tip_num"), "/");
    EXPECT_GT(child(play(), "bg_tip_num")->getNumberOfRunningActions(), 0u);

    // With no hints in stock this tap opens the buy panel, which also holds the clock while the
    // player decides.
    click(play(), "btn_tip");
    EXPECT_TRUE(shown(child(play(), "Panel_buytip")));
    EXPECT_FALSE(scene->isClockRunning());
    EXPECT_EQ(in<tw::ui::TextAtlas>(child(play(), "bg_buytip"), "gold_num")->getString(), "30");

    struct Case {
        int money;
        const char* button;
        int tipsAfter;
        int moneyAfter;
        bool shopOpens;
    };
    // Each price is tried one gold short and at the exact amount: 10 gold buy 1 hint and 25 buy 3,
    // both leaving 0. One gold less changes neither balance and leads to the shop. The order
    // matters, as the checks after the loop rely on the last row leaving 3 hints.
    const Case cases[] = {
        {9, "btn_10", 0, 9, true},   {10, "btn_10", 1, 0, false},
        {24, "btn_25", 0, 24, true}, {25, "btn_25", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " " + c.button);
        // Closes a shop opened by the previous row, so that its position after the delay says
        // something about this purchase alone.
        scene->getShopController()->exit();
        GameData::getInstance()->setToolTips(0);
        GameData::getInstance()->setMoney(c.money);
        logs.take();
        click(child(play(), "bg_buytip"), c.button);
        EXPECT_EQ(GameData::getInstance()->getToolTips(), c.tipsAfter);
        EXPECT_EQ(GameData::getInstance()->getMoney(), c.moneyAfter);
        // The notice appears with the tap and the shop follows after a delay, by which time the
        // notice is gone. That is why it is checked once before the wait and once after it.
        EXPECT_EQ(shown(child(play(), "no_gold")), c.shopOpens);
        EXPECT_EQ(logs.contains("金币不足"), c.shopOpens);
        runSeconds(GameLayerController::kShopDelaySeconds + 0.1f);
        EXPECT_EQ(isCentred(scene->getShopController()), c.shopOpens);
        EXPECT_FALSE(shown(child(play(), "no_gold")));
        EXPECT_TRUE(shown(child(play(), "Panel_buytip"))) << "the panel stays open";
        EXPECT_FALSE(scene->isClockRunning());
    }
    // A bought hint stops the badge's jump and shows the count.
    EXPECT_EQ(text(play(), "tip_num"), "3");
    EXPECT_EQ(child(play(), "bg_tip_num")->getNumberOfRunningActions(), 0u);

    click(child(play(), "bg_buytip"), "btn_close");
    // The clock waits for the closing animation, so it is checked after the dialog's full time and
    // a little more.
    runSeconds(GameLayerController::kDialogSeconds + 0.05f);
    EXPECT_FALSE(shown(child(play(), "Panel_buytip")));
    EXPECT_TRUE(scene->isClockRunning());
}

TEST_F(PlayScreenTest, SolvingStoresTheResultOpensLevel10AndShowsTheResult)
{
    // Marks levels 1 to 8 as complete so that solving level 9 is the ninth completion and level 10
    // becomes available as a result.
    for (int level = 1; level <= 8; ++level) {
        UserData::setLevelComplete(GAME_9G, 1, level, true);
    }
    storeCurrentLevel(GAME_9G, 1, 9);
    open();
    runSeconds(4);
    solve();
    const int elapsed = play()->getElapsed();
    EXPECT_TRUE(UserData::getLevelComplete(GAME_9G, 1, 9));
    EXPECT_EQ(UserData::getLevelTime(GAME_9G, 1, 9), elapsed);
    EXPECT_TRUE(UserData::getLevelSwitch(GAME_9G, 1, 10));
    EXPECT_FALSE(UserData::getLevelPlay(GAME_9G, 1, 9));
    // The level is no longer in play, yet its board file remains. Entering the level again
    // therefore has to go by the play flag and not by whether a file exists.
    EXPECT_TRUE(savedBoardExists("3_1_9data.plist"));
    EXPECT_TRUE(scene->getOverController()->isShow());
    EXPECT_TRUE(GameManager::getInstance()->isOver());
    EXPECT_FALSE(scene->isClockRunning());
    EXPECT_EQ(text(scene->getOverController(), "num_gold"), "4");
    // The reward for this level is 4, so the starting 30 becomes 34, and it is paid before the
    // panel has finished sliding in.
    EXPECT_EQ(GameData::getInstance()->getMoney(), 34);

    runSeconds(GameLayerController::kOverInfoDelaySeconds + 0.05f);
    const std::string time = LayoutUtil::formatSeconds(elapsed);
    EXPECT_EQ(text(scene->getOverController(), "game_time"), time);
    EXPECT_EQ(text(scene->getOverController(), "best_time"), time);
    EXPECT_TRUE(shown(child(scene->getOverController(), "newrecord")));
    // The record mark starts enlarged and shrinks to its normal size. Just after it appears it may
    // have lost less than 0.1 of its starting scale, and after its full time it stands at exactly
    // 1.
    EXPECT_GT(child(scene->getOverController(), "newrecord")->getScale(), OverLayerController::kRecordMarkScale - 0.1f);
    EXPECT_EQ(UserData::getBestTime(GAME_9G, 1, 9), elapsed);
    EXPECT_FALSE(UserData::getContinue());
    runSeconds(OverLayerController::kRecordMarkSeconds);
    EXPECT_FLOAT_EQ(child(scene->getOverController(), "newrecord")->getScale(), 1.0f);
    // The panel has slid in to the middle.
    EXPECT_FLOAT_EQ(child(scene->getOverController(), "bg_over")->getPositionX(),
                    tw::Director::getInstance()->getWinSize().width / 2);
}

TEST_F(PlayScreenTest, AgainReplaysAndAnEqualOrSlowerTimeIsNoRecord)
{
    open();
    runSeconds(2);
    solve();
    runSeconds(OverLayerController::kSlideSeconds + GameLayerController::kOverInfoDelaySeconds);
    const int best = UserData::getBestTime(GAME_9G, 1, 1);
    ASSERT_GT(best, 0);

    click(scene->getOverController(), "btn_again");
    // Waits for the result panel to slide out. The time still reads zero at this point even though
    // the clock has started, because the first whole second is not over.
    runSeconds(OverLayerController::kSlideSeconds + 0.05f);
    EXPECT_FALSE(scene->getOverController()->isShow());
    EXPECT_EQ(text(play(), "game_time"), "00/00/00");
    EXPECT_FALSE(emptyCells().empty()) << "a fresh board of the givens";
    EXPECT_TRUE(scene->isClockRunning());
    // Plays two seconds longer than the best, which makes the second solve clearly slower.
    runSeconds(static_cast<float>(best) + 2.0f);
    solve();
    runSeconds(OverLayerController::kSlideSeconds + GameLayerController::kOverInfoDelaySeconds);
    EXPECT_FALSE(shown(child(scene->getOverController(), "newrecord")));
    EXPECT_EQ(text(scene->getOverController(), "best_time"), LayoutUtil::formatSeconds(best));
    // The two times are kept apart: the level time takes the latest solve, even a slower one,
    // while the best time stays as it was.
    EXPECT_EQ(UserData::getBestTime(GAME_9G, 1, 1), best);
    EXPECT_GT(UserData::getLevelTime(GAME_9G, 1, 1), best);
}

// A solved level played again and left half-way goes on from the time of that play, not from its
// solve; the solve's completion and best time stay.
TEST_F(PlayScreenTest, ASolvedLevelPlayedAgainAndLeftKeepsTheTimeOfThatPlay)
{
    open();
    // A long first solve against a replay of about three seconds keeps the two times far apart, so
    // a mix-up between them cannot go unnoticed.
    runSeconds(20);
    solve();
    runSeconds(OverLayerController::kSlideSeconds + GameLayerController::kOverInfoDelaySeconds);
    const int best = UserData::getBestTime(GAME_9G, 1, 1);
    ASSERT_GE(best, 20);
    click(scene->getOverController(), "btn_again");
    runSeconds(OverLayerController::kSlideSeconds + 3.05f);
    const auto [row, col] = emptyCells().front();
    // This entry puts the solved level back in play and stores the time of the replay over that of
    // the solve. Without it the level would start afresh on the next visit.
    enterNumber(row, col, answerOf(row, col));
    const int replayed = play()->getElapsed();
    ASSERT_LT(replayed, best);
    play()->exit();

    scene->gotoGame();
    EXPECT_EQ(play()->getElapsed(), replayed);
    EXPECT_EQ(text(play(), "game_time"), LayoutUtil::formatSeconds(replayed));
    ASSERT_NE(board()->getCell(row, col), nullptr) << "the board of the play comes back";
    EXPECT_TRUE(UserData::getLevelComplete(GAME_9G, 1, 1));
    EXPECT_EQ(UserData::getBestTime(GAME_9G, 1, 1), best);
}

// A solved level entered again starts afresh, and its clock, like any level's, waits for the banner.
TEST_F(PlayScreenTest, ASolvedLevelEnteredAgainStartsItsClockAfterTheBanner)
{
    // Stored as complete but not as in play, so the 40 seconds belong to a finished solve and the
    // level has to open at 0 with no time carried over.
    UserData::setLevelComplete(GAME_9G, 1, 1, true);
    UserData::setLevelTime(GAME_9G, 1, 1, 40);
    openOnTheBanner();
    EXPECT_EQ(play()->getElapsed(), 0);
    EXPECT_FALSE(scene->isClockRunning());
    // Stops a tenth of a second before the banner ends; the next wait of 0.2 seconds crosses the
    // end. The clock must be off on the one side and on at the other.
    runSeconds(GameLayerController::kBannerSeconds - 0.1f);
    EXPECT_FALSE(scene->isClockRunning());
    EXPECT_EQ(play()->getElapsed(), 0);
    runSeconds(0.2f);
    EXPECT_TRUE(scene->isClockRunning());
}

TEST_F(PlayScreenTest, NextFollowsTheChainAndStoresTheCurrentLevel)
{
    struct Case {
        int kind, difficulty, level;
        bool toSelection;
        GameType nextKind;
        int nextDifficulty, nextLevel;
    };
    // The 9 x 9 kinds form a ring: after the last level of the last difficulty comes the first
    // level of the next kind, and the last kind leads back to the first. The small boards stay
    // within their own kind, so level 60 of the 6 x 6 set has no next one and the level selection
    // opens instead.
    const Case cases[] = {
        {GAME_9G, 1, 12, false, GAME_9G, 1, 13},
        {GAME_9G, 3, 30, false, GAME_PG, 1, 1},
        {GAME_XG, 3, 30, false, GAME_9G, 1, 1},
        {GAME_4G, 1, 12, false, GAME_4G, 1, 13},
        {GAME_6G, 1, 60, true, GAME_6G, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.difficulty) + " " + std::to_string(c.level));
        tw::Director::getInstance()->reset();
        storeCurrentLevel(c.kind, c.difficulty, c.level);
        open();
        solve();
        runSeconds(OverLayerController::kSlideSeconds + GameLayerController::kOverInfoDelaySeconds);
        click(scene->getOverController(), "btn_next");
        runSeconds(OverLayerController::kSlideSeconds + 0.05f);
        EXPECT_FALSE(scene->getOverController()->isShow());
        if (c.toSelection) {
            EXPECT_TRUE(isCentred(scene->getLevelController()));
            EXPECT_EQ(scene->getLevelController()->getGameType(), c.kind);
            EXPECT_FALSE(play()->isShow());
            // With no next level to go to, the stored current level has to stay at 60; moving it
            // on would name a level that does not exist.
            EXPECT_EQ(UserData::getCurLevelId(), c.level);
            continue;
        }
        EXPECT_TRUE(isCentred(play()));
        EXPECT_EQ(play()->getGameType(), c.nextKind);
        EXPECT_EQ(play()->getDifficulty(), c.nextDifficulty);
        EXPECT_EQ(play()->getLevel(), c.nextLevel);
        // The new level must be in the store as well as on the screen, because the scene reads
        // these keys the next time it opens.
        EXPECT_EQ(UserData::getCurType(), c.nextKind);
        EXPECT_EQ(UserData::getCurDiff(), c.nextDifficulty);
        EXPECT_EQ(UserData::getCurLevelId(), c.nextLevel);
        EXPECT_EQ(text(play(), "level_num"),
                  std::to_string(GameLayerController::levelNumber(c.nextKind, c.nextDifficulty, c.nextLevel)));
        // The background follows the set: the pg overlay goes with the pg set only.
        EXPECT_EQ(shown(child(scene->getBgController(), "bg_pg")), c.nextKind == GAME_PG);
    }
}

// The notice's way out is wired by the scene; no flow of the game opens the notice.
TEST_F(PlayScreenTest, TheLockNoticeLeavesForTheLevelSelectionOfTheKind)
{
    storeCurrentLevel(GAME_XG, 1, 4);
    open();
    // Calls the notice directly, as no tap leads to it. The wait that follows lets its opening
    // animation finish before the button is pressed.
    play()->levelUnOpen();
    runSeconds(GameLayerController::kDialogSeconds + 0.05f);
    ASSERT_TRUE(play()->isLockNoticeShown());
    click(child(play(), "tip_lock"), "btn_konw");
    runSeconds(GameLayerController::kDialogSeconds + 0.05f);
    EXPECT_FALSE(play()->isLockNoticeShown());
    EXPECT_FALSE(play()->isShow());
    EXPECT_TRUE(isCentred(scene->getLevelController()));
    EXPECT_EQ(scene->getLevelController()->getGameType(), GAME_XG);
}

TEST_F(PlayScreenTest, ReselectShowsTheLevelSelectionOfTheKind)
{
    storeCurrentLevel(GAME_PG, 2, 3);
    open();
    solve();
    runSeconds(OverLayerController::kSlideSeconds + GameLayerController::kOverInfoDelaySeconds);
    // Unlike the next button, this one leaves the play screen whatever level was solved, and the
    // selection has to open on the kind just played rather than on the default one.
    click(scene->getOverController(), "btn_reselect");
    runSeconds(OverLayerController::kSlideSeconds + 0.05f);
    EXPECT_FALSE(scene->getOverController()->isShow());
    EXPECT_FALSE(play()->isShow());
    EXPECT_TRUE(isCentred(scene->getLevelController()));
    EXPECT_EQ(scene->getLevelController()->getGameType(), GAME_PG);
}

TEST_F(PlayScreenTest, PauseSoundSwitchSilencesEffectsAndIsStored)
{
    open();
    click(play(), "btn_pause");
    runSeconds(LayoutUtil::kPanelSlideSeconds);
    EXPECT_FLOAT_EQ(child(scene->getPauseController(), "bg_pause")->getPositionX(), 0.0f);
    ASSERT_TRUE(shown(child(scene->getPauseController(), "btn_music_on")));
    // Reading the recorded sound calls also clears them, so the following comparison sees nothing
    // from the opening or the pause button.
    screens_test::soundCalls();
    // The tap that turns the sound off still plays its own click, so exactly one effect is
    // expected and the silence begins after it.
    click(scene->getPauseController(), "btn_music_on");
    EXPECT_FALSE(UserData::getSoundSwitch());
    EXPECT_TRUE(shown(child(scene->getPauseController(), "btn_music_off")));
    EXPECT_FALSE(shown(child(scene->getPauseController(), "btn_music_on")));
    // The switch neither stops nor starts the music here.
    EXPECT_EQ(screens_test::soundCalls(), (std::vector<std::string>{"playEffect sd/music/click.mp3"}));
    click(scene->getPauseController(), "btn_close");
    EXPECT_FALSE(scene->getPauseController()->isShow());
    EXPECT_TRUE(scene->isClockRunning());
    const auto [row, col] = emptyCells().front();
    enterNumber(row, col, 1);
    click(play(), "btn_tip");
    // Closing the pause screen, entering a number and asking for a hint have all happened since
    // the last reading. An empty list shows that none of them made a sound.
    EXPECT_TRUE(screens_test::soundCalls().empty());
}

} // namespace
