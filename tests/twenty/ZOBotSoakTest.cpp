// A bot taps random groups of seeded games until they end (or for 2,000 moves) and checks the
// board's bookkeeping after every move.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/twenty/TwentyTestEnv.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOTileMatrix.h"

namespace {

using twenty_test::boardBytes;
using twenty_test::describe;
using twenty_test::storedBoard;

// A game that reaches this cap leaves the move loop without counting as ended, but its board still
// goes through the landing checks.
constexpr int kMaxMoves = 2000;

// Each move joins the helpers: groups() lists what can be tapped, the test taps one cell, and
// expectWhole() checks the board that results. All games share one scene and the game's
// singletons, so the test resets score and state for each seed.
class ZOBotSoakTest : public twenty_test::TwentyTest {
protected:
    void SetUp() override
    {
        TwentyTest::SetUp();
        addStandInTileFrames();
        scene = tw::Scene::create();
        tw::Director::getInstance()->runWithScene(scene);
        // Every touch writes its debug lines; thousands of them say nothing here.
        tw::Log::setSink([](std::string_view) {});
    }
    void TearDown() override
    {
        // The sink is set through a static call and would outlast this fixture, so it is cleared
        // here, before the base class tears down.
        tw::Log::setSink({});
        TwentyTest::TearDown();
    }

    // Every group of two or more, as cell indexes; the search leaves nothing selected.
    std::vector<std::vector<int>> groups(ZOTileMatrix* matrix) const
    {
        std::vector<std::vector<int>> found;
        std::set<int> seen;
        for (int k = 0; k < ZOTileMatrix::kCells; ++k) {
            // A cell already collected belongs to an earlier group. A group of cells 3, 4 and 9 is
            // found at k = 3, and 4 and 9 are then skipped, so it is listed once.
            if (seen.count(k) != 0) {
                continue;
            }
            // The index runs along the rows: with five columns, k = 13 is row 2, column 3.
            ZOTileSprite* start = matrix->getTile(k / ZOTileMatrix::kSize, k % ZOTileMatrix::kSize);
            if (matrix->crossCheckNum(start) < 2) {
                continue;
            }
            std::vector<int> cells;
            for (const tw::RefPtr<ZOTileSprite>& tile : matrix->getGroup()) {
                cells.push_back(tile->getRow() * ZOTileMatrix::kSize + tile->getColumn());
                seen.insert(cells.back());
                // Take back the mark the search left, since expectWhole() accepts no selected
                // tile.
                tile->setSelected(false);
            }
            found.push_back(cells);
        }
        return found;
    }

    // The board is whole: every cell holds a tile that knows its cell and rests toward its centre.
    static void expectWhole(ZOTileMatrix* matrix)
    {
        for (int k = 0; k < ZOTileMatrix::kCells; ++k) {
            const int row = k / ZOTileMatrix::kSize;
            const int column = k % ZOTileMatrix::kSize;
            const ZOTileSprite* tile = matrix->getTile(row, column);
            // ASSERT leaves only this function, not the test; the move loop learns of it through
            // HasFailure().
            ASSERT_NE(tile, nullptr) << k;
            EXPECT_EQ(tile->getRow(), row);
            EXPECT_EQ(tile->getColumn(), column);
            EXPECT_EQ(tile->getHomePosition(), ZOTileMatrix::getPositionByIndec(row, column));
            // A tile still falling may be above its home, but not below it.
            EXPECT_GE(tile->getPositionY(), tile->getHomePosition().y);
            EXPECT_EQ(tile->getPositionX(), tile->getHomePosition().x);
            EXPECT_GE(tile->getNum(), 1);
            EXPECT_LE(tile->getNum(), ZOTileMatrix::kLastNumber);
            EXPECT_FALSE(tile->isSelected());
            EXPECT_EQ(tile->getParent(), matrix);
        }
    }

    tw::Scene* scene = nullptr;
};

TEST_F(ZOBotSoakTest, RandomMergesKeepTheBoardWholeScoredAndStored)
{
    // Counts only games that the manager reported as over after a tap.
    int endedGames = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding before the board is created makes its numbers repeatable for each seed.
        tw::seedRandom(seed);
        ZOTileMatrix* matrix = ZOTileMatrix::create(nullptr, false);
        matrix->setPosition(21.0f, 236.0f);
        scene->addChild(matrix);
        // The previous seed usually leaves the manager in the over state; without a new start the
        // isOver() check would end this game after its first move.
        ZOGameManager::getInstance()->start();
        GameData::getInstance()->setScore(0);
        // The bot draws from its own generator, so its choices do not use up numbers from the
        // game's random sequence.
        std::mt19937 bot(seed);
        for (int move = 0; move < kMaxMoves; ++move) {
            const std::vector<std::vector<int>> choices = groups(matrix);
            if (choices.empty()) {
                EXPECT_TRUE(matrix->isEnded()) << describe(matrix->getNumbers());
                break;
            }
            const std::vector<int>& group = choices[bot() % choices.size()];
            const int cell = group[bot() % group.size()];
            // This pointer is used again after the touch, which relies on the merge keeping the
            // tapped tile and raising it in place.
            const ZOTileSprite* tapped = matrix->getTile(cell / 5, cell % 5);
            const int number = tapped->getNum();
            // Number and score are read before the touch because the touch changes both.
            const int before = GameData::getInstance()->getScore();

            matrix->onTouch(matrix->convertToWorldSpace(ZOTileMatrix::getPositionByIndec(cell / 5, cell % 5)));

            SCOPED_TRACE("move " + std::to_string(move) + describe(matrix->getNumbers()));
            // Every tile of the group scores its number: tapping one of three 4s adds 12, and the
            // tapped tile becomes a 5.
            EXPECT_EQ(GameData::getInstance()->getScore(), before + number * static_cast<int>(group.size()));
            EXPECT_EQ(tapped->getNum(), number + 1);
            expectWhole(matrix);
            if (ZOGameManager::getInstance()->isOver()) {
                // A game ends in one of two ways: no group is left, or the merge has just made the
                // last number.
                EXPECT_TRUE(matrix->isEnded() || tapped->getNum() == ZOTileMatrix::kLastNumber);
                ++endedGames;
                break;
            }
            EXPECT_FALSE(matrix->isEnded());
            // While the game goes on, the stored board must match the one in memory after every
            // move.
            EXPECT_EQ(storedBoard(), boardBytes(matrix->getNumbers()));
            // Some moves land while tiles still fall or slide.
            const int frames = static_cast<int>(bot() % 4);
            for (int frame = 0; frame < frames; ++frame) {
                matrix->updateTiles();
            }
            twenty_test::runFrames(frames);
            // Stop at the first bad move, or each later move would repeat the failure.
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
        // Once everything has landed (a slide across the board and from above it lasts under a
        // second) only the 25 tiles are left.
        for (int frame = 0; frame < 45; ++frame) {
            matrix->updateTiles();
        }
        twenty_test::runFrames(60);
        // Merged tiles must have left the board as children too, not only the grid.
        EXPECT_EQ(matrix->getChildrenCount(), 25u);
        for (int k = 0; k < ZOTileMatrix::kCells; ++k) {
            const ZOTileSprite* tile = matrix->getTile(k / 5, k % 5);
            EXPECT_EQ(tile->getPosition(), tile->getHomePosition());
        }
        // The scene is shared, so the next seed must find it without this board.
        matrix->removeFromParent();
    }
    // Without this the test could pass with every game stopped by the move cap and the game over
    // checks never reached.
    EXPECT_GT(endedGames, 0);
}

} // namespace
