// Flows a player meets across the play, result, home and shop screens: what a solve stores before
// any button can act, rewarded videos that always pay, the clock held by a dialog opened during the
// start banner, the selection after undo and redo, a board made full by redo, a full board brought
// back after a kill, the hint badge, and a board that could not be built.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/HubLink.h"
#include "app/UserData.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "hub/MXMainScene.h"
#include "hub/VideoReward.h"
#include "sudoku/screens/HomeLayerController.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/LevelProgress.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/ShopLayerController.h"
#include "tests/sudoku/screens/ScreensTestEnv.h"

namespace {

using screens_test::runFrames;
using screens_test::runSeconds;

// Plays whole flows through button taps on a running scene, then checks both what is stored and
// what the screens show. Tests that loop over cases make a fresh install for each, so a starting
// stock of 30 gold and 6 hints can be checked by exact sums. Button helpers find their target
// through the play screen or the pad that fits the board. A simulated kill is a director reset
// followed by another opening on the same stored data, which is how the restart tests tell stored
// state from state held in memory.
class PlayFlowTest : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // The home buttons change to whatever scene is registered here, so a tap on them needs
        // this set before the test body runs. It comes after the base set-up, and TearDown undoes
        // it in reverse order.
        HubLink::registerHub(MXMainScene::createScene);
    }
    void TearDown() override
    {
        HubLink::registerHub(nullptr);
        ScreensTest::TearDown();
    }

    OverLayerController* over() const { return scene->getOverController(); }
    // Chooses the key panel by board size, with 4 x 4 as the fallback for a size that is neither 9
    // nor 6. Undo, redo and delete sit inside this panel and so are reached through it, while
    // pause, hint and note mode are children of the play screen and go through press().
    tw::Node* pad() const
    {
        const int size = board()->getSize();
        return child(play(), size == 9 ? "Panel_9g" : size == 6 ? "Panel_6g" : "Panel_4g");
    }
    void undo() { click(pad(), "btn_back"); }
    void redo() { click(pad(), "btn_forward"); }
    void press(const char* button) { click(play(), button); }
    // The first cell that holds a given.
    std::pair<int, int> givenCell() const
    {
        // Scans row by row and takes any occupied cell, so it finds a given just while the player
        // has entered nothing. Called after an entry, it could return the player's own number. On
        // an empty board it returns 0, 0, which is then not a given at all.
        for (int row = 0; row < board()->getSize(); ++row) {
            for (int col = 0; col < board()->getSize(); ++col) {
                if (board()->getCell(row, col)) {
                    return {row, col};
                }
            }
        }
        return {0, 0};
    }
    // The badge's jump is a running action on its node, so a count above zero stands for jumping
    // without looking at the position, which may pass through its rest point in mid-jump.
    static bool jumping(const tw::Node* badge) { return badge->getNumberOfRunningActions() > 0; }
};

TEST_F(PlayFlowTest, ASolveIsStoredWholeBeforeTheResultScreenCanAct)
{
    // Home tapped at frames after solving: before the panel is in, as soon as it can act, and later.
    for (const int frames : {0, 1, 15, 28, 30, 31, 32, 36, 40}) {
        SCOPED_TRACE("home at frame " + std::to_string(frames));
        freshInstall(GAME_4G);
        // Set to true first, so that the false read after the solve shows that the solve cleared
        // it rather than that it was never set.
        UserData::setContinue(true);
        open();
        runSeconds(3);
        solve();
        // Read before any further frames and before the home tap, since the play screen may be
        // gone after the scene changes. The check above zero keeps the time comparisons from
        // passing on a key that was never written.
        const int elapsed = play()->getElapsed();
        ASSERT_GT(elapsed, 0);
        runFrames(frames);
        click(over(), "btn_backhome");
        // The scene change asked for by the tap is carried out by the director's loop, so frames
        // have to run before the stored values are read from the far side of it.
        runFrames(2);
        EXPECT_TRUE(UserData::getLevelComplete(GAME_4G, 1, 1));
        EXPECT_EQ(UserData::getLevelTime(GAME_4G, 1, 1), elapsed);
        EXPECT_EQ(UserData::getBestTime(GAME_4G, 1, 1), elapsed);
        EXPECT_FALSE(UserData::getContinue());
        EXPECT_FALSE(UserData::getLevelPlay(GAME_4G, 1, 1));
        // The exact sum catches a missing reward and a double one alike. With the 2 gold this
        // level pays, the balance is 30 + 2 = 32.
        EXPECT_EQ(UserData::getMoney(), 30 + LevelProgress::rewardFor(GAME_4G, 1));
    }
}

