// Placement and clearing on the Hex board: scores, the order cells vanish in, previews, picking,
// drops that do not fit, game over on both of its paths, and what is stored after each.

#include "hex/SixTetrisLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/LabelAtlas.h"
#include "hex/SixOverLayer.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::Board;
using hextest::emptyBoard;
using hextest::HexFixture;
using hextest::kCells;

std::vector<int> lineThrough(int cell, int which)
{
    std::vector<std::vector<int>> found;
    for (const auto& line : hextest::allLines()) {
        if (std::find(line.begin(), line.end(), cell) != line.end()) {
            found.push_back(line);
        }
    }
    return found.at(static_cast<std::size_t>(which)); // 0 the row, 1 and 2 the diagonals
}

std::vector<int> unite(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

std::vector<int> sparseFilled()
{
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!hextest::isSparseCell(cell)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<int> allCells()
{
    std::vector<int> cells(kCells);
    for (int cell = 0; cell < kCells; ++cell) {
        cells[static_cast<std::size_t>(cell)] = cell;
    }
    return cells;
}

class SixTetrisLayerTest : public HexFixture {};

TEST_F(SixTetrisLayerTest, LineScores)
{
    const std::vector<int> row4 = lineThrough(28, 0);
    const std::vector<int> crossing = lineThrough(28, 2);
    const std::vector<int> longDiagonal = lineThrough(0, 1);
    struct Case {
        const char* name;
        std::vector<int> filled;
        int drop; // the gap the single cell fills
        int score;
        std::vector<int> cleared;
    };
    const std::vector<Case> cases = {
        {"no line", {29, 31}, 30, 1, {}},
        {"a row of nine", row4, 28, 14, row4},
        {"a row and a crossing diagonal", unite(row4, crossing), 28, 34, unite(row4, crossing)},
        {"a full long diagonal counts twice", longDiagonal, 30, 34, longDiagonal},
        {"a row and a long diagonal", unite(row4, longDiagonal), 30, 64, unite(row4, longDiagonal)},
        {"the whole board: all 27 lines, two of them twice", allCells(), 30, 30 * 28 + 4, allCells()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Director::getInstance()->reset();
        storeGame(filledExcept(c.filled, {c.drop}), {0, -1, -1});
        open();
        // The stored board was resumed.
        ASSERT_NE(board()->getCell(c.filled.front() == c.drop ? c.filled.back() : c.filled.front()), nullptr);
        dropOn(slot(1), c.drop);
        EXPECT_EQ(SixUserData::getSocre(), c.score);
        settle();
        Board expected = emptyBoard();
        for (int cell : unite(c.filled, {c.drop})) {
            expected[static_cast<std::size_t>(cell)] = cell == c.drop ? 0 : 5;
        }
        for (int cell : c.cleared) {
            expected[static_cast<std::size_t>(cell)] = -1;
        }
        EXPECT_EQ(layerBoard(), expected);
        // The last position of the clearing saves the board once every listed cell is gone.
        EXPECT_EQ(storedBoard(), expected);
    }
}

TEST_F(SixTetrisLayerTest, ARowVanishesLeftToRightATenthApart)
{
    const std::vector<int> row4 = lineThrough(30, 0);
    storeGame(filledExcept(row4, {34}), {0, -1, -1});
    open();
    soundFiles();
    dropOn(slot(1), 34);
    EXPECT_EQ(soundFiles(), (std::vector<std::string>{"6/sound/luowei.mp3", "6/sound/ele.mp3"}));
    std::vector<int> goneAtFrame;
    for (int frame = 1; frame <= 90; ++frame) {
        runFrames(1);
        int gone = 0;
        for (int cell : row4) {
            gone += board()->getCell(cell) == nullptr;
        }
        // Always a run from the left: cell k goes only after cells 0 ... k - 1.
        for (int k = 0; k < gone; ++k) {
            EXPECT_EQ(board()->getCell(row4[static_cast<std::size_t>(k)]), nullptr) << frame;
        }
        while (static_cast<int>(goneAtFrame.size()) < gone) {
            goneAtFrame.push_back(frame);
        }
    }
    ASSERT_EQ(goneAtFrame.size(), row4.size());
    EXPECT_NEAR(goneAtFrame.front(), 12, 1); // 0.2 s of shrinking
    for (std::size_t k = 1; k < goneAtFrame.size(); ++k) {
        EXPECT_NEAR(goneAtFrame[k] - goneAtFrame[k - 1], 6, 1) << k;
    }
    EXPECT_FALSE(board()->isClearing());
}

TEST_F(SixTetrisLayerTest, ScoreTextRisesAndGoes)
{
    storeGame({{29, 3}}, {4, -1, -1});
    open();
    dropOn(slot(1), 12);
    tw::RefPtr<tw::LabelAtlas> text; // held beyond its removal
    for (tw::Node* child : board()->getChildren()) {
        text = text ? text.get() : dynamic_cast<tw::LabelAtlas*>(child);
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "/4");
    EXPECT_EQ(text->getCharMapFile(), "number.png");
    EXPECT_EQ(text->getLocalZOrder(), SixTetrisLayer::kScoreTextZ);
    EXPECT_EQ(text->getStartChar(), '.');
    EXPECT_EQ(SixUserData::getSocre(), 4); // credited at once
    runFrames(60);
    EXPECT_NEAR(text->getPositionY(), board()->getCellCentre(12).y + 80.0f, 0.5f);
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_NE(text->getParent(), nullptr);
    runFrames(62);
    EXPECT_EQ(text->getParent(), nullptr);
}

TEST_F(SixTetrisLayerTest, PiecesThatDoNotFitGoHome)
{
    storeGame({{30, 7}}, {1, 0, -1});
    open();
    runFrames(40);
    const Board before = layerBoard();
    struct Case {
        const char* name;
        int slot;
        tw::Vec2 target;
    };
    const Case cases[] = {
        {"the bar would leave the board at the right", 1, board()->getCellCentre(2)},
        {"the bar's first cell on an occupied cell", 1, board()->getCellCentre(30)},
        {"the single cell on an occupied cell", 2, board()->getCellCentre(30)},
        {"the single cell far from every cell", 2, {375.0f, 1250.0f}},
        {"78 from the nearest centre is too far", 2, board()->getCellCentre(26) - tw::Vec2{78.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SixMyShape* piece = slot(c.slot);
        const tw::Vec2 home = piece->getHomePosition();
        soundFiles();
        dragTo(piece, c.target);
        EXPECT_EQ(piece->getPosition(), home);
        EXPECT_EQ(piece->getScale(), SixTetrisLayer::kTrayScale);
        EXPECT_EQ(piece->getParent(), board());
        EXPECT_EQ(layerBoard(), before);
        EXPECT_TRUE(soundFiles().empty());
        EXPECT_EQ(SixUserData::getSocre(), 0);
        EXPECT_EQ(board()->getDraggedShape(), nullptr);
    }
    // Just inside 78 of a centre snaps to it.
    dragTo(slot(2), board()->getCellCentre(26) - tw::Vec2{77.0f, 0.0f});
    EXPECT_NE(board()->getCell(26), nullptr);
}

TEST_F(SixTetrisLayerTest, PreviewShowsWhereThePieceWouldLand)
{
    storeGame({{30, 7}}, {-1, 12, -1});
    open();
    runFrames(40);
    SixMyShape* piece = slot(2);
    const auto visibleHighlights = [] {
        std::set<int> shown;
        for (tw::Node* child : board()->getChildren()) {
            auto* sprite = dynamic_cast<tw::Sprite*>(child);
            if (sprite && child->getLocalZOrder() == SixTetrisLayer::kHighlightZ && child->isVisible()) {
                EXPECT_EQ(sprite->getImageName(), "6res/5_Dark.png");
                shown.insert(*hextest::cellAt(child->getPosition()));
            }
        }
        return shown;
    };
    touch(tw::EventTouch::EventCode::BEGAN, piece->getPosition());
    EXPECT_EQ(board()->getDraggedShape(), piece);
    EXPECT_EQ(piece->getScale(), 1.0f);
    struct Case {
        tw::Vec2 over;
        std::set<int> shown;
    };
    const tw::Vec2 nudge{20.0f, -15.0f};
    const auto cellsOf = [](int start) {
        const auto cells = *hextest::footprint(static_cast<ShapeType>(12), start);
        return std::set<int>(cells.begin(), cells.end());
    };
    const Case cases[] = {
        {board()->getCellCentre(5) + nudge, cellsOf(5)},
        {board()->getCellCentre(30), {}},        // occupied
        {board()->getCellCentre(13), {}},        // would cover 30
        {board()->getCellCentre(56), {}},        // would leave the board
        {{375.0f, 1250.0f}, {}},                  // far from the board
        {board()->getCellCentre(31) - nudge, cellsOf(31)},
    };
    for (const Case& c : cases) {
        touch(tw::EventTouch::EventCode::MOVED, c.over - tw::Vec2{0.0f, SixTetrisLayer::kDragLift});
        EXPECT_EQ(piece->getPosition(), c.over);
        EXPECT_EQ(visibleHighlights(), c.shown) << c.over.x << ", " << c.over.y;
    }
    touch(tw::EventTouch::EventCode::ENDED, board()->getCellCentre(31) - nudge);
    EXPECT_TRUE(visibleHighlights().empty());
    EXPECT_EQ(board()->getCell(31)->getTag(), 12);
}

TEST_F(SixTetrisLayerTest, TheLastPieceInRangeIsPicked)
{
    // Slot 1 holds type 9 (shifted right), slot 2 the bar (shifted left): their boxes overlap.
    storeGame({{30, 7}}, {9, 1, 0});
    open();
    runFrames(40);
    const tw::Vec2 left = slot(1)->getPosition();
    const tw::Vec2 middle = slot(2)->getPosition();
    ASSERT_LT(middle.x - 100.0f, left.x + 100.0f);
    const tw::Vec2 overlap{(middle.x - 100.0f + left.x + 100.0f) / 2.0f, left.y};
    touch(tw::EventTouch::EventCode::BEGAN, overlap);
    EXPECT_EQ(board()->getDraggedShape(), slot(2));
    touch(tw::EventTouch::EventCode::ENDED, overlap);
    EXPECT_EQ(slot(2)->getPosition(), middle);
    touch(tw::EventTouch::EventCode::BEGAN, {left.x - 99.0f, left.y});
    EXPECT_EQ(board()->getDraggedShape(), slot(1));
    touch(tw::EventTouch::EventCode::ENDED, {left.x - 99.0f, left.y});
    touch(tw::EventTouch::EventCode::BEGAN, {left.x - 101.0f, left.y});
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
}

TEST_F(SixTetrisLayerTest, StoredAfterADrop)
{
    open(); // nothing stored: a new game
    const int type = slot(2)->getType();
    const auto cells = *hextest::footprint(static_cast<ShapeType>(type), 30);
    const int traySlot1 = slot(1)->getType();
    const int traySlot3 = slot(3)->getType();
    dropOn(slot(2), 30);
    settle();
    Board expected = emptyBoard();
    for (int cell : cells) {
        expected[static_cast<std::size_t>(cell)] = type;
    }
    EXPECT_EQ(storedBoard(), expected);
    EXPECT_EQ(SixUserData::getBottomTetris(0), traySlot1);
    EXPECT_EQ(SixUserData::getBottomTetris(1), -1);
    EXPECT_EQ(SixUserData::getBottomTetris(2), traySlot3);
    const int points = cells.size() == 1 ? 1 : 4;
    EXPECT_EQ(SixUserData::getSocre(), points);
    EXPECT_EQ(SixUserData::getLastSocre(), points);
}

// A drop made while an earlier clear still runs: the line being cleared is not found and scored
// again, and the game is not ended by cells that are about to go.
TEST_F(SixTetrisLayerTest, DropsDuringAClear)
{
    const std::vector<int> row4 = lineThrough(30, 0);
    std::vector<int> filled = unite(row4, sparseFilled());
    Board after = emptyBoard(); // the board once row 4 is gone and the second single is down
    for (int cell : filled) {
        after[static_cast<std::size_t>(cell)] = 5;
    }
    for (int cell : row4) {
        after[static_cast<std::size_t>(cell)] = -1;
    }
    int second = -1;
    for (int cell = 0; cell < kCells && second < 0; ++cell) {
        Board trial = after;
        trial[static_cast<std::size_t>(cell)] = 0;
        if (after[static_cast<std::size_t>(cell)] == -1 && SixBoardGeometry::rowOf(cell) != 4 &&
            hextest::countFullLines(trial) == 0) {
            second = cell;
        }
    }
    ASSERT_GE(second, 0);
    after[static_cast<std::size_t>(second)] = 0;
    storeGame(filledExcept(filled, {30}), {0, 0, 1});
    open();
    ASSERT_FALSE(hextest::fitsAnywhere(layerBoard(), static_cast<ShapeType>(1)));
    dropOn(slot(1), 30);
    EXPECT_TRUE(board()->isClearing());
    dropOn(slot(2), second);
    EXPECT_TRUE(board()->isClearing());
    EXPECT_EQ(SixUserData::getSocre(), 14 + 1);
    settle();
    EXPECT_FALSE(running()->getOverLayer()->isEnter());
    EXPECT_EQ(layerBoard(), after);
    EXPECT_EQ(storedBoard(), after);
    EXPECT_FALSE(board()->isGameOver());
}

TEST_F(SixTetrisLayerTest, GameOverAfterADropKeepsTheFinalBoard)
{
    storeGame(filledExcept(sparseFilled(), {}), {0, 1, -1}, 500);
    open();
    ASSERT_TRUE(hextest::isSparseCell(30));
    soundFiles();
    tw::ScopedLogCapture log;
    dropOn(slot(1), 30);
    EXPECT_TRUE(log.contains("无处安放"));
    EXPECT_TRUE(running()->getOverLayer()->isEnter());
    EXPECT_EQ(soundFiles(), (std::vector<std::string>{"6/sound/luowei.mp3", "6/sound/over1.mp3"}));
    // Cleared at game over, then the drop's save writes the final board back.
    EXPECT_EQ(storedBoard(), layerBoard());
    EXPECT_EQ(SixUserData::getLastSocre(), 501);
    EXPECT_EQ(SixUserData::getBottomTetris(1), 1);
    EXPECT_EQ(running()->getOverLayer()->getScoreLabel()->getString(), "501");
}

TEST_F(SixTetrisLayerTest, GameOverAfterAClearEmptiesTheStore)
{
    // Once row 4 is gone only single cells and rows fit; the tray offers a down-left bar.
    const std::vector<int> row4 = lineThrough(30, 0);
    storeGame(filledExcept(unite(row4, sparseFilled()), {30}), {0, 2, -1}, 200);
    open();
    tw::ScopedLogCapture log;
    dropOn(slot(1), 30);
    EXPECT_FALSE(running()->getOverLayer()->isEnter());
    EXPECT_NE(SixUserData::getDataByIndex(26), -1);
    settle();
    EXPECT_TRUE(log.contains("无处安放"));
    EXPECT_TRUE(running()->getOverLayer()->isEnter());
    EXPECT_EQ(storedBoard(), emptyBoard());
    EXPECT_EQ(SixUserData::getLastSocre(), 0);
    EXPECT_EQ(SixUserData::getSocre(), 214);
}

} // namespace
