// The board on fixed positions: groups, merges, falls, refills, the end test, touches and what is
// stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Settings.h"
#include "tests/twenty/TwentyTestEnv.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOTileMatrix.h"

namespace {

using twenty_test::board;
using twenty_test::boardBytes;
using twenty_test::describe;
using twenty_test::storedBoard;

// No two orthogonal neighbours are equal: ((row + 2 * column) mod 3) + 1.
const std::vector<std::string> kNoMoves = {
    "1 3 2 1 3",
    "2 1 3 2 1",
    "3 2 1 3 2",
    "1 3 2 1 3",
    "2 1 3 2 1",
};

struct Cell {
    int row;
    int column;
};

// Puts a bare board into a scene without the game's other screens and calls it directly. Frames
// run only where a test asks for them, so positions can be checked at the very moment of a merge.
class ZOTileMatrixTest : public twenty_test::TwentyTest {
protected:
    void SetUp() override
    {
        TwentyTest::SetUp();
        // The frames are added before the board is created, because its tiles take their pictures
        // from the cache.
        addStandInTileFrames();
        scene = tw::Scene::create();
        tw::Director::getInstance()->runWithScene(scene);
        matrix = ZOTileMatrix::create(nullptr, false);
        ASSERT_NE(matrix, nullptr);
        // The board's place on the phone. The window coordinates in the touch tests are worked out
        // from it.
        matrix->setPosition(21.0f, 236.0f);
        scene->addChild(matrix);
        ZOGameManager::getInstance()->start();
        // Drops the sounds recorded during the set-up, so a test reads only its own.
        twenty_test::soundCalls();
    }

    // Rows are written from top to bottom, as the board is seen.
    void place(const std::vector<std::string>& rows) { matrix->setNumbers(board(rows)); }

    // The window location of a cell's centre.
    tw::Vec2 windowPoint(Cell cell) const
    {
        return matrix->convertToWorldSpace(ZOTileMatrix::getPositionByIndec(cell.row, cell.column));
    }

    void tap(Cell cell)
    {
        const tw::Vec2 at = windowPoint(cell);
        // Calls the board directly instead of sending a touch through the director, so no frame
        // passes and no other screen can take it.
        matrix->onTouch(at);
    }

    // Cells holding 0 in `expected` (drawn by the refill) must hold 1, 2 or 3 and rest one row
    // above the board at z-order -row; the others must match exactly.
    void expectBoard(const ZOTileMatrix::Numbers& expected)
    {
        const ZOTileMatrix::Numbers actual = matrix->getNumbers();
        for (int k = 0; k < ZOTileMatrix::kCells; ++k) {
            // Numbers are listed row by row: index 7 is row 1, column 2.
            const int row = k / ZOTileMatrix::kSize;
            const int column = k % ZOTileMatrix::kSize;
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column) + describe(actual));
            const ZOTileSprite* tile = matrix->getTile(row, column);
            ASSERT_NE(tile, nullptr);
            // The tile's own row and column must agree with the slot it was found in, since a fall
            // has to update both.
            EXPECT_EQ(tile->getRow(), row);
            EXPECT_EQ(tile->getColumn(), column);
            EXPECT_EQ(tile->getHomePosition(), ZOTileMatrix::getPositionByIndec(row, column));
            EXPECT_FALSE(tile->isSelected());
            if (expected[static_cast<std::size_t>(k)] != 0) {
                EXPECT_EQ(tile->getNum(), expected[static_cast<std::size_t>(k)]);
                continue;
            }
            EXPECT_GE(tile->getNum(), 1);
            EXPECT_LE(tile->getNum(), 3);
            // One row of 144.8 above the top centre: 651.6 + 144.8 = 796.4. Refilled tiles start
            // there whatever row they fall to, so this holds only until the first frame moves
            // them.
            EXPECT_NEAR(tile->getPositionY(), 796.4f, 1e-3f);
            // Tiles drawn for the same column start on top of each other. With -row, the one for
            // row 0 is drawn in front of the one for row 1.
            EXPECT_EQ(tile->getLocalZOrder(), -row);
        }
    }

    tw::Scene* scene = nullptr;
    // Owned by the scene once it is added as a child; the fixture only keeps the pointer.
    ZOTileMatrix* matrix = nullptr;
    tw::ScopedLogCapture logs;
};

