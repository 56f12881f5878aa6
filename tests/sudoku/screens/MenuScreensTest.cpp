// The level selection, home and shop screens of the Sudoku scene on the shipped layouts: difficulty
// buttons, level marks and times, the lock dialog, swipes, starting a level, the home screen's
// buttons, settings panel, sound switch and continue, and the shop's video offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/UserData.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/PageView.h"
#include "sudoku/core/LastGame.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/HomeLayerController.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/ShopLayerController.h"
#include "tests/sudoku/screens/ScreensTestEnv.h"

namespace {

using screens_test::runFrames;
using screens_test::runSeconds;
using screens_test::soundCalls;

// Adds short ways to the three menu screens and to the parts of a level button. The accessors ask
// the scene each time, because a test may reset the director and open a new scene halfway.
class MenuScreensTest : public screens_test::ScreensTest {
protected:
    LevelLayerController* levels() const { return scene->getLevelController(); }
    HomeLayerController* home() const { return scene->getHomeController(); }
    ShopLayerController* shop() const { return scene->getShopController(); }

    // Levels count from 1 and the list from 0. A level outside the list throws from at() instead
    // of reading past its end.
    tw::ui::Button* levelButton(int level) const
    {
        return levels()->getLevelButtons().at(static_cast<std::size_t>(level - 1));
    }
    // Tells whether the named part inside the button is shown. The cast is there for the lookup
    // helper only; nothing is changed through it.
    static bool mark(const tw::ui::Button* button, const char* name)
    {
        return shown(in(const_cast<tw::ui::Button*>(button), name));
    }
    static std::string timeOf(const tw::ui::Button* button)
    {
        return in<tw::ui::TextAtlas>(const_cast<tw::ui::Button*>(button), "level_time")->getString();
    }
    // The level selection as the result screen's re-select shows it: the play screen leaves first.
    void showLevels(GameType kind)
    {
        // Also called when the level selection or the home screen is already in front, as in the
        // loops that go through several kinds.
        play()->exit();
        levels()->enter(kind);
    }
    // The home screen, reached as the player reaches it: the level selection's back button.
    void openHome()
    {
        open();
        showLevels(GAME_9G);
        click(levels(), "btn_back");
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(isCentred(home()));
    }
};

TEST_F(MenuScreensTest, DifficultyButtonsShowTheChosenOneDimAndUntouchable)
{
    open();
    struct Case {
        GameType kind;
        int stored; // 0: nothing stored
        bool buttonsShown;
        int dim; // the difficulty shown dim, 0 for none
    };
    // The rows with 0 store nothing: the pg kind then falls back to difficulty 1, and the 6 x 6
    // board has no difficulty buttons. The 4 x 4 row shows that a stored difficulty does not bring
    // the buttons up.
    const Case cases[] = {
        {GAME_9G, 2, true, 2}, {GAME_PG, 0, true, 1}, {GAME_XG, 3, true, 3}, {GAME_4G, 3, false, 0},
        {GAME_6G, 0, false, 0},
    };
    const char* names[] = {"btn_easy", "btn_difficult", "btn_dashi"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.stored != 0) {
            // Difficulties are stored by kind minus 1, while the kinds themselves count from 1.
            UserData::setDifficult(c.kind - 1, c.stored);
        }
        showLevels(c.kind);
        for (int k = 1; k <= 3; ++k) {
            const auto* button = child<tw::ui::Button>(levels(), names[k - 1]);
            EXPECT_EQ(button->isVisible(), c.buttonsShown) << names[k - 1];
            // Brightness and touch are checked only on visible buttons.
            if (c.buttonsShown) {
                // Exactly one of the three is dim and cannot be touched: the one already chosen.
                EXPECT_EQ(button->isBright(), k != c.dim) << names[k - 1];
                EXPECT_EQ(button->isTouchEnabled(), k != c.dim) << names[k - 1];
            }
        }
    }
    // A difficulty button stores the choice and refreshes the marks.
    showLevels(GAME_9G);
    // Stored after the selection was entered and for difficulty 3, while 2 is the one chosen, so
    // the mark on level 2 can appear only if the click below refreshes the buttons.
    UserData::setLevelComplete(GAME_9G, 3, 2, true);
    click(levels(), "btn_dashi");
    EXPECT_EQ(UserData::getDifficult(GAME_9G - 1), 3);
    EXPECT_FALSE(child<tw::ui::Button>(levels(), "btn_dashi")->isBright());
    EXPECT_TRUE(child<tw::ui::Button>(levels(), "btn_easy")->isBright());
    EXPECT_TRUE(mark(levelButton(2), "level_finish"));
}

