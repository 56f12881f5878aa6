// The Hex board layer over its model: a drop shows and stores the model's board at once while the
// cleared cells shrink one after the other; drops onto cells still shrinking; previews, picking,
// drops that do not fit, cancelled touches, game over on both of its paths.

#include "hex/SixTetrisLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/TextureCache.h"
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

class SixTetrisLayerTest : public HexFixture {};

TEST_F(SixTetrisLayerTest, AClearIsShownAndStoredWithTheDrop)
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Director::getInstance()->reset();
        storeGame(filledExcept(c.filled, {c.drop}), {0, -1, -1});
        open();
        // The stored board was resumed.
        ASSERT_NE(board()->getCell(c.filled.front() == c.drop ? c.filled.back() : c.filled.front()), nullptr);
        dropOn(slot(1), c.drop);
        Board expected = emptyBoard();
        for (int cell : unite(c.filled, {c.drop})) {
            expected[static_cast<std::size_t>(cell)] = cell == c.drop ? 0 : 5;
        }
        for (int cell : c.cleared) {
            expected[static_cast<std::size_t>(cell)] = -1;
        }
        // Leaving now keeps the board without its full lines, and the points with it.
        EXPECT_EQ(storedBoard(), expected);
        EXPECT_EQ(SixUserData::getLastSocre(), c.score);
        EXPECT_EQ(layerBoard(), expected);
        EXPECT_EQ(vanishing().size(), c.cleared.size());
        EXPECT_EQ(running()->getScoreLabel()->getString(), std::to_string(c.score));
        settle();
        EXPECT_TRUE(vanishing().empty());
        EXPECT_EQ(layerBoard(), expected);
        EXPECT_EQ(storedBoard(), expected);
        EXPECT_EQ(SixUserData::getSocre(), c.score);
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
    std::vector<tw::RefPtr<tw::Node>> shrinking; // held beyond their removal, left to right
    for (tw::Node* sprite : vanishing()) {
        shrinking.emplace_back(sprite);
    }
    std::sort(shrinking.begin(), shrinking.end(),
              [](const auto& a, const auto& b) { return a->getPositionX() < b->getPositionX(); });
    ASSERT_EQ(shrinking.size(), row4.size());
    std::vector<int> goneAtFrame;
    for (int frame = 1; frame <= 90; ++frame) {
        runFrames(1);
        int gone = 0;
        for (const auto& sprite : shrinking) {
            gone += sprite->getParent() == nullptr;
        }
        // Always a run from the left: cell k goes only after cells 0 ... k - 1.
        for (int k = 0; k < gone; ++k) {
            EXPECT_EQ(shrinking[static_cast<std::size_t>(k)]->getParent(), nullptr) << frame;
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

// Entering the game runs the code of a drop's end and of its score text once, on nothing (the browser
// compiles a function when it is first called): no text, sound or change of the game may come of it.
TEST_F(SixTetrisLayerTest, TheDropRehearsedOnEnteringLeavesNothingBehind)
{
    storeGame({{29, 3}, {30, 5}}, {4, -1, 2}, 17);
    tw::SoundPlayer::getInstance()->takeRecordedCalls();
    const Board stored = storedBoard();
    open();
    EXPECT_TRUE(soundFiles().empty());
    for (tw::Node* child : board()->getChildren()) {
        EXPECT_EQ(dynamic_cast<tw::LabelAtlas*>(child), nullptr) << "a score text on the board";
    }
    EXPECT_EQ(layerBoard(), stored);
    EXPECT_EQ(storedBoard(), stored);
    EXPECT_EQ(board()->getTray().size(), 2u);
    EXPECT_EQ(SixUserData::getSocre(), 17);
}

// The score text's font comes with the game and outlives the trim of unused textures after a scene
// change: the first scoring drop draws with the texture loaded at the start.
TEST_F(SixTetrisLayerTest, TheScoreFontIsLoadedWithTheGameAndOutlivesTheTrimOfUnusedTextures)
{
    storeGame({{29, 3}}, {4, -1, -1});
    open();
    tw::TextureCache* cache = tw::TextureCache::getInstance();
    cache->removeUnusedTextures();
    const tw::Texture* font = cache->getTextureForKey("number.png");
    ASSERT_NE(font, nullptr);
    dropOn(slot(1), 12);
    const tw::LabelAtlas* text = nullptr;
    for (tw::Node* child : board()->getChildren()) {
        text = text != nullptr ? text : dynamic_cast<tw::LabelAtlas*>(child);
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTexture(), font);
}

// Two score texts shown close together in place and time stay apart while both can be seen: the
// later one starts straight above its cell, as little as keeps it clear; with nothing in its way it
// starts on its cell.
TEST_F(SixTetrisLayerTest, ScoreTextsShownTogetherDoNotOverlap)
{
    const std::vector<int> crossing = unite(lineThrough(28, 0), lineThrough(28, 2));
    struct Case {
        const char* name;
        std::vector<int> filled; // all but `first`
        int first;
        int framesBetween; // after the first drop, whose drag takes 6 frames more
        int second;
        bool lifted;
    };
    const std::vector<Case> cases = {
        {"a crossing clear, then a single on its crossing cell", crossing, 28, 0, 28, true},
        {"the same a third of a second later", crossing, 28, 20, 28, true},
        {"singles on neighbouring cells", {}, 29, 0, 30, true},
        {"singles far apart", {}, 0, 0, 60, false},
    };
    const auto scoreTexts = [] {
        std::vector<tw::RefPtr<tw::Node>> texts; // held beyond their removal
        for (tw::Node* child : board()->getChildren()) {
            if (dynamic_cast<tw::LabelAtlas*>(child)) {
                texts.emplace_back(child);
            }
        }
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Director::getInstance()->reset();
        storeGame(filledExcept(c.filled, {c.first}), {0, 0, 0}, 5);
        open();
        dropOn(slot(1), c.first);
        ASSERT_EQ(scoreTexts().size(), 1u);
        const tw::RefPtr<tw::Node> first = scoreTexts().front();
        runFrames(c.framesBetween);
        dropOn(slot(2), c.second);
        const std::vector<tw::RefPtr<tw::Node>> texts = scoreTexts();
        ASSERT_EQ(texts.size(), 2u);
        const tw::RefPtr<tw::Node> second = texts[texts[0] == first ? 1 : 0];
        const tw::Vec2 cell = board()->getCellCentre(c.second);
        EXPECT_EQ(second->getPositionX(), cell.x);
        if (c.lifted) {
            EXPECT_GT(second->getPositionY(), cell.y + 1.0f);
        } else {
            EXPECT_NEAR(second->getPositionY(), cell.y, 0.1f);
        }
        int met = -1; // the first frame their boxes meet
        for (int frame = 0; met < 0 && frame < 70 && first->getOpacity() > 0 && second->getOpacity() > 0; ++frame) {
            met = first->getBoundingBox().intersectsRect(second->getBoundingBox()) ? frame : -1;
            runFrames(1);
        }
        EXPECT_EQ(met, -1);
    }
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
    open(); // nothing stored: a new game, stored at once with its tray
    EXPECT_EQ(storedBoard(), emptyBoard());
    for (int tag = 1; tag <= 3; ++tag) {
        EXPECT_EQ(SixUserData::getBottomTetris(tag - 1), slot(tag)->getType());
    }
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

// A second drop while the first one's cells still shrink, onto one of those cells: the new piece
// stays (only the sprites of the clear shrink and go), and the game-over test of the second drop
// still runs.
TEST_F(SixTetrisLayerTest, DropsOntoCellsStillShrinking)
{
    const std::vector<int> row4 = lineThrough(30, 0);
    const std::vector<int> longDiagonal = lineThrough(0, 1);
    struct Case {
        const char* name;
        std::vector<int> filled; // all but `first`, where the first single goes
        std::array<int, 3> tray;
        int first;
        int framesBetween;
        int second; // where the second single goes
        int score;
        bool over;
    };
    const std::vector<Case> cases = {
        {"the long diagonal, then its first cell", longDiagonal, {0, 0, 0}, 30, 30, 0, 35, false},
        {"a crossing, then the crossing cell", unite(row4, lineThrough(28, 2)), {0, 0, 0}, 28, 5, 28, 35, false},
        {"a row, then a cell of it that ends the game", unite(row4, sparseFilled()), {0, 0, 2}, 30, 5, 28, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Director::getInstance()->reset();
        storeGame(filledExcept(c.filled, {c.first}), c.tray);
        open();
        dropOn(slot(1), c.first);
        runFrames(c.framesBetween);
        ASSERT_TRUE(board()->isClearing());
        tw::ScopedLogCapture log;
        dropOn(slot(2), c.second);
        EXPECT_EQ(SixUserData::getSocre(), c.score);
        EXPECT_EQ(log.contains("无处安放"), c.over);
        const Board shown = layerBoard();
        EXPECT_EQ(shown[static_cast<std::size_t>(c.second)], 0);
        EXPECT_EQ(storedBoard(), c.over ? emptyBoard() : shown);
        settle();
        EXPECT_EQ(layerBoard(), shown);
        EXPECT_EQ(board()->getModel().getCells(), shown);
        EXPECT_EQ(board()->getCell(c.second)->getScale(), 1.0f);
        EXPECT_TRUE(vanishing().empty());
        runFrames(1);
        EXPECT_EQ(running()->getOverLayer()->isEnter(), c.over);
    }
}

TEST_F(SixTetrisLayerTest, ACancelledTouchSendsThePieceHome)
{
    storeGame({{30, 7}}, {-1, 12, -1});
    open();
    runFrames(40);
    SixMyShape* piece = slot(2);
    const tw::Vec2 home = piece->getHomePosition();
    touch(tw::EventTouch::EventCode::BEGAN, piece->getPosition());
    touch(tw::EventTouch::EventCode::MOVED, board()->getCellCentre(5) - tw::Vec2{0.0f, SixTetrisLayer::kDragLift});
    ASSERT_NE(piece->getPosition(), home);
    touch(tw::EventTouch::EventCode::CANCELLED, board()->getCellCentre(5) - tw::Vec2{0.0f, SixTetrisLayer::kDragLift});
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_EQ(piece->getScale(), SixTetrisLayer::kTrayScale);
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
    for (tw::Node* child : board()->getChildren()) {
        EXPECT_FALSE(child->getLocalZOrder() == SixTetrisLayer::kHighlightZ && child->isVisible());
    }
    EXPECT_EQ(board()->getCell(5), nullptr);
    // The piece is picked up again as usual.
    dropOn(piece, 5);
    EXPECT_EQ(board()->getCell(5)->getTag(), 12);
}

TEST_F(SixTetrisLayerTest, GameOverAfterADropClearsTheStoredGame)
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
    EXPECT_EQ(storedBoard(), emptyBoard());
    EXPECT_EQ(SixUserData::getLastSocre(), 0);
    EXPECT_EQ(SixUserData::getSocre(), 501);
    EXPECT_EQ(running()->getOverLayer()->getScoreLabel()->getString(), "501");
    // The final board stays under the result.
    EXPECT_EQ(board()->getCell(30)->getTag(), 0);
}

TEST_F(SixTetrisLayerTest, GameOverAfterAClearShowsTheResultWhenTheClearEnds)
{
    // Once row 4 is gone only single cells and rows fit; the tray offers a down-left bar.
    const std::vector<int> row4 = lineThrough(30, 0);
    storeGame(filledExcept(unite(row4, sparseFilled()), {30}), {0, 2, -1}, 200);
    open();
    tw::ScopedLogCapture log;
    dropOn(slot(1), 30);
    EXPECT_TRUE(log.contains("无处安放"));
    EXPECT_EQ(storedBoard(), emptyBoard());
    EXPECT_EQ(SixUserData::getLastSocre(), 0);
    EXPECT_EQ(SixUserData::getSocre(), 214);
    EXPECT_FALSE(running()->getOverLayer()->isEnter());
    settle();
    runFrames(1);
    EXPECT_TRUE(running()->getOverLayer()->isEnter());
    EXPECT_EQ(running()->getOverLayer()->getScoreLabel()->getString(), "214");
}

} // namespace
