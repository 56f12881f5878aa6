// The Sudoku game by keys: each key does what the button or touch it stands for does (same board,
// stored keys, sounds and screens), Escape closes or leaves the screen in front, keys mean nothing
// on screens they do not belong to, and a level is played to its end by keys alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/FocusRing.h"
#include "app/UserData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/InputMode.h"
#include "sudoku/screens/HomeLayerController.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/ShopLayerController.h"
#include "tests/sudoku/screens/ScreensTestEnv.h"

namespace {

using screens_test::runFrames;
using screens_test::runSeconds;
using screens_test::soundCalls;
using tw::KeyCode;

// Most tests here run the same situation twice, once by touch and once by keys, and compare the
// two texts that state() makes of the scene. The helpers look up the board and the panels when
// they are called, since a test may open the scene several times.
class KeysTest : public screens_test::ScreensTest {
protected:
    // A press and a release, one frame each, as the driver's `key` gives them.
    static void key(KeyCode code, unsigned modifiers = tw::MOD_NONE)
    {
        // The frame after each half lets the scene react to the press before the release arrives.
        // The event objects live on the stack, so they are valid only during their dispatch.
        auto* dispatcher = tw::Director::getInstance()->getEventDispatcher();
        tw::EventKeyboard down(code, true, modifiers);
        dispatcher->dispatchKeyboardEvent(&down);
        runFrames(1);
        tw::EventKeyboard up(code, false, modifiers);
        dispatcher->dispatchKeyboardEvent(&up);
        runFrames(1);
    }
    // Each board size has its own number panel; a size other than 9 or 6 is taken as 4.
    tw::Node* pad() const
    {
        const int size = board()->getSize();
        return child(play(), size == 9 ? "Panel_9g" : size == 6 ? "Panel_6g" : "Panel_4g");
    }
    // Everything a key may change: cells, selection, note mode, stored keys, screens, sounds.
    std::string state()
    {
        // Builds one line of text, so that a failed comparison shows the whole difference at once.
        // An empty cell is ".", a number is itself, and a notes cell is "n" with its digits, such
        // as "n'2'5".
        std::string text;
        for (int row = 0; row < board()->getSize(); ++row) {
            for (int col = 0; col < board()->getSize(); ++col) {
                const CellSprite* cell = board()->getCell(row, col);
                text += cell == nullptr ? "." : cell->isNotesCell() ? "n" : std::to_string(cell->getNum());
                // An empty cell has no sprite to ask, so it goes through an empty list instead.
                for (int digit : cell ? cell->noteDigits() : std::vector<int>{}) {
                    text += '\'';
                    text += std::to_string(digit);
                }
            }
        }
        text += " sel " + std::to_string(board()->getSelRow()) + "," + std::to_string(board()->getSelCol());
        text += board()->getRowMark()->isVisible() ? " bars" : "";
        text += board()->isBlankSelected() ? " blank" : "";
        text += play()->isRecordMode() ? " notes" : "";
        text += " steps " + std::to_string(board()->getStepIndex()) + "/" + std::to_string(board()->getSteps().size());
        text += " tips " + std::to_string(UserData::getToolTips()) + " gold " + std::to_string(UserData::getMoney());
        // Looks at level 1 of difficulty 1 of the current kind only.
        text += UserData::getLevelPlay(board()->getGameType(), 1, 1) ? " in play" : "";
        text += UserData::isTouchBlank() ? " touch blank" : "";
        // The marks stand in the order play, pause, shop, result, level selection, home: with only
        // the play screen shown this reads " + - - - - -".
        for (const LayerController* screen :
             std::vector<const LayerController*>{play(), scene->getPauseController(), scene->getShopController(),
                                                 scene->getOverController(), scene->getLevelController(),
                                                 scene->getHomeController()}) {
            text += screen->isShow() ? " +" : " -";
        }
        text += play()->isBuyTipOpen() ? " buying" : "";
        text += scene->isClockRunning() ? " clock" : "";
        // Reading the calls also empties the record, so a second state() right after the first
        // lists no sounds. Callers empty it themselves before the action they want to compare.
        for (const std::string& call : soundCalls()) {
            text += " | " + call;
        }
        return text;
    }
    // The first empty cell, selected by a touch.
    void selectEmpty()
    {
        // Needs a puzzle with at least one empty cell left.
        const auto [row, col] = emptyCells().front();
        touchCell(row, col);
    }
};

TEST_F(KeysTest, EachPlayKeyDoesWhatItsButtonDoes)
{
    // The row's before runs in both passes; then tap or keys performs the same action in its own
    // way.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> tap;
        std::function<void()> keys;
    };
    // These helpers return functions rather than acting at once: the table is built before the
    // scene is opened, so pad() and play() may be looked up only when a row runs.
    const auto numberKey = [this](int digit) { return [this, digit] { pressKey(digit); }; };
    const auto onPad = [this](const char* button) { return [this, button] { click(pad(), button); }; };
    const auto onPlay = [this](const char* button) { return [this, button] { click(play(), button); }; };
    const auto keyOf = [](KeyCode code, unsigned modifiers = tw::MOD_NONE) {
        return [code, modifiers] { key(code, modifiers); };
    };
    // Leaves one entered number, which gives the delete and undo rows something to act on.
    const auto entered = [this] {
        selectEmpty();
        pressKey(4);
    };
    // Takes that number back again, which leaves a step for the redo rows to repeat.
    const auto undone = [this, entered] {
        entered();
        click(pad(), "btn_back");
    };
    const Case cases[] = {
        {"3", [this] { selectEmpty(); }, numberKey(3), keyOf(KeyCode::DIGIT_3)},
        {"keypad 9", [this] { selectEmpty(); }, numberKey(9), keyOf(KeyCode::KEYPAD_9)},
        {"a number on a given", [this] { touchCell(0, 0); }, numberKey(5), keyOf(KeyCode::DIGIT_5)},
        {"Delete", entered, onPad("btn_del"), keyOf(KeyCode::DELETE)},
        {"Backspace", entered, onPad("btn_del"), keyOf(KeyCode::BACKSPACE)},
        {"0", entered, onPad("btn_del"), keyOf(KeyCode::DIGIT_0)},
        {"keypad 0", entered, onPad("btn_del"), keyOf(KeyCode::KEYPAD_0)},
        {"Z", entered, onPad("btn_back"), keyOf(KeyCode::KEY_Z)},
        {"Ctrl+Z", entered, onPad("btn_back"), keyOf(KeyCode::KEY_Z, tw::MOD_CTRL)},
        {"Y", undone, onPad("btn_forward"), keyOf(KeyCode::KEY_Y)},
        {"Ctrl+Y", undone, onPad("btn_forward"), keyOf(KeyCode::KEY_Y, tw::MOD_CTRL)},
        {"Ctrl+Shift+Z", undone, onPad("btn_forward"), keyOf(KeyCode::KEY_Z, tw::MOD_CTRL | tw::MOD_SHIFT)},
        {"N then 2", [this] { selectEmpty(); },
         [onPlay, numberKey] {
             // The helpers give back functions, hence the second pair of brackets that runs them.
             onPlay("btn_record")();
             numberKey(2)();
         },
         [] {
             key(KeyCode::KEY_N);
             key(KeyCode::DIGIT_2);
         }},
        {"H", [this] { selectEmpty(); }, onPlay("btn_tip"), keyOf(KeyCode::KEY_H)},
        {"H without hints",
         [this] {
             GameData::getInstance()->setToolTips(0);
             selectEmpty();
         },
         onPlay("btn_tip"), keyOf(KeyCode::KEY_H)},
        {"Escape", [] {}, onPlay("btn_pause"), keyOf(KeyCode::ESCAPE)},
        {"an arrow moves the selection as a touch",
         [this] { touchCell(4, 4); }, [this] { touchCell(5, 4); }, keyOf(KeyCode::UP)},
        {"W, A, S and D", [this] { touchCell(4, 4); }, [this] { touchCell(4, 4); },
         [] {
             // With W up, A left, S down and D right, the selection goes from (4, 4) to (5, 4),
             // (5, 3), (4, 3) and back to (4, 4), the cell the tap touches.
             for (KeyCode code : {KeyCode::KEY_W, KeyCode::KEY_A, KeyCode::KEY_S, KeyCode::KEY_D}) {
                 key(code);
             }
         }},
        {"arrows stop at the edge", [this] { touchCell(8, 0); }, [this] { touchCell(8, 0); },
         [] {
             // Rows count upwards, so row 8 is the top one and column 0 the left one: neither
             // arrow has anywhere to go from (8, 0).
             key(KeyCode::UP);
             key(KeyCode::LEFT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string results[2];
        // Pass 0 fills results[0] by touch and pass 1 fills results[1] by keys, each from a fresh
        // install so that nothing stored by the first reaches the second.
        for (int byKeys = 0; byKeys < 2; ++byKeys) {
            freshInstall(GAME_9G);
            open();
            c.before();
            // Drops the sounds of opening and preparing, which leaves only those of the compared
            // action for state().
            soundCalls();
            (byKeys ? c.keys : c.tap)();
            runFrames(2);
            results[byKeys] = state();
        }
        EXPECT_EQ(results[1], results[0]);
    }
}

TEST_F(KeysTest, TheFirstArrowSelectsTheMiddleCell)
{
    open();
    ASSERT_FALSE(board()->getRowMark()->isVisible());
    // With nothing selected yet, the arrow's direction does not count: the selection lands on (4,
    // 4) of the 9 x 9 board. Only the second press moves it, to column 5.
    key(KeyCode::RIGHT);
    EXPECT_EQ(board()->getSelRow(), 4);
    EXPECT_EQ(board()->getSelCol(), 4);
    EXPECT_TRUE(board()->getRowMark()->isVisible());
    key(KeyCode::RIGHT);
    EXPECT_EQ(board()->getSelCol(), 5);
}

TEST_F(KeysTest, EscapeClosesOrLeavesTheScreenInFront)
{
    // Here reach brings the screen to the front, and the button and Escape must then leave the
    // same state behind.
    struct Case {
        const char* screen;
        std::function<void()> reach;
        std::function<void()> button; // the close or back button Escape stands for
    };
    const Case cases[] = {
        {"pause", [this] { click(play(), "btn_pause"); }, [this] { click(scene->getPauseController(), "btn_close"); }},
        {"buy hints",
         [this] {
             GameData::getInstance()->setToolTips(0);
             click(play(), "btn_tip");
         },
         [this] { click(child(play(), "bg_buytip"), "btn_close"); }},
        {"level selection",
         [this] {
             play()->exit();
             scene->getLevelController()->enter(GAME_9G);
         },
         [this] { click(scene->getLevelController(), "btn_back"); }},
        {"shop over home",
         [this] {
             play()->exit();
             scene->getHomeController()->enter();
             click(child(scene->getHomeController(), "bg_btn"), "btn_shop");
         },
         [this] { click(scene->getShopController(), "btn_close"); }},
        {"settings",
         [this] {
             play()->exit();
             scene->getHomeController()->enter();
             click(child(scene->getHomeController(), "bg_btn"), "btn_set");
         },
         [this] { click(child(scene->getHomeController(), "bg_set"), "btn_close"); }},
        {"level lock dialog",
         [this] {
             play()->exit();
             scene->getLevelController()->enter(GAME_9G);
             // The list starts at index 0, so 11 is level 12, which is locked on a fresh install.
             click(scene->getLevelController()->getLevelButtons().at(11));
         },
         [this] { click(child(scene->getLevelController(), "tip_lock"), "btn_know"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::string results[2];
        for (int byKeys = 0; byKeys < 2; ++byKeys) {
            freshInstall(GAME_9G);
            open();
            c.reach();
            // Gives the screen time to slide or open before it is closed again, and the same wait
            // below lets the closing finish before the state is read.
            runSeconds(0.6f);
            soundCalls();
            if (byKeys) {
                key(KeyCode::ESCAPE);
            } else {
                c.button();
            }
            runSeconds(0.6f);
            results[byKeys] = state();
        }
        EXPECT_EQ(results[1], results[0]);
        // Two equal states could also mean that neither way did anything; the click sound rules
        // that out.
        EXPECT_NE(results[1].find("click.mp3"), std::string::npos) << "the button acted";
    }
}

TEST_F(KeysTest, PlayKeysMeanNothingOffThePlayScreen)
{
    struct Case {
        const char* screen;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"pause", [this] { click(play(), "btn_pause"); }},
        {"result", [this] { solve(); }},
        {"level selection",
         [this] {
             play()->exit();
             scene->getLevelController()->enter(GAME_9G);
         }},
        {"home",
         [this] {
             play()->exit();
             scene->getHomeController()->enter();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        freshInstall(GAME_9G);
        open();
        // A selected empty cell gives the number, note and hint keys a target, so a key that still
        // reached the board would change something.
        selectEmpty();
        c.reach();
        runSeconds(0.6f);
        soundCalls();
        // Taking the state also empties the sound record, so a sound made by a key below would
        // show up as a difference.
        const std::string before = state();
        // One key for each kind of action: number, keypad number, delete, undo, redo, notes, hint
        // and moving the selection.
        for (KeyCode code : {KeyCode::DIGIT_5, KeyCode::KEYPAD_3, KeyCode::DELETE, KeyCode::KEY_Z, KeyCode::KEY_Y,
                             KeyCode::KEY_N, KeyCode::KEY_H, KeyCode::KEY_W}) {
            key(code);
        }
        // The clock may tick meanwhile on no screen here; the state must not move.
        EXPECT_EQ(state(), before);
    }
}

TEST_F(KeysTest, ALevelIsPlayedToItsEndByKeysAlone)
{
    // Stored before open(), which starts on the current kind.
    UserData::setCurType(GAME_4G);
    open();
    // Arrows from the middle cell to each empty cell, then its number.
    key(KeyCode::UP);
    // The list is made once, before the first number goes in, so filling cells does not shorten it
    // during the loop.
    for (const auto& [row, col] : emptyCells()) {
        // Each press moves the selection by one row, and up means a higher row number. The columns
        // below work the same way.
        while (board()->getSelRow() != row) {
            key(board()->getSelRow() < row ? KeyCode::UP : KeyCode::DOWN);
        }
        while (board()->getSelCol() != col) {
            key(board()->getSelCol() < col ? KeyCode::RIGHT : KeyCode::LEFT);
        }
        // Counts on the digit key codes following one another: an answer of 3 gives DIGIT_0 + 3,
        // which is DIGIT_3.
        key(static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_0) + answerOf(row, col)));
    }
    EXPECT_TRUE(scene->getOverController()->isShow());
    EXPECT_TRUE(UserData::getLevelComplete(GAME_4G, 1, 1));
    // The result screen's ring starts on its first button, next.
    runSeconds(OverLayerController::kSlideSeconds + GameLayerController::kOverInfoDelaySeconds);
    // Stands for a press on next, so level 2 must be on the play screen once the result screen has
    // slid away.
    key(KeyCode::ENTER);
    runSeconds(OverLayerController::kSlideSeconds + 0.1f);
    EXPECT_EQ(play()->getLevel(), 2);
    EXPECT_TRUE(isCentred(play()));
}

TEST_F(KeysTest, ArrowsOffThePageEdgeTurnTheLevelPage)
{
    open();
    play()->exit();
    LevelLayerController* levels = scene->getLevelController();
    levels->enter(GAME_4G);
    runSeconds(0.6f);
    // Finds the focus ring among the layer's children and returns the tag of the node it is on,
    // which for a level button is its level. Without a ring or a focused node the result is -1.
    const auto focusedLevel = [levels]() {
        for (tw::Node* node : levels->getLayer()->getChildren()) {
            if (auto* ring = dynamic_cast<FocusRing*>(node); ring && ring->getFocused()) {
                return ring->getFocused()->getTag();
            }
        }
        return -1;
    };
    // Tab past the back button (and the difficulty buttons of the 9 x 9 kinds) to level 1.
    for (int tabs = 0; tabs < 5 && focusedLevel() != 1; ++tabs) {
        key(KeyCode::TAB);
    }
    ASSERT_EQ(focusedLevel(), 1);
    // Four levels make a row, so three presses lead from level 1 to level 4 at the right edge.
    for (int i = 0; i < 3; ++i) {
        key(KeyCode::RIGHT);
    }
    EXPECT_EQ(focusedLevel(), 4);
    key(KeyCode::RIGHT);
    // A page holds 20 levels, so the first row of the second page starts with 21.
    EXPECT_EQ(focusedLevel(), 21) << "off the page's right edge: the next page, same row";
    // Lets the page finish turning before the next key; going left from 21 must then turn back to
    // level 4, not to level 20.
    runSeconds(1.0f);
    key(KeyCode::LEFT);
    EXPECT_EQ(focusedLevel(), 4);
    runSeconds(1.0f);
    key(KeyCode::ENTER);
    EXPECT_TRUE(isCentred(play()));
    EXPECT_EQ(play()->getLevel(), 4);
}

} // namespace
