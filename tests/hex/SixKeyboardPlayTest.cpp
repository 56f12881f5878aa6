// Hex by keys inside one engine: where the arrows take the cursor on the hex board, picking,
// dropping and putting back, Escape on the board and on the pause layer, keys that must not reach
// the board, and the cursor shown only in keyboard mode.

#include "hex/SixKeyboardPlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/InputMode.h"
#include "hex/SixOverLayer.h"
#include "hex/SixPauseLayer.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::HexFixture;
using hextest::kCells;
using tw::KeyCode;

class SixKeyboardPlayTest : public HexFixture {
protected:
    static void press(KeyCode code)
    {
        tw::EventKeyboard down(code, true);
        tw::Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&down);
        runFrames(1);
        tw::EventKeyboard up(code, false);
        tw::Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&up);
        runFrames(1);
    }

    static SixKeyboardPlay* keys()
    {
        return dynamic_cast<SixKeyboardPlay*>(board()->getChildByName("keyboardPlay"));
    }

    static bool previewShown()
    {
        for (tw::Node* child : board()->getChildren()) {
            if (child->getLocalZOrder() == SixTetrisLayer::kHighlightZ && child->isVisible()) {
                return true;
            }
        }
        return false;
    }
};

// Every cell and arrow against the geometry: Left and Right step along the row, Up and Down to the
// next row, never more than half a cell away from the column; the edges keep the cursor; Up then
// Down (and Down then Up) come back.
TEST_F(SixKeyboardPlayTest, ArrowsOnTheHexBoard)
{
    open();
    const SixTetrisLayer& layer = *board();
    for (int cell = 0; cell < kCells; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const float x = layer.getCellCentre(cell).x;
        const int row = SixBoardGeometry::rowOf(cell);
        const auto move = [&](int from, KeyCode arrow) { return SixKeyboardPlay::step(layer, from, arrow, x); };
        for (const auto& [arrow, direction] : {std::pair{KeyCode::LEFT, HEY_LEFT}, std::pair{KeyCode::RIGHT, HEY_RIGHT}}) {
            const int neighbour = hextest::neighbourOf(cell, direction);
            EXPECT_EQ(move(cell, arrow), neighbour < 0 ? cell : neighbour);
        }
        for (const auto& [arrow, back, edgeRow] : {std::tuple{KeyCode::UP, KeyCode::DOWN, 0},
                                                    std::tuple{KeyCode::DOWN, KeyCode::UP, 8}}) {
            const int next = move(cell, arrow);
            if (row == edgeRow) {
                EXPECT_EQ(next, cell);
                continue;
            }
            EXPECT_EQ(SixBoardGeometry::rowOf(next), arrow == KeyCode::UP ? row - 1 : row + 1);
            EXPECT_LE(std::abs(layer.getCellCentre(next).x - x), 39.5f);
            EXPECT_EQ(move(next, back), cell);
        }
    }
    // Held Up from the bottom middle goes up the middle of the board.
    int cell = 58;
    const float middle = layer.getCellCentre(58).x;
    for (int row = 8; row > 0; --row) {
        cell = SixKeyboardPlay::step(layer, cell, KeyCode::UP, middle);
        EXPECT_LE(std::abs(layer.getCellCentre(cell).x - middle), 39.5f) << row;
    }
    EXPECT_EQ(cell, 2);
}

