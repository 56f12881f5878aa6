// A bot plays whole games over several seeds, and after every drop compares the game with the
// independent picture of the board: fits, score, cleared lines, game over, what is stored, and that
// the layer's cell sprites are exactly the board's cells, during a clear and after it.

#include <gtest/gtest.h>

#include <random>

#include "hex/SixOverLayer.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::Board;
using hextest::HexFixture;
using hextest::kCells;

struct Move {
    int tag;
    int cell;
};

class SixSoakTest : public HexFixture {
protected:
    // Every (slot, cell) the model says fits; checks that the layer agrees on every pair.
    static std::vector<Move> fittingMoves(const Board& model, std::vector<Move>& refused)
    {
        std::vector<Move> moves;
        for (const auto& piece : board()->getTray()) {
            for (int cell = 0; cell < kCells; ++cell) {
                const bool fits = hextest::fits(model, piece->getType(), cell);
                EXPECT_EQ(board()->canThroughThree(piece, cell), fits) << piece->getType() << " at " << cell;
                (fits ? moves : refused).push_back({piece->getTag(), cell});
            }
        }
        return moves;
    }

    static bool anyFits(const Board& model)
    {
        for (const auto& piece : board()->getTray()) {
            if (hextest::fitsAnywhere(model, piece->getType())) {
                return true;
            }
        }
        return false;
    }

    static void expectSpritesMatchTheTable()
    {
        int placed = 0;
        for (tw::Node* child : board()->getChildren()) {
            placed += child->getLocalZOrder() == SixTetrisLayer::kPlacedZ;
        }
        int held = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            if (const tw::Sprite* sprite = board()->getCell(cell)) {
                ++held;
                EXPECT_EQ(sprite->getParent(), board());
                EXPECT_EQ(sprite->getPosition(), board()->getCellCentre(cell));
                EXPECT_EQ(sprite->getScale(), 1.0f);
            }
        }
        EXPECT_EQ(placed, held);
    }

    static void expectStoredTray()
    {
        std::array<int, 3> tray{-1, -1, -1};
        for (const auto& piece : board()->getTray()) {
            tray[static_cast<std::size_t>(piece->getTag() - 1)] = piece->getType();
        }
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(SixUserData::getBottomTetris(slot), tray[static_cast<std::size_t>(slot)]) << slot;
        }
    }

    // A drop the model refuses changes nothing and sends the piece home.
    static void tryRefused(const Board& model, const Move& move)
    {
        const int score = SixUserData::getSocre();
        dropOn(slot(move.tag), move.cell);
        EXPECT_EQ(layerBoard(), model);
        EXPECT_EQ(SixUserData::getSocre(), score);
        EXPECT_EQ(slot(move.tag)->getPosition(), slot(move.tag)->getHomePosition());
    }

    // The move that completes the most lines (the first of them).
    static Move mostLines(const Board& model, const std::vector<Move>& moves)
    {
        Move best = moves.front();
        int bestLines = -1;
        for (const Move& move : moves) {
            Board trial = model;
            const auto covered = hextest::footprint(slot(move.tag)->getType(), move.cell);
            for (int cell : *covered) {
                trial[static_cast<std::size_t>(cell)] = 0;
            }
            const int lines = hextest::countFullLines(trial);
            if (lines > bestLines) {
                best = move;
                bestLines = lines;
            }
        }
        return best;
    }

    // Plays one game to its end; returns the number of drops.
    int clears = 0;

    int playGame(std::mt19937& bot)
    {
        Board model = hextest::emptyBoard();
        int total = 0;
        for (int drop = 0; drop < 1000; ++drop) {
            std::vector<Move> refused;
            const std::vector<Move> moves = fittingMoves(model, refused);
            if (!refused.empty() && bot() % 6 == 0) {
                tryRefused(model, refused[bot() % refused.size()]);
            }
            EXPECT_FALSE(moves.empty());
            if (moves.empty()) {
                return drop;
            }
            const Move move = bot() % 2 ? moves[bot() % moves.size()] : mostLines(model, moves);
            const SixMyShape* piece = slot(move.tag);
            const auto covered = hextest::footprint(piece->getType(), move.cell);
            for (int cell : *covered) {
                model[static_cast<std::size_t>(cell)] = piece->getType();
            }
            const int lines = hextest::countFullLines(model);
            clears += lines > 0;
            const int gained = hextest::scoreFor(lines, piece->getCellCount());
            hextest::clearFullLines(model);
            dropOn(piece, move.cell);
            total += gained;
            EXPECT_EQ(SixUserData::getSocre(), total) << "drop " << drop;
            // Shown and stored with the drop, while the cleared cells still shrink.
            EXPECT_EQ(layerBoard(), model) << "drop " << drop;
            EXPECT_EQ(board()->getModel().getCells(), model) << "drop " << drop;
            settle();
            EXPECT_EQ(layerBoard(), model) << "drop " << drop;
            expectSpritesMatchTheTable();
            const bool over = !anyFits(model);
            EXPECT_TRUE(vanishing().empty());
            runFrames(1);
            EXPECT_EQ(running()->getOverLayer()->isEnter(), over) << "drop " << drop;
            if (!over) {
                expectStoredTray();
                EXPECT_EQ(storedBoard(), model);
                EXPECT_EQ(SixUserData::getLastSocre(), total);
                continue;
            }
            // The ended game is cleared from the store, its tray too; the final score stays for the result.
            EXPECT_EQ(storedBoard(), hextest::emptyBoard());
            for (int slot = 0; slot < 3; ++slot) {
                EXPECT_EQ(SixUserData::getBottomTetris(slot), -1) << slot;
            }
            EXPECT_EQ(SixUserData::getLastSocre(), 0);
            EXPECT_EQ(running()->getOverLayer()->getScoreLabel()->getString(), std::to_string(total));
            return drop + 1;
        }
        ADD_FAILURE() << "the game did not end";
        return 0;
    }
};

TEST_F(SixSoakTest, BotGamesOverSeveralSeeds)
{
    int totalDrops = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        tw::testing::TempFolder folder;
        tw::FileUtils::getInstance()->setWritablePath(folder.path());
        tw::Settings::reset();
        tw::Director::getInstance()->reset();
        srand48(seed);
        std::mt19937 bot(seed);
        open();
        const int drops = playGame(bot);
        EXPECT_GT(drops, 5);
        totalDrops += drops;
        const int best = SixUserData::getBestScore();
        // Again: a new scene with an empty board and score, the best kept.
        SixOverLayer* over = running()->getOverLayer();
        tw::ui::Button* again = button(over, SixOverLayer::kTagAgain);
        ASSERT_NE(again, nullptr);
        const tw::Size size = again->getContentSize();
        touch(tw::EventTouch::EventCode::BEGAN, again->convertToWorldSpace({size.width / 2, size.height / 2}));
        runFrames(1);
        EXPECT_FALSE(running()->getOverLayer()->isEnter());
        EXPECT_EQ(layerBoard(), hextest::emptyBoard());
        EXPECT_EQ(SixUserData::getSocre(), 0);
        EXPECT_EQ(SixUserData::getBestScore(), best);
        EXPECT_EQ(running()->getBestLabel()->getString(), std::to_string(best));
    }
    // The games were long enough to clear lines often.
    EXPECT_GT(clears, totalDrops / 10) << clears << " clears in " << totalDrops << " drops";
}

} // namespace