TEST_F(PlayFlowTest, TheResultScreenShowsWhatTheSolveStored)
{
    struct Case {
        int best; // stored before the solve; 0 for none
        bool record;
    };
    // The solve takes 3 seconds, and the stored bests lie around that. None stored and 100 are
    // both beaten, 2 is faster and stays, and 3 is equal, which is no record. A comparison that
    // let equal times through would fail on the last case alone.
    for (const Case c : {Case{0, true}, Case{100, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE("best before " + std::to_string(c.best));
        freshInstall(GAME_4G);
        UserData::setBestTime(GAME_4G, 1, 1, c.best);
        open();
        runSeconds(3);
        solve();
        const int elapsed = play()->getElapsed();
        // Must be exactly 3, because the four cases are built around that time. With an elapsed
        // time of 2 or 4, the case for an equal time would no longer test equality.
        ASSERT_EQ(elapsed, 3);
        // Checked before the delay that follows, so the best time has to be in the store while the
        // result screen has yet to show it. The text checks after the delay then compare the
        // screen with the same value.
        EXPECT_EQ(UserData::getBestTime(GAME_4G, 1, 1), c.record ? elapsed : c.best) << "stored at the solve";
        runSeconds(GameLayerController::kOverInfoDelaySeconds + 0.05f);
        EXPECT_EQ(text(over(), "game_time"), LayoutUtil::formatSeconds(elapsed));
        EXPECT_EQ(text(over(), "best_time"), LayoutUtil::formatSeconds(c.record ? elapsed : c.best));
        EXPECT_EQ(shown(child(over(), "newrecord")), c.record);
        EXPECT_EQ(text(over(), "num_gold"), "2");
    }
}

TEST_F(PlayFlowTest, AWatchedVideoAlwaysPays)
{
    enum class Pays { FillsTheCell, OneHintMore };
    struct Case {
        const char* where;
        GameType kind;
        std::function<void()> before; // leaves the cell the video may fill selected
        Pays pays;
    };
    // The video fills the selected cell if it is empty and otherwise adds a hint to the stock. The
    // occupied cells cover a given, a wrong entry and a right entry, so the choice cannot depend
    // on who filled the cell or whether the number is correct.
    const Case cases[] = {
        {"9 x 9, an empty cell selected", GAME_9G, [this] { touchCell(emptyCells()[0].first, emptyCells()[0].second); },
         Pays::FillsTheCell},
        {"9 x 9, a given selected", GAME_9G, [this] { touchCell(givenCell().first, givenCell().second); },
         Pays::OneHintMore},
        {"9 x 9, after a number was entered in the selected cell", GAME_9G,
         [this] {
             const auto [row, col] = emptyCells()[0];
             // Gives a wrong digit that is still in range: an answer of 4 becomes 5, and 9 becomes
             // 9 % 9 + 1 = 1. The result can never equal the answer.
             enterNumber(row, col, answerOf(row, col) % 9 + 1);
         },
         Pays::OneHintMore},
        {"4 x 4, an empty cell selected", GAME_4G, [this] { touchCell(emptyCells()[0].first, emptyCells()[0].second); },
         Pays::FillsTheCell},
        {"6 x 6, after a number was entered in the selected cell", GAME_6G,
         [this] {
             const auto [row, col] = emptyCells()[0];
             enterNumber(row, col, answerOf(row, col));
         },
         Pays::OneHintMore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        freshInstall(c.kind);
        videoReady = true;
        open();
        runSeconds(1);
        c.before();
        // Counted after the case's own step, so a number entered there is already off the count
        // and a later difference can come from the video alone. The selection is noted for the
        // same reason, before the video can change anything.
        const auto empty = emptyCells().size();
        const int row = board()->getSelRow();
        const int col = board()->getSelCol();
        // Stored as 2 so that the 1 read after the tap must have been written by the tap.
        UserData::setVideoType(2);
        press("btn_mxvideo");
        EXPECT_EQ(videosPlayed, 1) << "the button plays the video it shows";
        EXPECT_EQ(UserData::getVideoType(), 1);
        // The reward comes when the video closes, not when it starts, so the board and the hint
        // stock are examined after this call.
        onVideoClosed();
        if (c.pays == Pays::FillsTheCell) {
            ASSERT_NE(board()->getCell(row, col), nullptr);
            EXPECT_EQ(board()->getCell(row, col)->getNum(), answerOf(row, col));
            // A filled cell leaves the stock at its starting 6: the video pays with the cell or
            // with a hint, not with both. The other branch expects 6 + 1 = 7 and an unchanged
            // number of empty cells.
            EXPECT_EQ(GameData::getInstance()->getToolTips(), 6);
        } else {
            EXPECT_EQ(emptyCells().size(), empty);
            EXPECT_EQ(GameData::getInstance()->getToolTips(), 7);
            EXPECT_EQ(text(play(), "tip_num"), "7") << "the usual hint change refreshes the badge";
        }
    }
}

TEST_F(PlayFlowTest, AVideoFromTheHomeScreensShopAddsAHint)
{
    freshInstall(GAME_4G);
    open();
    runSeconds(2);
    solve();
    // Each wait on this route lasts until the panel in motion has finished its slide, so the next
    // tap lands on a button at its final place. The route is result screen, level selection, home
    // screen, then shop.
    runSeconds(GameLayerController::kOverInfoDelaySeconds + OverLayerController::kSlideSeconds);
    click(over(), "btn_reselect");
    runSeconds(OverLayerController::kSlideSeconds + 0.1f);
    click(scene->getLevelController(), "btn_back");
    ASSERT_TRUE(isCentred(scene->getHomeController()));
    videoReady = true;
    click(child(scene->getHomeController(), "bg_btn"), "btn_shop");
    click(scene->getShopController(), "btn_video");
    ASSERT_EQ(videosPlayed, 1);
    onVideoClosed();
    // The level was solved before the shop was reached, so there is no empty cell to fill and the
    // video has to pay into the stock, 6 to 7.
    EXPECT_EQ(GameData::getInstance()->getToolTips(), 7);
}

TEST_F(PlayFlowTest, ADialogOpenedDuringTheBannerHoldsTheClock)
{
    struct Hold {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        float closing; // seconds from the close button to the resumed game
    };
    const Hold holds[] = {
        {"pause", [this] { press("btn_pause"); },
         [this] { click(scene->getPauseController(), "btn_close"); }, 0.0f},
        {"buy hints",
         [this] {
             // With no hints left the hint button opens the buy panel instead of filling a cell.
             // That panel closes with an animation, so its entry in the table allows dialog time
             // before the clock may run again, whereas closing the pause screen resumes the game
             // at once.
             GameData::getInstance()->setToolTips(0);
             press("btn_tip");
         },
         [this] { click(child(play(), "bg_buytip"), "btn_close"); }, GameLayerController::kDialogSeconds},
    };
    // Turns the banner's length into frames at 60 a second, so that the tests can open a dialog at
    // an exact frame of it.
    const int bannerFrames = static_cast<int>(GameLayerController::kBannerSeconds * 60.0f);
    std::vector<int> everyFrame;
    for (int frame = 1; frame <= bannerFrames; ++frame) {
        everyFrame.push_back(frame);
    }
    const std::vector<int> someFrames = {1, bannerFrames / 2, bannerFrames - 1, bannerFrames};
    for (const Hold& hold : holds) {
        // The pause screen is tried at every banner frame, the buy panel at the first, middle,
        // last but one and last, which keeps the run short. Wrapping the literal in std::string
        // makes this a comparison of text; two plain char pointers would be compared by address.
        for (const int frame : hold.name == std::string("pause") ? everyFrame : someFrames) {
            SCOPED_TRACE(std::string(hold.name) + " at banner frame " + std::to_string(frame));
            freshInstall(GAME_4G);
            openOnTheBanner();
            // Runs the frames before the chosen one, so the dialog opens ahead of it. Together
            // with the run after opening this makes (frame - 1) + (bannerFrames - frame + 1) =
            // bannerFrames, the same total for every choice of frame.
            runFrames(frame - 1);
            hold.open();
            // Past the banner's end and a whole clock second.
            runFrames(bannerFrames - frame + 1);
            runSeconds(MainScene::kClockSeconds + 0.05f);
            // The end of the banner would normally start the clock. With a dialog open it must
            // not, and the elapsed time of 0 rules out a clock that started and was stopped again
            // after a tick.
            EXPECT_FALSE(scene->isClockRunning());
            EXPECT_EQ(play()->getElapsed(), 0);
            hold.close();
            runSeconds(hold.closing + MainScene::kClockSeconds + 0.05f);
            EXPECT_TRUE(scene->isClockRunning());
            // One clock second after the dialog has closed gives exactly 1. A result of 0 would
            // mean the start was lost with the banner, and 2 that two timers were running.
            EXPECT_EQ(play()->getElapsed(), 1);
        }
    }
}

TEST_F(PlayFlowTest, AfterUndoAndRedoThePadsActOnTheCellAsItNowIs)
{
    struct Case {
        const char* story;
        std::function<void(int row, int col)> act;
        const char* cell; // the selected cell afterwards
    };
    // Each story ends in a key press whose effect depends on what the selected cell holds after
    // the undo or redo, not on what it held when it was touched. In the last story a number
    // replaces a note and two undos bring the note 2 back, so that replacement takes two steps in
    // the history; the final 3 then joins the 2.
    const Case cases[] = {
        {"an undone entry takes a number at once",
         [this](int row, int col) {
             enterNumber(row, col, 4);
             undo();
             pressKey(7);
         },
         "number 7"},
        {"a redone entry takes no other number",
         [this](int row, int col) {
             enterNumber(row, col, 4);
             undo();
             redo();
             pressKey(7);
         },
         "number 4"},
        {"note mode draws no notes over a number brought back by undo",
         [this](int row, int col) {
             enterNumber(row, col, 4);
             click(pad(), "btn_del");
             undo();
             press("btn_record");
             pressKey(2);
         },
         "number 4"},
        {"notes brought back by undo take note digits",
         [this](int row, int col) {
             touchCell(row, col);
             press("btn_record");
             pressKey(2);
             press("btn_record");
             pressKey(4);
             undo();
             undo();
             press("btn_record");
             pressKey(3);
         },
         "notes 2 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        freshInstall(GAME_9G);
        open();
        const auto [row, col] = emptyCells().front();
        c.act(row, col);
        const CellSprite* cell = board()->getCell(row, col);
        // Describes the cell in words so that one comparison covers its kind, its number and its
        // notes. A number that still carries note digits reads as \"number 4 with notes\" and so
        // fails against \"number 4\".
        std::string is = "empty";
        if (cell && cell->isNotesCell()) {
            is = "notes";
            for (int digit : cell->noteDigits()) {
                is += " " + std::to_string(digit);
            }
        } else if (cell) {
            is = "number " + std::to_string(cell->getNum()) + (cell->noteDigits().empty() ? "" : " with notes");
        }
        EXPECT_EQ(is, c.cell);
        // The stored flag for a blank selection has to agree with the board after each story; the
        // pads would otherwise accept or refuse digits for a state the cell has left.
        EXPECT_EQ(UserData::isTouchBlank(), cell == nullptr);
    }
}

TEST_F(PlayFlowTest, ABoardMadeFullAndRightByRedoIsSolved)
{
    freshInstall(GAME_4G);
    open();
    runSeconds(2);
    // All but two cells right; the first of them entered and undone, the second entered.
    solve(2);
    // A copy taken before the entries, because the list from emptyCells() gets shorter with each
    // cell filled and the second position would be lost.
    const auto rest = emptyCells();
    ASSERT_EQ(rest.size(), 2u);
    enterNumber(rest[0].first, rest[0].second, answerOf(rest[0].first, rest[0].second));
    undo();
    enterNumber(rest[1].first, rest[1].second, answerOf(rest[1].first, rest[1].second));
    ASSERT_FALSE(over()->isShow());
    // Back over both steps, then forward again: the board is full and right.
    undo();
    // Two steps back and two forward fill both cells just if the undone first entry stayed in the
    // history when the second was made. A history cut off at the new entry would leave the first
    // cell empty and the board not full.
    undo();
    redo();
    redo();
    ASSERT_TRUE(board()->isFilled());
    EXPECT_TRUE(over()->isShow());
    EXPECT_TRUE(UserData::getLevelComplete(GAME_4G, 1, 1));
}

// A kill between storing the last entry and storing its solve: the stored keys are those of the
// last change (in play, its time) and the board file is full. Here the last entry is wrong, the
// scene is dropped at once (leaving stores that same time and board), and the file is then made
// right in that one cell, so everything else stored is exactly what the entry left. A full wrong
// board stays as it is; a full right one finishes the level once, and leaves nothing for the home
// screen's continue.
TEST_F(PlayFlowTest, AFullBoardBroughtBackAfterAKillIsSolvedOnce)
{
    freshInstall(GAME_4G);
    UserData::setContinue(true);
    open();
    runSeconds(3);
    solve(1);
    const auto [row, col] = emptyCells().front();
    const int answer = answerOf(row, col);
    // A wrong digit within 1 to 4: an answer of 2 becomes 3, and 4 becomes 1. The board is then
    // full without being solved, so the level stays in play.
    enterNumber(row, col, answer % 4 + 1);
    ASSERT_TRUE(board()->isFilled());
    const int stored = UserData::getLevelTime(GAME_4G, 1, 1);
    ASSERT_EQ(stored, 3);
    tw::Director::getInstance()->reset();

    openOnTheBanner();
    EXPECT_FALSE(over()->isShow()) << "a full wrong board waits for the player";
    EXPECT_EQ(board()->getCell(row, col)->getNum(), answer % 4 + 1);
    EXPECT_TRUE(UserData::getLevelPlay(GAME_4G, 1, 1));
    EXPECT_FALSE(UserData::getLevelComplete(GAME_4G, 1, 1));
    tw::Director::getInstance()->reset();

    auto* files = tw::FileUtils::getInstance();
    const std::string file = caseFolder->path() + SudokuBoard::savedBoardFileName(GAME_4G, 1, 1);
    tw::ValueMap cells = files->getValueMapFromFile(file);
    // Saved cells are keyed by row times board size plus column, so row 2, column 3 of this 4 x 4
    // board has the key 11.
    cells.set(std::to_string(row * 4 + col), tw::Value(answer));
    ASSERT_TRUE(files->writeValueMapToFile(cells, file));
    openOnTheBanner();
    EXPECT_TRUE(over()->isShow()) << "the solve is finished as the scene opens";
    EXPECT_TRUE(logs.contains("the stored board of kind 1, difficulty 1, level 1 is solved"));
    EXPECT_TRUE(UserData::getLevelComplete(GAME_4G, 1, 1));
    EXPECT_EQ(UserData::getLevelTime(GAME_4G, 1, 1), stored);
    EXPECT_EQ(UserData::getBestTime(GAME_4G, 1, 1), stored) << "the time of the last entry";
    EXPECT_FALSE(UserData::getLevelPlay(GAME_4G, 1, 1));
    EXPECT_FALSE(UserData::getContinue());
    const int paid = 30 + LevelProgress::rewardFor(GAME_4G, 1);
    EXPECT_EQ(UserData::getMoney(), paid);
    // Long enough for the banner to end and one tick to follow, so a clock started by the banner
    // behind the result screen would show here as 4 instead of 3.
    runSeconds(GameLayerController::kBannerSeconds + 1.1f);
    EXPECT_EQ(play()->getElapsed(), stored) << "no clock runs behind the result screen";
    EXPECT_EQ(text(over(), "game_time"), LayoutUtil::formatSeconds(stored));
    EXPECT_EQ(text(over(), "best_time"), LayoutUtil::formatSeconds(stored));
    EXPECT_EQ(text(over(), "num_gold"), std::to_string(LevelProgress::rewardFor(GAME_4G, 1)));
    tw::Director::getInstance()->reset();

    // Killed again on the result screen: nothing is paid twice, and nothing is left to continue.
    open();
    EXPECT_FALSE(over()->isShow());
    EXPECT_FALSE(emptyCells().empty()) << "a solved level not in play starts afresh";
    EXPECT_EQ(UserData::getMoney(), paid);
    EXPECT_EQ(UserData::getBestTime(GAME_4G, 1, 1), stored);
    play()->exit();
    // Goes to the home screen by way of the level selection, since no result screen is open now to
    // lead there.
    scene->getLevelController()->enter(GAME_4G);
    click(scene->getLevelController(), "btn_back");
    auto* resume = in<tw::ui::Button>(child(scene->getHomeController(), "bg_btn"), "btn_rank");
    EXPECT_FALSE(resume->isBright());
    // Empties the log first, so the message that there is no game to continue has to come from the
    // tap on the dimmed button.
    logs.take();
    click(resume);
    EXPECT_TRUE(logs.contains("没有可继续的游戏"));
    EXPECT_FALSE(play()->isShow());
}

TEST_F(PlayFlowTest, TheHintBadgeJumpsWheneverTheStockIsEmpty)
{
    freshInstall(GAME_9G);
    GameData::getInstance()->setToolTips(0);
    open();
    tw::Node* badge = child(play(), "bg_tip_num");
    runSeconds(1);
    ASSERT_TRUE(jumping(badge));
    // Buy one and spend it before the next tick.
    press("btn_tip");
    runSeconds(GameLayerController::kDialogSeconds);
    click(child(play(), "bg_buytip"), "btn_10");
    EXPECT_FALSE(jumping(badge));
    click(child(play(), "bg_buytip"), "btn_close");
    runSeconds(GameLayerController::kDialogSeconds + 0.05f);
    // The hint needs an empty cell under the selection, because on an occupied one it spends
    // nothing and the stock would stay at 1.
    touchCell(emptyCells().front().first, emptyCells().front().second);
    press("btn_tip");
    ASSERT_EQ(GameData::getInstance()->getToolTips(), 0);
    runSeconds(1.05f);
    EXPECT_TRUE(jumping(badge));
    EXPECT_EQ(text(play(), "tip_num"), "/");
}

TEST_F(PlayFlowTest, LeavingABoardThatWasNotBuiltKeepsTheStoredBoard)
{
    freshInstall(GAME_9G);
    open();
    const auto [row, col] = emptyCells().front();
    enterNumber(row, col, 7);
    play()->exit();
    const std::string name = SudokuBoard::savedBoardFileName(GAME_9G, 1, 1);
    const std::string before = tw::testing::TempFolder::read(caseFolder->path() + name);
    // Makes sure the baseline holds the player's 7; comparing with a file that had no entry would
    // prove nothing.
    ASSERT_NE(before.find("<integer>7</integer>"), std::string::npos);
    // The level comes back without its frames (another game's sheet took the name), and is left.
    tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
    play()->enter(1, GAME_9G, 1, false);
    EXPECT_FALSE(board()->isBuilt());
    // Leaving the screen and going to the background both store a level in play. Here the board
    // has no cells to save, so either one would replace the player's entry with an empty board if
    // it wrote the file.
    play()->exit();
    AppMain().applicationDidEnterBackground();
    EXPECT_EQ(tw::testing::TempFolder::read(caseFolder->path() + name), before);
}

} // namespace