TEST_F(MenuScreensTest, LevelButtonsShowLocksMarksAndTimes)
{
    // Level 3 gets both a best time and a last time to show which one wins, and level 5 only a
    // last time.
    UserData::setLevelComplete(GAME_9G, 1, 3, true);
    UserData::setBestTime(GAME_9G, 1, 3, 3725);
    UserData::setLevelTime(GAME_9G, 1, 3, 4000);
    UserData::setLevelTime(GAME_9G, 1, 5, 75);
    open();
    showLevels(GAME_9G);
    struct Case {
        int level;
        bool locked;
        bool finished;
        const char* time; // shown when open
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence "01/02/05"; the last time of 4000
    // would read "01/06/40". The 75 seconds of level 5 give "00/01/15". Level 9 is open but never
    // played, and level 10 is already locked.
    const Case cases[] = {
        {3, false, true, "01/02/05"}, {5, false, false, "00/01/15"}, {9, false, false, "00/00/00"},
        {10, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const tw::ui::Button* button = levelButton(c.level);
        EXPECT_EQ(in<tw::ui::TextAtlas>(const_cast<tw::ui::Button*>(button), "level")->getString(),
                  std::to_string(c.level));
        // Despite its name, level_unlock is the mark of a locked level. It takes the place of the
        // number and the time.
        EXPECT_EQ(mark(button, "level_unlock"), c.locked);
        EXPECT_EQ(mark(button, "level_finish"), c.finished);
        EXPECT_EQ(mark(button, "level"), !c.locked);
        EXPECT_EQ(mark(button, "level_time"), !c.locked);
        if (c.time) {
            EXPECT_EQ(timeOf(button), c.time);
        }
    }
    // The 9 x 9 kinds show levels 1 ... 30; the small boards all 60.
    EXPECT_TRUE(levelButton(30)->isVisible());
    // 31 is the first level past the end for the 9 x 9 kinds. Its button still exists, so it has
    // to be hidden rather than missing.
    EXPECT_FALSE(levelButton(31)->isVisible());
    EXPECT_FALSE(levelButton(60)->isVisible());
    showLevels(GAME_4G);
    EXPECT_TRUE(levelButton(31)->isVisible());
    EXPECT_TRUE(levelButton(60)->isVisible());
    // Every level sits at its place on its page.
    for (int level : {1, 4, 17, 21, 40, 60}) {
        // The button sits in a holder that carries the position, and the holder sits in the page,
        // hence one and two steps up.
        EXPECT_EQ(levelButton(level)->getParent()->getPosition(), LevelLayerController::levelPosition(level, false))
            << level;
        EXPECT_EQ(levelButton(level)->getParent()->getParent()->getName(),
                  "page" + std::to_string((level - 1) / 20 + 1));
    }
}

TEST_F(MenuScreensTest, ALockedLevelOpensTheLockDialogAndStartsNothing)
{
    open();
    showLevels(GAME_9G);
    // Empties the record, so that the check for silence below covers the click on the locked level
    // alone.
    soundCalls();
    click(levelButton(12));
    EXPECT_TRUE(shown(child(levels(), "tip_lock_panel")));
    EXPECT_TRUE(soundCalls().empty()) << "no button sound for a locked level";
    EXPECT_TRUE(logs.contains("level 12"));
    // The dialog grows in over this time; the small extra makes sure the last step has run. It
    // ends at different scales in width and height.
    runSeconds(LevelLayerController::kLockDialogSeconds + 0.05f);
    EXPECT_FLOAT_EQ(child(levels(), "tip_lock")->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(child(levels(), "tip_lock")->getScaleY(), 0.9f);
    EXPECT_TRUE(isCentred(levels()));
    click(levels(), "btn_know");
    // The panel is still shown right after the click because closing is animated too, and it
    // disappears only when that has ended.
    EXPECT_TRUE(shown(child(levels(), "tip_lock_panel")));
    runSeconds(LevelLayerController::kLockDialogSeconds + 0.05f);
    EXPECT_FALSE(shown(child(levels(), "tip_lock_panel")));
}

TEST_F(MenuScreensTest, ASwipeTurnsThePageAndStartsNoLevel)
{
    open();
    showLevels(GAME_4G);
    // A point inside the button of level 2, turned into world coordinates: the swipe has to begin
    // on a level to show that letting go does not start it.
    const tw::Vec2 from = levelButton(2)->convertToWorldSpace(tw::Vec2(68, 68));
    auto* director = tw::Director::getInstance();
    director->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, from);
    runFrames(1);
    // Eight steps of 2 make 16 to the left, one frame each, as a finger moves: enough to count as
    // a swipe, too little to turn the page.
    for (int step = 1; step <= 8; ++step) {
        director->handleTouch(tw::EventTouch::EventCode::MOVED, 0, from - tw::Vec2(2.0f * static_cast<float>(step), 0));
        runFrames(1);
    }
    director->handleTouch(tw::EventTouch::EventCode::ENDED, 0, from - tw::Vec2(16, 0));
    runFrames(1);
    EXPECT_TRUE(logs.contains("page"));
    EXPECT_TRUE(isCentred(levels())) << "a short swipe over a level starts nothing";

    // A swipe past the threshold turns to the next page and moves the indicator to its dot.
    director->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, from);
    runFrames(1);
    // Ten steps of 25 make 250, which is past the threshold.
    for (int step = 1; step <= 10; ++step) {
        director->handleTouch(tw::EventTouch::EventCode::MOVED, 0, from - tw::Vec2(25.0f * static_cast<float>(step), 0));
        runFrames(1);
    }
    director->handleTouch(tw::EventTouch::EventCode::ENDED, 0, from - tw::Vec2(250, 0));
    // Lets the page come to rest before its index and the dots are read.
    runSeconds(0.5f);
    // Pages count from 0, so 1 is the second page, and the indicator then lies exactly on the
    // second dot.
    EXPECT_EQ(child<tw::ui::PageView>(levels(), "page")->getCurrentPageIndex(), 1);
    EXPECT_EQ(child(levels(), "page_select_6")->getPosition(), child(levels(), "page_normal_2")->getPosition());
    EXPECT_TRUE(isCentred(levels()));
}

// The scene opens on the current level: a level started from the level selection becomes it, so a
// player who leaves for another game (or whose process dies) comes back to that level, its board
// kept, and continue leads there too.
TEST_F(MenuScreensTest, StartingALevelMarksAContinuableGameAndMakesItCurrent)
{
    open();
    // A difficulty other than the first, so that the checks below can tell a stored choice from
    // the default.
    UserData::setDifficult(GAME_9G - 1, 2);
    showLevels(GAME_9G);
    EXPECT_FALSE(UserData::getContinue());
    click(levelButton(3));
    EXPECT_FALSE(levels()->isShow());
    EXPECT_TRUE(isCentred(play()));
    EXPECT_TRUE(UserData::getContinue());
    EXPECT_EQ(play()->getLevel(), 3);
    EXPECT_EQ(play()->getDifficulty(), 2);
    // The label counts on through the difficulties: 30 levels of the first plus level 3 of the
    // second give 33.
    EXPECT_EQ(text(play(), "level_num"), "33");
    EXPECT_EQ(UserData::getCurType(), GAME_9G);
    EXPECT_EQ(UserData::getCurDiff(), 2);
    EXPECT_EQ(UserData::getCurLevelId(), 3);
    // The banner shown at the start has to be gone before the board is touched.
    runSeconds(GameLayerController::kBannerSeconds + 0.1f);
    // Kept across the reset below, because the same cell is looked up again in the new scene.
    const auto [row, col] = emptyCells().front();
    // Whether 5 is the right answer does not matter; the cell only has to hold something
    // afterwards.
    enterNumber(row, col, 5);

    // Dropped without leaving, as a killed process is, then opened again.
    tw::Director::getInstance()->reset();
    open();
    EXPECT_EQ(play()->getLevel(), 3);
    EXPECT_EQ(play()->getDifficulty(), 2);
    ASSERT_NE(board()->getCell(row, col), nullptr) << "the board left behind";
    // The saved game must name the same level and difficulty as the play screen, since continue
    // starts from it.
    const std::optional<LastGame> last = LastGame::load();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->level, 3);
    EXPECT_EQ(last->diff, 2);
}