TEST_F(ZOTileMatrixTest, CellCentresCoverTheBoard)
{
    struct Case {
        Cell cell;
        float x;
        float y;
    };
    // Columns are 142.2 apart and rows 144.8. For (2, 3), x is 71.1 + 3 * 142.2 = 497.7 and y is
    // 72.4 + 2 * 144.8 = 362.
    const Case cases[] = {
        {{0, 0}, 71.1f, 651.6f}, {{4, 0}, 71.1f, 72.4f}, {{0, 4}, 639.9f, 651.6f}, {{2, 3}, 497.7f, 362.0f},
    };
    for (const Case& c : cases) {
        const tw::Vec2 centre = ZOTileMatrix::getPositionByIndec(c.cell.row, c.cell.column);
        EXPECT_NEAR(centre.x, c.x, 1e-3f) << c.cell.row << "," << c.cell.column;
        EXPECT_NEAR(centre.y, c.y, 1e-3f) << c.cell.row << "," << c.cell.column;
    }
}

TEST_F(ZOTileMatrixTest, ANewBoardIsFullRestingAndStored)
{
    const ZOTileMatrix::Numbers numbers = matrix->getNumbers();
    for (int k = 0; k < ZOTileMatrix::kCells; ++k) {
        const ZOTileSprite* tile = matrix->getTile(k / ZOTileMatrix::kSize, k % ZOTileMatrix::kSize);
        ASSERT_NE(tile, nullptr);
        EXPECT_GE(tile->getNum(), 1);
        EXPECT_LE(tile->getNum(), 3);
        // A dealt board does not fall in: its tiles lie at home with z-order 0, unlike those of a
        // refill.
        EXPECT_EQ(tile->getPosition(), tile->getHomePosition());
        EXPECT_EQ(tile->getLocalZOrder(), 0);
        EXPECT_EQ(tile->getParent(), matrix);
    }
    EXPECT_EQ(matrix->getChildrenCount(), 25u);
    // The test has neither tapped nor saved anything, so the board must already have been stored
    // during the set-up.
    EXPECT_EQ(storedBoard(), boardBytes(numbers));
}

TEST_F(ZOTileMatrixTest, NewNumbersAreOneTwoOrThreeInEqualShares)
{
    // Index 0 stays unused so that a number can serve as its own index.
    int counts[4] = {};
    for (int i = 0; i < 3000; ++i) {
        const int number = ZOTileMatrix::getTileColor();
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 3);
        ++counts[number];
    }
    for (int number = 1; number <= 3; ++number) {
        // In 3000 even draws each number comes up about 1000 times with a standard deviation near
        // 26, so a margin of 100 leaves almost four of them.
        EXPECT_NEAR(counts[number], 1000, 100) << number;
    }
}

// The board of seed 7 as a separate implementation of the seeded device, the 19937 Twister and our
// shuffle deals it: any standard library must deal this one, so the browser's board is the desktop's.
TEST_F(ZOTileMatrixTest, TheSameSeedGivesTheSameBoardOnEveryStandardLibrary)
{
    tw::seedRandom(7);
    const ZOTileMatrix::Numbers first = ZOTileMatrix::create(nullptr, false)->getNumbers();
    // The list runs row by row, so the top row is 3 3 1 2 3. A change in how or in what order
    // numbers are drawn shows up here.
    EXPECT_EQ(first,
              (ZOTileMatrix::Numbers{3, 3, 1, 2, 3, 1, 3, 2, 2, 3, 2, 3, 3, 2, 2, 3, 1, 2, 3, 1, 1, 2, 2, 2, 2}));
    // The first board has used up numbers from the generator; without seeding again the second
    // would continue the sequence and differ.
    tw::seedRandom(7);
    EXPECT_EQ(ZOTileMatrix::create(nullptr, false)->getNumbers(), first);
}

