// A bot plays whole games over several seeds, dropping pieces where they fit (mostly where they
// score most) and waiting a random while between drops (sometimes none, so drops land while lines
// are still clearing). After every drop the stored board and tray must equal what is shown, no cell
// sprite may be left outside the board table, and the score must be the cells placed plus the
// bonuses of the lines the bot saw completed, counted on the shown board.

#include <gtest/gtest.h>

#include <random>

#include "tests/block/BlockFixture.h"

namespace {

using blocktest::Board;

struct Drop {
    int slot, i, j;
};

class BlockSoakTest : public blocktest::BlockTest {
protected:
    static std::vector<Drop> fittingDrops()
    {
        std::vector<Drop> drops;
        for (const tw::RefPtr<loTetris>& piece : board()->getTray()) {
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    if (board()->canThroughThree(piece.get(), i, j)) {
                        drops.push_back({piece->getTag() - 1, i, j});
                    }
                }
            }
        }
        return drops;
    }

    // The points a drop is worth, counted on the shown board: its cells, and per direction the
    // bonus for the full lines through them.
    static int pointsOf(const loTetris& piece, int i, int j)
    {
        bool filled[8][8] = {};
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                filled[x][y] = board()->getCell(x, y) != nullptr;
            }
        }
        bool rowTouched[8] = {}, columnTouched[8] = {};
        for (const tw::Vec2& offset : piece.getCells()) {
            const int x = i + static_cast<int>(offset.x);
            const int y = j + static_cast<int>(offset.y);
            filled[x][y] = true;
            rowTouched[y] = columnTouched[x] = true;
        }
        int rows = 0, columns = 0;
        for (int k = 0; k < 8; ++k) {
            bool rowFull = rowTouched[k], columnFull = columnTouched[k];
            for (int m = 0; m < 8; ++m) {
                rowFull = rowFull && filled[m][k];
                columnFull = columnFull && filled[k][m];
            }
            rows += rowFull;
            columns += columnFull;
        }
        const int bonus[] = {0, 10, 30, 60, 90, 120, 150, 180, 210};
        return static_cast<int>(piece.getCells().size()) + bonus[rows] + bonus[columns];
    }

    // Mostly the drop worth most (so games run long and clear many lines), otherwise any.
    static Drop choose(const std::vector<Drop>& candidates, std::mt19937& bot)
    {
        if (std::uniform_int_distribution<int>(0, 9)(bot) < 3) {
            return candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(bot)];
        }
        std::vector<Drop> best;
        int most = -1;
        for (const Drop& drop : candidates) {
            const int points = pointsOf(trayPiece(drop.slot), drop.i, drop.j);
            if (points > most) {
                most = points;
                best.clear();
            }
            if (points == most) {
                best.push_back(drop);
            }
        }
        return best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(bot)];
    }

    static void expectStoredGameIsShown()
    {
        const Board stored = blocktest::storedBoard();
        EXPECT_EQ(stored, board()->isOver() ? blocktest::emptyBoard() : shownBoard());
        std::vector<int> tray{0, 0, 0};
        for (const tw::RefPtr<loTetris>& piece : board()->getTray()) {
            tray[static_cast<std::size_t>(piece->getTag() - 1)] = piece->getType();
        }
        EXPECT_EQ(blocktest::storedTray(), tray);
        EXPECT_EQ(loUserData::getLastSocre(), board()->isOver() ? 0 : loUserData::getSocre());
    }

    static void expectOnlyTableCells()
    {
        int shown = 0;
        for (const tw::Node* child : board()->getChildren()) {
            const std::string& name = child->getName();
            if (name.rfind("cell_", 0) != 0) {
                continue;
            }
            ++shown;
            const int i = name[5] - '0';
            const int j = name[7] - '0';
            EXPECT_EQ(board()->getCell(i, j), child) << name;
        }
        int held = 0;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                held += board()->getCell(i, j) != nullptr;
            }
        }
        EXPECT_EQ(shown, held);
    }
};

TEST_F(BlockSoakTest, BotGamesOverSeveralSeeds)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        tw::testing::TempFolder store;
        tw::FileUtils::getInstance()->setWritablePath(store.path());
        tw::Settings::reset();
        srand48(seed);
        std::mt19937 bot(seed);
        openGame();
        runFrames(31);
        int expected = 0;
        int drops = 0;
        while (!board()->isOver()) {
            const std::vector<Drop> candidates = fittingDrops();
            ASSERT_FALSE(candidates.empty()) << "a game that is not over has a drop, after " << drops;
            const Drop drop = choose(candidates, bot);
            expected += pointsOf(trayPiece(drop.slot), drop.i, drop.j);
            dropOnCell(drop.slot, drop.i, drop.j);
            ++drops;
            expectStoredGameIsShown();
            expectOnlyTableCells();
            ASSERT_EQ(loUserData::getSocre(), expected) << "after drop " << drops;
            runFrames(std::uniform_int_distribution<int>(0, 130)(bot));
            if (testing::Test::HasFailure()) {
                return;
            }
        }
        runSeconds(4.0f);
        EXPECT_TRUE(scene()->getOverLayer()->isEnter());
        EXPECT_EQ(loUserData::getSocre(), expected);
        EXPECT_GE(loUserData::getBestScore(), expected);
        EXPECT_EQ(blocktest::storedBoard(), blocktest::emptyBoard());
        EXPECT_EQ(loUserData::getLastSocre(), 0);
        expectOnlyTableCells();
        std::printf("seed %u: %d drops, score %d\n", seed, drops, expected);
    }
}

} // namespace