TEST_F(MenuScreensTest, AStoredDifficultyTheKindLacksStartsTheFirst)
{
    open();
    // No kind has a difficulty 7. The level chosen below is kept, the difficulty falls back to 1,
    // and the log names the combination that was refused.
    UserData::setDifficult(GAME_XG - 1, 7);
    showLevels(GAME_XG);
    click(levelButton(4));
    EXPECT_TRUE(isCentred(play()));
    EXPECT_EQ(play()->getDifficulty(), 1);
    EXPECT_EQ(play()->getLevel(), 4);
    EXPECT_TRUE(logs.contains("LevelLayerController: kind 5 has no difficulty 7 level 4"));
}

TEST_F(MenuScreensTest, TheLevelSelectionStopsTheMusicAndTheHomeScreenPlaysIt)
{
    open();
    showLevels(GAME_6G);
    // Only the last call counts here, since opening the scene has made sounds of its own.
    EXPECT_EQ(soundCalls().back(), "stopBackgroundMusic ");
    click(levels(), "btn_back");
    EXPECT_TRUE(isCentred(home()));
    EXPECT_FALSE(levels()->isShow());
    const std::vector<std::string> sounds = soundCalls();
    // Searched for anywhere in the list, because the click of the back button is recorded as well.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "playBackgroundMusic sd/music/home.mp3"), sounds.end());
    EXPECT_FALSE(UserData::isFirstFlag());
    EXPECT_FALSE(UserData::isInGame());
}