TEST_F(ZOTileMatrixTest, GroupsAreFourConnectedAndListedBreadthFirst)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Cell start;
        std::vector<Cell> group;  // in search order; empty when the start stands alone
    };
    // Neighbours are looked at up, down, left, right. In the L, (4, 0) yields (3, 0) and then (4,
    // 1); their own neighbours (2, 0) and (4, 2) follow, so nearer tiles are listed before farther
    // ones. In the winding group (2, 3) is reached from both (1, 3) and (3, 3), yet is listed
    // once.
    const std::vector<Case> cases = {
        {"a pair", {"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 2 3 2 1"}, {4, 0}, {{4, 0}, {4, 1}}},
        {"an L of five from its corner",
         {"1 3 2 1 3", "2 1 3 2 1", "1 2 1 3 2", "1 3 2 1 3", "1 1 1 2 1"},
         {4, 0},
         {{4, 0}, {3, 0}, {4, 1}, {2, 0}, {4, 2}}},
        {"down is looked at before left",
         {"3 3 2 1 3", "2 3 4 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 2 1"},
         {0, 1},
         {{0, 1}, {1, 1}, {0, 0}}},
        {"equal only across a diagonal", kNoMoves, {0, 0}, {}},
        {"a winding group, some tiles queued twice",
         {"1 3 2 1 3", "2 2 2 2 1", "3 2 1 2 2", "1 2 2 2 3", "2 1 3 2 1"},
         {2, 1},
         {{2, 1}, {1, 1}, {3, 1}, {1, 0}, {1, 2}, {3, 2}, {0, 2}, {1, 3}, {3, 3}, {2, 3}, {4, 3}, {2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.rows);
        ZOTileSprite* start = matrix->getTile(c.start.row, c.start.column);
        const int size = matrix->crossCheckNum(start);
        // A tile that stands alone counts as 1 although its group is empty, so the returned size
        // and the group's length differ in that one case.
        EXPECT_EQ(size, c.group.empty() ? 1 : static_cast<int>(c.group.size()));
        const auto& group = matrix->getGroup();
        ASSERT_EQ(group.size(), c.group.size());
        for (std::size_t i = 0; i < group.size(); ++i) {
            EXPECT_EQ(group[i]->getRow(), c.group[i].row) << i;
            EXPECT_EQ(group[i]->getColumn(), c.group[i].column) << i;
            EXPECT_TRUE(group[i]->isSelected());
        }
        // The start is marked as selected only when it has a partner; a lone tile must not stay
        // marked.
        EXPECT_EQ(start->isSelected(), !c.group.empty());
        // The search has left its marks on the tiles, so the position is set up again before the
        // second kind of check runs.
        place(c.rows);
        EXPECT_EQ(matrix->crossCheck(matrix->getTile(c.start.row, c.start.column)), !c.group.empty());
    }
}

TEST_F(ZOTileMatrixTest, MergesScoreFallAndRefill)
{
    struct Case {
        const char* what;
        std::vector<std::string> before;
        Cell tap;
        int score;
        Cell tapped;  // where the tapped tile ends up
        int tappedNumber;
        std::vector<std::string> after;  // "?" for the tiles the refill drew
    };
    // The score is the number times the size of the group, and the tapped tile goes up by one:
    // three 3s give 9 points and a 4. In that case the two tiles below the tapped one vanish, so
    // it drops from row 2 to row 4 and the 1 and 2 above it follow.
    const std::vector<Case> cases = {
        {"two adjacent 2s",
         {"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 2 3 2 1"},
         {4, 0}, 4, {4, 0}, 3,
         {"1 ? 2 1 3", "2 3 3 2 1", "3 1 1 3 2", "1 2 2 1 3", "3 3 3 2 1"}},
        {"an L of five 1s from its corner",
         {"1 3 2 1 3", "2 1 3 2 1", "1 2 1 3 2", "1 3 2 1 3", "1 1 1 2 1"},
         {4, 0}, 5, {4, 0}, 2,
         {"? ? ? 1 3", "? 3 2 2 1", "1 1 3 3 2", "2 2 1 1 3", "2 3 2 2 1"}},
        {"the two bottom tiles of a column merge into the one above them",
         {"1 2 1 2 1", "2 1 2 1 2", "1 2 3 2 1", "2 1 3 1 2", "1 2 3 2 1"},
         {2, 2}, 9, {4, 2}, 4,
         {"1 2 ? 2 1", "2 1 ? 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 4 2 1"}},
        {"a group across the whole top row",
         {"2 2 2 2 2", "1 3 1 3 1", "3 1 3 1 3", "1 3 1 3 1", "3 1 3 1 3"},
         {0, 2}, 10, {0, 2}, 3,
         {"? ? 3 ? ?", "1 3 1 3 1", "3 1 3 1 3", "1 3 1 3 1", "3 1 3 1 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.before);
        // A refill may leave no pair and so end the game in an earlier case; starting again gives
        // each case a running game.
        ZOGameManager::getInstance()->start();
        // Starting from 100 tells adding apart from overwriting: the pair of 2s must give 104, not
        // 4.
        GameData::getInstance()->setScore(100);
        twenty_test::soundCalls();
        ZOTileSprite* tapped = matrix->getTile(c.tap.row, c.tap.column);
        const tw::Vec2 tappedAt = tapped->getPosition();

        tap(c.tap);

        EXPECT_EQ(GameData::getInstance()->getScore(), 100 + c.score);
        EXPECT_EQ(tw::Settings::getInstance()->getIntegerForKey("user_data_scoreZO"), 100 + c.score);
        EXPECT_EQ(twenty_test::soundCalls(), std::vector<std::string>{"playEffect 20/ZOmusic/pop.wav"});
        expectBoard(board(c.after));
        // The tapped sprite itself survives and changes its slot; it is not replaced by a new one
        // with the higher number.
        EXPECT_EQ(matrix->getTile(c.tapped.row, c.tapped.column), tapped);
        EXPECT_EQ(tapped->getNum(), c.tappedNumber);
        // The picture has to change together with the number, or the tile would show its old
        // value.
        EXPECT_EQ(tapped->getSpriteFrame(),
                  tw::SpriteFrameCache::getInstance()->getSpriteFrameByName(ZOTileSprite::getImage(c.tappedNumber)));
        // It only falls with the frames.
        EXPECT_EQ(tapped->getPosition(), tappedAt);
        // The board is compared with the store only while the game goes on. The refill is random,
        // and where it leaves no equal neighbours the game ends without that save.
        if (!ZOGameManager::getInstance()->isOver()) {
            EXPECT_EQ(storedBoard(), boardBytes(matrix->getNumbers()));
        }
    }
}

TEST_F(ZOTileMatrixTest, ATapWithoutAnEqualNeighbourChangesNothing)
{
    place(kNoMoves);
    // Puts exactly this position into the store, so that the comparison at the end is against a
    // known board.
    matrix->saveData();
    const std::string stored = storedBoard();
    // Two opposite corners and the middle: tiles with two neighbours and one with four.
    for (Cell cell : {Cell{0, 0}, Cell{2, 2}, Cell{4, 4}}) {
        tap(cell);
        EXPECT_FALSE(matrix->getTile(cell.row, cell.column)->isSelected());
    }
    EXPECT_EQ(matrix->getNumbers(), board(kNoMoves));
    EXPECT_EQ(GameData::getInstance()->getScore(), 0);
    EXPECT_TRUE(twenty_test::soundCalls().empty());
    EXPECT_EQ(storedBoard(), stored);
    EXPECT_TRUE(logs.contains("没有得消"));
}

TEST_F(ZOTileMatrixTest, MergingInto25EndsTheGameAtOnceWithoutStoringTheBoard)
{
    // Moves remain (the two 1s), yet the 25 ends the game.
    place({"24 24 3 1 1", "2 1 2 3 2", "3 2 1 2 3", "1 3 2 1 2", "2 1 3 2 1"});
    matrix->saveData();
    const std::string before = storedBoard();
    // The listener writes to this local variable, so it is removed again before the test returns.
    int overEvents = 0;
    auto* listener = tw::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "ZOEVENT_GAME_OVER", [&overEvents](tw::EventCustom*) { ++overEvents; });

    tap({0, 1});

    EXPECT_EQ(matrix->getTile(0, 1)->getNum(), 25);
    EXPECT_EQ(GameData::getInstance()->getScore(), 48);
    EXPECT_TRUE(ZOGameManager::getInstance()->isOver());
    EXPECT_FALSE(ZOGameManager::getInstance()->isStarted());
    EXPECT_EQ(overEvents, 1);
    // The store keeps the board from before the merge, so the finished position is never written
    // over it.
    EXPECT_EQ(storedBoard(), before);
    // A pair is still there, so the end test says no; the game is over because of the 25 alone.
    EXPECT_FALSE(matrix->isEnded());

    // A 25 takes no further merge, and the finished game does not end twice.
    place({"25 25 3 1 2", "2 1 2 3 1", "3 2 1 2 3", "1 3 2 1 2", "2 1 3 2 1"});
    // The same kind of tap on two 25s has to leave number, score and event count as they were.
    tap({0, 0});
    EXPECT_EQ(matrix->getTile(0, 0)->getNum(), 25);
    EXPECT_EQ(GameData::getInstance()->getScore(), 48);
    EXPECT_EQ(overEvents, 1);
    tw::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(ZOTileMatrixTest, TheEndTestLooksAtOrthogonalNeighboursOnly)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool ended;
    };
    // One pair is enough to keep the game going. The corner case has its only pair at (0, 0) and
    // (0, 1), where a scan of the board begins, and the case with high numbers shows that a 25 on
    // the board does not count as an end by itself.
    const std::vector<Case> cases = {
        {"no equal neighbours, diagonals equal", kNoMoves, true},
        {"one pair in a row", {"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 1 1"}, false},
        {"one pair in a column", {"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "1 1 3 2 1"}, false},
        {"one pair in the top corner", {"3 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 2 1"}, false},
        {"high numbers without a pair", {"25 24 23 22 21", "20 19 18 17 16", "15 14 13 12 11", "10 9 8 7 6",
                                         "5 4 3 2 1"}, true},
        {"equal numbers a column apart only", {"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"},
         true},
    };
    for (const Case& c : cases) {
        place(c.rows);
        EXPECT_EQ(matrix->isEnded(), c.ended) << c.what;
    }
}

TEST_F(ZOTileMatrixTest, TouchesMapToCellsInsideTheBoardRectangle)
{
    // With no equal neighbours the touches below cannot merge anything, so the board is the same
    // for each case.
    place(kNoMoves);
    struct Case {
        float x;
        float y;
        bool inRectangle;
        int row;  // of the lookup, when in the rectangle
        int column;
        bool tile;
    };
    // The rectangle is 704 by 723, so it spans x 21 to 725 and y 236 to 959, edges included. The
    // column is the local x over 142.2 and the row is (724 - local y) over 144.8, both cut to
    // whole numbers. (170, 390) is local (149, 154), which gives column 1.05 and row 3.94: cell
    // (3, 1).
    const Case cases[] = {
        {21.0f, 236.0f, true, 5, 0, false},     // lower-left corner: inside, but below the cells
        {725.0f, 959.0f, true, 0, 4, true},     // upper-right corner of the rectangle
        {20.9f, 500.0f, false, 0, 0, false},
        {725.1f, 500.0f, false, 0, 0, false},
        {300.0f, 235.9f, false, 0, 0, false},
        {300.0f, 959.1f, false, 0, 0, false},
        {92.1f, 887.6f, true, 0, 0, true},      // the centre of cell (0, 0)
        {170.0f, 390.0f, true, 3, 1, true},     // near the lower-left corner of cell (3, 1)
        {160.0f, 375.0f, true, 4, 0, true},     // across that corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Throws away what earlier cases logged, so that the first line read below belongs to this
        // touch.
        logs.take();
        const tw::Vec2 at(c.x, c.y);
        matrix->onTouch(at);
        const std::vector<std::string> lines = logs.take();
        ASSERT_FALSE(lines.empty());
        char expected[64];
        // The same float values go through the same format, so the text matches to the last digit
        // even where 20.9 has no exact float.
        std::snprintf(expected, sizeof expected, "pospospospos->>>(%f, %f)", c.x, c.y);
        EXPECT_EQ(lines.front(), expected);
        if (!c.inRectangle) {
            // Exactly two lines: a touch outside is turned away before any cell is looked up.
            EXPECT_EQ(lines, (std::vector<std::string>{expected, "touch out of panel"}));
            continue;
        }
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], "i = " + std::to_string(c.row) + ", j = " + std::to_string(c.column));
        // The index is kept as a vector with the row in x and the column in y, the reverse of
        // screen coordinates.
        EXPECT_EQ(matrix->getTileIndex(), tw::Vec2(static_cast<float>(c.row), static_cast<float>(c.column)));
        EXPECT_EQ(matrix->getTileByTouch(at) != nullptr, c.tile);
    }
}

TEST_F(ZOTileMatrixTest, LookupsJustOutsideTheCellsTruncateTowardZero)
{
    place(kNoMoves);
    struct Case {
        tw::Vec2 local;  // in the board's space
        int row;
        int column;
        bool tile;
    };
    // These points go to the lookup directly, past the rectangle's test. Local y 760 gives (724 -
    // 760) / 144.8 = -0.25, which is cut to row 0 and finds a tile; 880 gives -1.08, so row -1 and
    // none.
    const Case cases[] = {
        {{-10.0f, 300.0f}, 2, 0, true},    // left of the left edge: column 0
        {{100.0f, 760.0f}, 0, 0, true},    // above the top edge: row 0
        {{100.0f, 880.0f}, -1, 0, false},  // more than a row above
        {{720.0f, 300.0f}, 2, 5, false},   // right of the cells
        {{100.0f, -10.0f}, 5, 0, false},   // below the cells
    };
    for (const Case& c : cases) {
        const ZOTileSprite* tile = matrix->getTileByTouch(matrix->convertToWorldSpace(c.local));
        EXPECT_EQ(matrix->getTileIndex(), tw::Vec2(static_cast<float>(c.row), static_cast<float>(c.column)))
            << c.local.x << ", " << c.local.y;
        // The index is left outside the board when no tile is found, so the pointer has to be
        // checked before the index is used.
        EXPECT_EQ(tile != nullptr, c.tile);
        if (tile) {
            EXPECT_EQ(tile, matrix->getTile(c.row, c.column));
        }
    }
}

TEST_F(ZOTileMatrixTest, TheTouchRectangleFollowsTheBoard)
{
    place({"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 2 2"});
    // A board centred on a tablet-wide screen.
    matrix->setPosition(146.0f, 236.0f);
    const tw::Rect rect = matrix->getTouchRect();
    EXPECT_EQ(rect.origin, tw::Vec2(146.0f, 236.0f));
    EXPECT_EQ(rect.size, tw::Size(704.0f, 723.0f));
    // The rightmost column takes its taps.
    tap({4, 4});
    EXPECT_EQ(GameData::getInstance()->getScore(), 4);
    EXPECT_FALSE(logs.contains("touch out of panel"));
}

TEST_F(ZOTileMatrixTest, TilesFallEighteenUnitsAFrameAndStopAtHome)
{
    struct Case {
        float drop;  // above home
        int frames;  // until it rests
    };
    // The number of frames is the drop over 18, rounded up: 144.8 / 18 = 8.04 gives 9, and the
    // whole height of 724 gives 41. A drop of 20 takes one step of 18 and one of 2.
    const Case cases[] = {{0.0f, 0}, {18.0f, 1}, {20.0f, 2}, {144.8f, 9}, {724.0f, 41}};
    for (const Case& c : cases) {
        ZOTileSprite* tile = ZOTileSprite::create(1);
        tile->setHomePosition(tw::Vec2(71.1f, 72.4f));
        tile->setPosition(71.1f, 72.4f + c.drop);
        int frames = 0;
        // Comparing floats for equality works because the last step sets the tile exactly on its
        // home. The limit of 100 ends the loop if it never gets there.
        while (tile->getPositionY() != 72.4f && frames < 100) {
            tile->updatePosition();
            ++frames;
            // The tile must not pass below its home, even for a frame.
            EXPECT_GE(tile->getPositionY(), 72.4f);
            EXPECT_EQ(tile->getPositionX(), 71.1f);
        }
        EXPECT_EQ(frames, c.frames) << c.drop;
    }
}

TEST_F(ZOTileMatrixTest, MergedTilesSlideOverTheTappedOneAndGo)
{
    place({"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 2 3 2 1"});
    ZOTileSprite* mover = matrix->getTile(4, 1);
    ZOTileSprite* target = matrix->getTile(4, 0);
    // Keeps the merged tile alive after the board lets it go, so that its parent and actions can
    // still be read.
    tw::RefPtr<ZOTileSprite> held = mover;
    tap({4, 0});
    // One above the target, so the merged tile is drawn over it while it slides.
    EXPECT_EQ(mover->getLocalZOrder(), target->getLocalZOrder() + 1);
    EXPECT_EQ(mover->getParent(), matrix);
    // 142.2 units at 1200 a second: about 7 frames.
    twenty_test::runFrames(6);
    EXPECT_EQ(mover->getParent(), matrix);
    EXPECT_GT(target->getScale(), 1.0f);
    twenty_test::runFrames(2);
    EXPECT_EQ(mover->getParent(), nullptr);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
    // The swell lasts 0.2 s, then the scale is 1 again.
    twenty_test::runFrames(6);
    EXPECT_FLOAT_EQ(target->getScale(), 1.0f);
    // The merged tile has left and the refill has taken its place, so the count is back at one
    // child per cell.
    EXPECT_EQ(matrix->getChildrenCount(), 25u);
}

TEST_F(ZOTileMatrixTest, ATapOnAFallingTileActsOnTheCellItFallsInto)
{
    place({"1 2 1 2 1", "2 1 2 1 2", "1 2 3 2 1", "2 1 3 1 2", "1 2 3 2 1"});
    tap({2, 2});
    ZOTileSprite* four = matrix->getTile(4, 2);
    ASSERT_EQ(four->getNum(), 4);
    // Still drawn in row 2; the touch there finds the tile now in cell (2, 2): the 1 from row 0.
    EXPECT_EQ(matrix->getTileByTouch(matrix->convertToWorldSpace(four->getPosition())), matrix->getTile(2, 2));
    // Two rows of 144.8 at 18 a frame.
    for (int frame = 0; frame < 16; ++frame) {
        matrix->updateTiles();
    }
    EXPECT_GT(four->getPositionY(), four->getHomePosition().y);
    matrix->updateTiles();
    EXPECT_EQ(four->getPosition(), four->getHomePosition());
}

TEST_F(ZOTileMatrixTest, FramesMoveEveryTileTowardItsHome)
{
    place({"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 2 3 2 1"});
    tap({4, 0});
    // The tile drawn to refill column 1, waiting at y 796.4 above its home in the top row.
    ZOTileSprite* dropped = matrix->getTile(0, 1);
    const float start = dropped->getPositionY();
    matrix->updateTiles();
    EXPECT_FLOAT_EQ(dropped->getPositionY(), start - 18.0f);
    // With the frame above this makes 41, enough for a fall over the whole height of the board, so
    // all tiles are at rest whatever distance they had to go.
    for (int i = 0; i < 40; ++i) {
        matrix->updateTiles();
    }
    for (int k = 0; k < ZOTileMatrix::kCells; ++k) {
        const ZOTileSprite* tile = matrix->getTile(k / 5, k % 5);
        EXPECT_EQ(tile->getPosition(), tile->getHomePosition()) << k;
    }
}

} // namespace