TEST_F(SixKeyboardPlayTest, PickMoveDropAndPutBack)
{
    storeGame({{40, 7}}, {0, 12, -1});
    open();
    runFrames(40);
    ASSERT_EQ(keys()->getCursor(), SixKeyboardPlay::kStartCell);
    press(KeyCode::DIGIT_2);
    SixMyShape* piece = slot(2);
    EXPECT_EQ(board()->getDraggedShape(), piece);
    EXPECT_EQ(piece->getScale(), 1.0f);
    EXPECT_EQ(piece->getPosition(), board()->getCellCentre(30));
    EXPECT_TRUE(previewShown());
    // To the end of the row, where the piece would leave the board.
    for (int step = 0; step < 5; ++step) {
        press(KeyCode::RIGHT);
    }
    EXPECT_EQ(keys()->getCursor(), 34);
    EXPECT_EQ(piece->getPosition(), board()->getCellCentre(34));
    EXPECT_FALSE(previewShown());
    // Escape puts it back; the cursor stays.
    press(KeyCode::ESCAPE);
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
    EXPECT_EQ(piece->getPosition(), piece->getHomePosition());
    EXPECT_EQ(piece->getScale(), SixTetrisLayer::kTrayScale);
    EXPECT_FALSE(previewShown());
    EXPECT_FALSE(running()->getPauseLayer()->isEnter());
    // A slot with no piece picks nothing; Return with nothing held drops nothing.
    press(KeyCode::DIGIT_3);
    press(KeyCode::ENTER);
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
    EXPECT_EQ(SixUserData::getSocre(), 0);
    // Picking another piece sends the held one home; Space drops it on the cursor.
    press(KeyCode::DIGIT_2);
    press(KeyCode::DIGIT_1);
    EXPECT_EQ(piece->getPosition(), piece->getHomePosition());
    soundFiles();
    press(KeyCode::SPACE);
    EXPECT_EQ(board()->getCell(34)->getTag(), 0);
    EXPECT_EQ(SixUserData::getDataByIndex(34), 0);
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"6/sound/luowei.mp3"});
    // Let go where it does not fit, it goes home as from a finger.
    press(KeyCode::DIGIT_2);
    press(KeyCode::KEYPAD_ENTER);
    EXPECT_EQ(piece->getPosition(), piece->getHomePosition());
    EXPECT_EQ(layerBoard(), board()->getModel().getCells());
    EXPECT_EQ(SixUserData::getSocre(), 1);
}

TEST_F(SixKeyboardPlayTest, EscapePausesAndClosesThePause)
{
    storeGame({{30, 7}}, {0, -1, -1});
    open();
    runFrames(40);
    soundFiles();
    press(KeyCode::ESCAPE);
    SixPauseLayer* pause = running()->getPauseLayer();
    EXPECT_TRUE(pause->isEnter());
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"6/sound/btn.mp3"});
    // The board under the pause layer hears no keys.
    press(KeyCode::DIGIT_1);
    press(KeyCode::LEFT);
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
    EXPECT_EQ(keys()->getCursor(), SixKeyboardPlay::kStartCell);
    press(KeyCode::ESCAPE);
    EXPECT_FALSE(pause->isEnter());
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"6/sound/btn.mp3"});
    press(KeyCode::DIGIT_1);
    EXPECT_EQ(board()->getDraggedShape(), slot(1));
}

TEST_F(SixKeyboardPlayTest, TheCursorShowsOnlyInKeyboardModeAndWhileTheGameGoesOn)
{
    // Only single cells fit on this board; the bar in slot 2 fits nowhere.
    std::map<int, int> sparse;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!hextest::isSparseCell(cell)) {
            sparse[cell] = 5;
        }
    }
    ASSERT_TRUE(hextest::isSparseCell(SixKeyboardPlay::kStartCell));
    storeGame(sparse, {0, 1, -1});
    open();
    runFrames(40);
    touch(tw::EventTouch::EventCode::BEGAN, {10.0f, 10.0f});
    touch(tw::EventTouch::EventCode::ENDED, {10.0f, 10.0f});
    EXPECT_FALSE(keys()->isShown());
    press(KeyCode::DIGIT_2);
    EXPECT_TRUE(keys()->isShown());
    EXPECT_EQ(board()->getDraggedShape(), slot(2));
    // The pointer takes over: the piece held by keys goes home.
    touch(tw::EventTouch::EventCode::BEGAN, {10.0f, 10.0f});
    EXPECT_FALSE(keys()->isShown());
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
    EXPECT_EQ(slot(2)->getPosition(), slot(2)->getHomePosition());
    touch(tw::EventTouch::EventCode::ENDED, {10.0f, 10.0f});
    // The single on the last gap the bar would need ends the game: no cursor, no keys for the board.
    press(KeyCode::DIGIT_1);
    press(KeyCode::ENTER);
    ASSERT_TRUE(running()->getOverLayer()->isEnter());
    press(KeyCode::DIGIT_2);
    EXPECT_FALSE(keys()->isShown());
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
}

} // namespace