TEST_F(MenuScreensTest, BoardKindButtonsOpenTheirLevelSelection)
{
    openHome();
    struct Case {
        const char* button;
        GameType kind;
    };
    const Case cases[] = {{"btn_4g", GAME_4G}, {"btn_6g", GAME_6G}, {"btn_9g", GAME_9G}, {"btn_percent", GAME_PG},
                          {"btn_x", GAME_XG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button leaves the home screen, so the next row has to bring it back first.
        home()->enter();
        click(child(home(), "bg_btn"), c.button);
        EXPECT_TRUE(isCentred(levels()));
        EXPECT_FALSE(home()->isShow());
        EXPECT_EQ(levels()->getGameType(), c.kind);
    }
    // Choosing a board clears this flag.
    EXPECT_FALSE(UserData::isFirstNetWork());
}

TEST_F(MenuScreensTest, SettingsPanelSlidesInAndTheSoundSwitchStartsAndStopsTheMusic)
{
    openHome();
    // The panel waits off the screen to the side: its x comes from the height of the window, while
    // its y stays the same throughout.
    const float hidden = HomeLayerController::kHiddenPanelOffset - tw::Director::getInstance()->getWinSize().height;
    tw::Node* panel = child(home(), "panel_set");
    const float y = panel->getPositionY();
    EXPECT_FLOAT_EQ(panel->getPositionX(), hidden);
    click(child(home(), "bg_btn"), "btn_set");
    runSeconds(LayoutUtil::kPanelSlideSeconds);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), y);

    soundCalls();
    click(panel, "btn_music_on");
    EXPECT_FALSE(UserData::getSoundSwitch());
    EXPECT_TRUE(shown(in(panel, "btn_music_off")));
    EXPECT_FALSE(shown(in(panel, "btn_music_on")));
    // The click still sounds because it is played before the switch goes off, and the music stops
    // after it.
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"playEffect sd/music/click.mp3", "stopBackgroundMusic "}));
    click(panel, "btn_music_off");
    EXPECT_TRUE(UserData::getSoundSwitch());
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"playBackgroundMusic sd/music/home.mp3"}))
        << "the click of the off button is played while the switch is still off";

    click(panel, "btn_close");
    runSeconds(LayoutUtil::kPanelSlideSeconds);
    EXPECT_FLOAT_EQ(panel->getPositionX(), hidden);
    EXPECT_FLOAT_EQ(panel->getPositionY(), y);
}

TEST_F(MenuScreensTest, TheHomeScreenShowsTheSoundSwitchStoredOnThePauseScreen)
{
    open();
    click(play(), "btn_pause");
    runSeconds(LayoutUtil::kPanelSlideSeconds);
    // The switch is turned off on another screen, so the home screen has to read it from the
    // stored data when it is entered.
    click(child(scene->getPauseController(), "bg_pause"), "btn_music_on");
    click(scene->getPauseController(), "btn_close");
    showLevels(GAME_9G);
    soundCalls();
    click(levels(), "btn_back");
    EXPECT_TRUE(shown(child(home(), "btn_music_off")));
    EXPECT_FALSE(shown(child(home(), "btn_music_on")));
    EXPECT_TRUE(soundCalls().empty()) << "no music and no clicks with the switch off";
}

TEST_F(MenuScreensTest, TheHomeScreenShowsTheGoldWithATurningCoin)
{
    // Set before the home screen is entered, because its label is not updated by later changes of
    // the gold.
    GameData::getInstance()->setMoney(57);
    openHome();
    EXPECT_EQ(text(home(), "bg_gold_num"), "57");
    tw::Node* pill = child(home(), "bg_gold_home");
    tw::Node* coin = nullptr;
    // The coin is recognised by its running action, as the child of the pill that is animated.
    for (tw::Node* node : pill->getChildren()) {
        if (node->getNumberOfRunningActions() > 0) {
            coin = node;
        }
    }
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getAnchorPoint(), tw::Vec2(0.0f, 0.5f));
    EXPECT_EQ(coin->getPosition(), tw::Vec2(HomeLayerController::kCoinX, pill->getContentSize().height / 2));
    // The image holds the frames side by side, so the width of one frame times their number must
    // give the width of the whole image.
    EXPECT_FLOAT_EQ(coin->getContentSize().width * HomeLayerController::kCoinFrames,
                    tw::Director::getInstance()->getTextureCache()->addImage(HomeLayerController::kCoinImage)
                        ->getContentSize()
                        .width);
}

TEST_F(MenuScreensTest, ContinueIsDimAndInertWithoutALastGameAndEntersItOtherwise)
{
    openHome();
    // The flag and the file are what a row starts from; bright tells how the button looks, and
    // enters whether a click leads to the play screen.
    struct Case {
        const char* name;
        bool flag;
        const char* file; // the contents of lastgame.plist; null for none
        bool bright;
        bool enters;
        const char* logLine;
    };
    // The button is bright exactly when the flag is set and a file exists; what the file says is
    // looked at only on the click. That is why a file naming a missing level and a broken one both
    // give a bright button that leads nowhere.
    const Case cases[] = {
        {"no continuable game", false, nullptr, false, false, "没有可继续的游戏"},
        {"no saved file", true, nullptr, false, false, "没有可继续的游戏"},
        {"a flag cleared beside a saved file", false,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>type</key><integer>4</integer>"
         "<key>diff</key><integer>2</integer><key>level</key><integer>17</integer></dict></plist>",
         false, false, "没有可继续的游戏"},
        {"a level that does not exist", true,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>type</key><integer>1</integer>"
         "<key>diff</key><integer>2</integer><key>level</key><integer>5</integer></dict></plist>",
         true, false, "names no level"},
        {"a broken file", true, "<plist><dict><key>type", true, false, "继续游戏"},
        {"the pg set, difficulty 2, level 17", true,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>type</key><integer>4</integer>"
         "<key>diff</key><integer>2</integer><key>level</key><integer>17</integer></dict></plist>",
         true, true, "继续游戏"},
    };
    // The continue button goes by the name btn_rank in the layout.
    auto* button = in<tw::ui::Button>(child(home(), "bg_btn"), "btn_rank");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the play screen the previous row may have entered. It comes before the flag and
        // the file are set, so anything stored on leaving is replaced by what this row asks for.
        play()->exit();
        UserData::setContinue(c.flag);
        // Set to true in each row, so that a click that clears it can be told from one that does
        // not.
        UserData::setFirstNetWork(true);
        tw::FileUtils::getInstance()->removeFile(data.path() + LastGame::kFileName);
        if (c.file) {
            data.write(LastGame::kFileName, c.file);
        }
        home()->enter();
        EXPECT_EQ(button->isBright(), c.bright);
        // Both records are emptied after entering, which itself logs and plays sounds, so the
        // checks below see the click alone.
        logs.take();
        soundCalls();
        click(button);
        EXPECT_TRUE(logs.contains(c.logLine));
        EXPECT_EQ(isCentred(home()), !c.enters);
        EXPECT_EQ(isCentred(play()), c.enters);
        // A dim button still takes the click and sounds, but starts nothing and leaves the flag as
        // it was.
        if (!c.bright) {
            EXPECT_EQ(soundCalls(), std::vector<std::string>{"playEffect sd/music/click.mp3"}) << "the button sound only";
            EXPECT_TRUE(UserData::isFirstNetWork());
        }
        if (c.enters) {
            // Type 4, difficulty 2 and level 17 of the file must arrive unchanged, together with
            // the background of that kind.
            EXPECT_EQ(play()->getGameType(), GAME_PG);
            EXPECT_EQ(play()->getDifficulty(), 2);
            EXPECT_EQ(play()->getLevel(), 17);
            EXPECT_TRUE(shown(child(scene->getBgController(), "bg_pg")));
            EXPECT_FALSE(UserData::isFirstNetWork());
        }
    }
}

TEST_F(MenuScreensTest, TheShopOffersTheVideoOnlyWhenOneIsReady)
{
    openHome();
    click(child(home(), "bg_btn"), "btn_shop");
    EXPECT_TRUE(isCentred(shop()));
    EXPECT_TRUE(isCentred(home())) << "the shop opens above the home screen";
    // The two buttons take turns in the same role: btn_video when a video is ready, btn_unvideo
    // otherwise.
    EXPECT_FALSE(shown(child(shop(), "btn_video")));
    EXPECT_FALSE(child<tw::ui::Button>(shop(), "btn_video")->isTouchEnabled());
    EXPECT_TRUE(shown(child(shop(), "btn_unvideo")));
    click(shop(), "btn_unvideo");
    EXPECT_EQ(videosPlayed, 0);

    // Readiness is read on entering only.
    videoReady = true;
    // The shop is already open, so the change of readiness must not show until it is entered
    // again.
    EXPECT_FALSE(shown(child(shop(), "btn_video")));
    shop()->enter();
    EXPECT_TRUE(shown(child(shop(), "btn_video")));
    EXPECT_FALSE(shown(child(shop(), "btn_unvideo")));
    // Starts from another value, so that the 1 read below must have been written by the click.
    UserData::setVideoType(2);
    click(shop(), "btn_video");
    EXPECT_EQ(videosPlayed, 1);
    EXPECT_EQ(UserData::getVideoType(), 1);
    EXPECT_TRUE(isCentred(shop())) << "the shop grants nothing and stays";

    // Closing refreshes the home screen's gold, which does not follow gold events by itself.
    GameData::getInstance()->onMoneyChange(8);
    // The label still has the 30 from entering, although the gold has already risen by 8; closing
    // the shop then brings it to 38.
    EXPECT_EQ(text(home(), "bg_gold_num"), "30");
    click(shop(), "btn_close");
    EXPECT_FALSE(shop()->isShow());
    EXPECT_EQ(text(home(), "bg_gold_num"), "38");
}

} // namespace
