// The board model without a scene: what a drop places, clears and scores (crossing lines, drops
// onto a line that was just cleared), the tray dealt before the game-over test, the resume rule,
// and the model going to the store and back in one commit.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/StoredNumber.h"
#include "block/loBoardModel.h"
#include "block/loStoredGame.h"
#include "engine/core/Log.h"
#include "tests/block/BlockFixture.h"
#include "tests/engine/storage/WalCommits.h"

namespace {

using blocktest::Board;
using Tray = loBoardModel::Tray;

// A cell (i, j) is filled when i + j is odd, so (0, 0) and (2, 0) are free but no two free cells
// share a side. Each row and column holds four cells, so one more single completes no line and the
// board stays crowded.
const Board kCheckered{"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                       "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1"};

// Turns the written board into the model's cells, indexed by column, then row; string 7 - j is row
// j. Letters go on where the digits end: 'A' is 10, the vertical pair.
loBoardModel::Cells cellsOf(const Board& rows)
{
    loBoardModel::Cells cells{};
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            cells[i][j] = static_cast<TetrisType>(
                blocktest::cellType(rows[static_cast<std::size_t>(7 - j)][static_cast<std::size_t>(i)]));
        }
    }
    return cells;
}

// The way back from cellsOf: the model is read cell by cell into the written form, so a test can
// compare whole boards, piece types included, with one EXPECT_EQ.
Board boardOf(const loBoardModel& model)
{
    return blocktest::boardOf([&](int i, int j) { return model.getCell(i, j); });
}

// Deals the given trays one after another, then singles.
loBoardModel::Dealer dealing(std::vector<Tray> trays)
{
    // The lambda holds its own copy of the trays, so it can outlive this call, and is mutable
    // because next advances with each deal. A copy of the lambda counts on from its own next. With
    // one tray given, the first deal returns it and the second returns singles.
    return [trays, next = std::size_t{0}]() mutable {
        return next < trays.size() ? trays[next++] : loBoardModel::singles();
    };
}

// The default dealer gives singles, so a test that empties the tray without caring about the deal
// still gets a predictable one.
loBoardModel modelOf(const Board& rows, const Tray& tray, int score = 0, int best = 0,
                     loBoardModel::Dealer dealer = loBoardModel::singles)
{
    return loBoardModel(cellsOf(rows), tray, score, best, std::move(dealer));
}

TEST(loBoardModel, ADropPlacesClearsAndCreditsEverythingAtOnce)
{
    struct Case {
        const char* name;
        Board before;
        TetrisType type;
        int i, j;
        Board after;
        std::size_t rows, columns;
        int points;
    };
    const Board empty = blocktest::emptyBoard();
    const Case cases[] = {
        {"cells only", empty, TETRIS_BIG_CORNER, 2, 2,
         {"........", "........", "........", "........", ".111....", "...1....", "...1....", "........"}, 0, 0, 5},
        {"the last gap of a row", {"........", "........", "........", "........", "........", "........", "........",
                                   "2222222."},
         TETRIS_SINGLE, 7, 0, empty, 1, 0, 1 + 10},
        {"a row and a column crossing at the dropped cell",
         {"3.......", "3.......", "3.......", "3.......", ".3333333", "3.......", "3.......", "3......."},
         TETRIS_SINGLE, 0, 3, empty, 1, 1, 1 + 10 + 10},
        {"row 7 and column 7 together, crossing at (7, 7)",
         {"3333333.", "1.1.1.13", ".1.1.1.3", "1.1.1.13", ".1.1.1.3", "1.1.1.13", ".1.1.1.3", "1.1.1.13"},
         TETRIS_SINGLE, 7, 7,
         {"........", "1.1.1.1.", ".1.1.1..", "1.1.1.1.", ".1.1.1..", "1.1.1.1.", ".1.1.1..", "1.1.1.1."}, 1, 1,
         1 + 10 + 10},
        {"three rows by the 3 x 3 piece",
         {"........", "........", "........", "........", "........", "44444...", "44444...", "44444..."},
         TETRIS_BIG_SQUARE, 6, 1, empty, 3, 0, 9 + 60},
        {"five columns by the bar of five",
         {".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777..", "........"},
         TETRIS_BAR5_HORIZONTAL, 3, 0, empty, 0, 5, 5 + 120},
        {"two rows and a column by the small corner",
         {".......5", ".......5", ".......5", ".......5", ".......5", ".......5", "666666..", "666666.6"},
         TETRIS_SMALL_CORNER, 6, 0, empty, 2, 1, 3 + 30 + 10},
        {"a full row it does not touch stays",
         {"33333333", "........", "........", "........", "........", "........", "........", "........"},
         TETRIS_SINGLE, 0, 0,
         {"33333333", "........", "........", "........", "........", "........", "........", "3......."}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single in slot 1 keeps the tray from running empty, so no deal takes place, and it
        // fits on whatever cell is free, so the game goes on. The best score starts 5 above the
        // score: the five points of "cells only" just reach 45, while a row with its single gives
        // 51 and raises it.
        loBoardModel model = modelOf(c.before, {c.type, TETRIS_SINGLE, TETRIS_NONE}, 40, 45);
        const std::optional<loDrop> drop = model.drop(0, c.i, c.j);
        // This has to be an ASSERT: the checks below dereference drop, which is undefined for an
        // empty optional.
        ASSERT_TRUE(drop.has_value());
        EXPECT_EQ(boardOf(model), c.after);
        EXPECT_EQ(drop->lines.rows.size(), c.rows);
        EXPECT_EQ(drop->lines.columns.size(), c.columns);
        // For the small corner: 3 cells, 30 for two rows and 10 for the column make 43. The cell
        // where a row and a column cross counts for both lines.
        EXPECT_EQ(drop->points(), c.points);
        EXPECT_EQ(model.getScore(), 40 + c.points);
        EXPECT_EQ(model.getBestScore(), std::max(45, 40 + c.points));
        // Only the used slot becomes empty; the other pieces keep their slots instead of moving
        // up.
        EXPECT_EQ(model.getTray(), (Tray{TETRIS_NONE, TETRIS_SINGLE, TETRIS_NONE}));
        EXPECT_FALSE(drop->dealt);
        EXPECT_FALSE(drop->over);
    }
}

TEST(loBoardModel, DropsThatChangeNothing)
{
    const Board oneCell{"........", "........", "........", "........", "........", "........", "........",
                        "...1...."};
    struct Case {
        const char* name;
        int slot, i, j;
    };
    // The bar of five reaches two cells to each side, so at column 1 it would need column -1. Slot
    // 2 exists but holds no piece, while slot 3 lies past the end of the tray.
    const Case cases[] = {
        {"onto an occupied cell", 0, 3, 0}, {"sticking out of the board", 1, 1, 3}, {"an empty slot", 2, 4, 4},
        {"a slot that does not exist", 3, 4, 4}, {"outside the board", 0, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so a refused drop that did change something could not hide
        // behind the next one.
        loBoardModel model = modelOf(oneCell, {TETRIS_SINGLE, TETRIS_BAR5_HORIZONTAL, TETRIS_NONE}, 7);
        EXPECT_FALSE(model.drop(c.slot, c.i, c.j).has_value());
        EXPECT_EQ(boardOf(model), oneCell);
        EXPECT_EQ(model.getScore(), 7);
        EXPECT_EQ(model.getTray(), (Tray{TETRIS_SINGLE, TETRIS_BAR5_HORIZONTAL, TETRIS_NONE}));
    }
}

TEST(loBoardModel, ACellOfAClearedLineTakesTheNextDropAndKeepsIt)
{
    // Row 0 and column 0 cross at (0, 0); the single on (0, 0) clears both. The next drops land on
    // cells of those lines at once (the sprites of the lines may still be shrinking), stay, and the
    // lines are never scored again.
    const Board board{"3.......", "3.......", "3.......", "3.......", "3.......", "3.......", "3.......",
                      ".3333333"};
    // The tray holds exactly the three drops of this test, in slot order.
    loBoardModel model = modelOf(board, {TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_PAIR_VERTICAL}, 0, 0);
    ASSERT_TRUE(model.drop(0, 0, 0).has_value());
    EXPECT_EQ(boardOf(model), blocktest::emptyBoard());
    EXPECT_EQ(model.getScore(), 21);
    // This drop is accepted only if the first one emptied (0, 0) in the model itself, without
    // waiting for an animation to end.
    ASSERT_TRUE(model.drop(1, 0, 0).has_value());
    ASSERT_TRUE(model.drop(2, 4, 0).has_value());
    EXPECT_EQ(boardOf(model),
              (Board{"........", "........", "........", "........", "........", "........", "....A...", "3...A..."}));
    // 1 + 10 + 10 = 21 for the first drop, then only the cells: one for the single and two for the
    // pair. Scoring row 0 or column 0 again would add at least 10.
    EXPECT_EQ(model.getScore(), 21 + 1 + 2);
}

TEST(loBoardModel, TheTrayIsDealtBeforeTheGameOverTestOfTheSameDrop)
{
    struct Case {
        const char* name;
        Tray dealt;
        bool over;
    };
    const Case cases[] = {
        {"nothing of the new tray fits the checkered board", {TETRIS_BIG_SQUARE, TETRIS_SQUARE, TETRIS_TEE}, true},
        {"a single of the new tray fits", {TETRIS_BIG_SQUARE, TETRIS_SINGLE, TETRIS_TEE}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single in slot 1 is the last piece, so dropping it empties the tray and brings the
        // deal. Were the game-over test to run first, it would judge an empty tray instead of the
        // three new pieces.
        loBoardModel model = modelOf(kCheckered, {TETRIS_NONE, TETRIS_SINGLE, TETRIS_NONE}, 30, 30, dealing({c.dealt}));
        const std::optional<loDrop> drop = model.drop(1, 0, 0);
        ASSERT_TRUE(drop.has_value());
        EXPECT_TRUE(drop->dealt);
        EXPECT_EQ(model.getTray(), c.dealt);
        EXPECT_EQ(drop->over, c.over);
        EXPECT_EQ(model.isOver(), c.over);
        // The video reward during the greying deals singles, but a finished game takes no drop.
        model.deal(loBoardModel::singles());
        // Cell (2, 0) is free and slot 1 now holds a single, so the only reason left to refuse
        // this drop is that the game is over.
        EXPECT_EQ(model.drop(1, 2, 0).has_value(), !c.over);
        // Dealing pieces that would fit does not bring a finished game back; the over state
        // outlasts the new tray.
        EXPECT_EQ(model.isOver(), c.over);
    }
}

TEST(loBoardModel, TheGameOverTestSeesTheBoardWithoutTheLinesOfTheDrop)
{
    // With row 0 still full nothing but a single would fit; once it is gone the 3 x 3 does.
    const Board board{"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", "........", "........",
                      "1111111."};
    // The 3 x 3 piece is the only one left after the drop, so it alone decides whether the game is
    // over. The tray is not empty, so no deal can change the outcome.
    loBoardModel model = modelOf(board, {TETRIS_SINGLE, TETRIS_BIG_SQUARE, TETRIS_NONE});
    const std::optional<loDrop> drop = model.drop(0, 7, 0);
    ASSERT_TRUE(drop.has_value());
    EXPECT_FALSE(drop->over);
    // Around (1, 1) the piece needs columns and rows 0 to 2. Rows 1 and 2 were free from the
    // start; row 0 becomes free only through the clearing.
    EXPECT_TRUE(model.fits(TETRIS_BIG_SQUARE, 1, 1));
}

TEST(loBoardModel, TheResumeRule)
{
    const Board oneCell{"1.......", "........", "........", "........", "........", "........", "........",
                        "........"};
    // The vertical bar of four finds room on both the empty board and the one with a single cell,
    // so the cases that use this tray differ only in cells and score.
    const Tray fitting{TETRIS_NONE, TETRIS_BAR4_VERTICAL, TETRIS_NONE};
    struct Case {
        const char* name;
        Board board;
        Tray tray;
        int lastScore;
        bool live;
    };
    // What the live cases share is a stored piece that fits the board; the last score does not
    // decide it, as the empty board is live with 50 and with 0. Slots left out of a tray are
    // TETRIS_NONE, so {} has nothing to place and is not live even on a nearly empty board.
    const Case cases[] = {
        {"a clear emptied the board of a scored game", blocktest::emptyBoard(), fitting, 50, true},
        {"cells and no score yet", oneCell, fitting, 0, true},
        {"a fresh game, nothing placed: its tray stays", blocktest::emptyBoard(), fitting, 0, true},
        {"a finished game (board and last score cleared): a new game on its last tray", blocktest::emptyBoard(),
         {TETRIS_BIG_SQUARE}, 0, true},
        {"cells but no stored piece fits (left during the greying)", kCheckered,
         {TETRIS_BIG_SQUARE, TETRIS_BAR5_HORIZONTAL, TETRIS_NONE}, 40, false},
        {"cells and an empty tray", oneCell, {}, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const loBoardModel model = modelOf(c.board, c.tray, c.lastScore);
        EXPECT_EQ(model.isLive(), c.live);
    }
}

TEST(loBoardModel, ANewBoardKeepsTheBestScoreAndTheDealDecidesTheTray)
{
    loBoardModel model = modelOf(kCheckered, {TETRIS_BIG_SQUARE, TETRIS_NONE, TETRIS_NONE}, 80, 90);
    // No drop has been made yet: the model already judges the board and tray it is built from, and
    // the 3 x 3 piece has no room here.
    ASSERT_TRUE(model.isOver());
    // A new game takes both steps: clearBoard empties the cells and sets the score to 0, and the
    // deal replaces the tray, which would otherwise still be the old one.
    model.clearBoard();
    model.deal(loBoardModel::singles());
    EXPECT_EQ(boardOf(model), blocktest::emptyBoard());
    EXPECT_EQ(model.getScore(), 0);
    EXPECT_EQ(model.getBestScore(), 90);
    EXPECT_FALSE(model.isOver());
    // Slot 2 was empty before, so this drop works only if the deal filled it.
    EXPECT_TRUE(model.drop(2, 0, 0).has_value());
}

// ---- the model in the store ----

class loStoredGameTest : public blocktest::BlockTest {};

TEST_F(loStoredGameTest, AModelGoesToTheStoreInOneCommitAndComesBack)
{
    const Board board{"........", "........", "........", "....5...", "....55..", "........", "........",
                      "2......."};
    loBoardModel model = modelOf(board, {TETRIS_NONE, TETRIS_BAR3_HORIZONTAL, TETRIS_BAR4_VERTICAL}, 17, 20);
    loStoredGame stored;
    stored.load(); // what the store holds is known from here on
    const std::string database = tw::Settings::getInstance()->path();
    const int before = storagetest::walCommits(database);
    stored.store(model);
    // One commit for board, tray and scores means they reach the store together, so an
    // interruption cannot leave a new board beside an old score.
    EXPECT_EQ(storagetest::walCommits(database) - before, 1);
    EXPECT_EQ(blocktest::storedBoard(), board);
    EXPECT_EQ(blocktest::storedTray(), (std::vector<int>{0, 8, 6}));
    EXPECT_EQ(loUserData::getSocre(), 17);
    // During a running game the last score follows the score. It is the one a later load takes up
    // again, so the two part only when the game is finished.
    EXPECT_EQ(loUserData::getLastSocre(), 17);
    EXPECT_EQ(loUserData::getBestScore(), 20);

    // A new loStoredGame does the reading, so the result cannot come from anything the first one
    // remembers.
    const loBoardModel back = loStoredGame().load();
    EXPECT_EQ(boardOf(back), board);
    EXPECT_EQ(back.getTray(), model.getTray());
    EXPECT_EQ(back.getScore(), 17);
    EXPECT_EQ(back.getBestScore(), 20);
    EXPECT_TRUE(back.isLive());
}

TEST_F(loStoredGameTest, AFinishedGameKeepsItsScoresAndTrayAndIsStoredWithoutItsBoard)
{
    // The store starts with a full board and a last score of 30, so the empty board and the 0
    // expected below prove that they were really written over.
    blocktest::storeBoard(kCheckered);
    loUserData::setLastScore(30);
    loStoredGame stored;
    stored.load();
    loBoardModel model = modelOf(kCheckered, {TETRIS_NONE, TETRIS_SINGLE, TETRIS_NONE}, 30, 30,
                                 dealing({{TETRIS_BIG_SQUARE, TETRIS_TEE, TETRIS_SQUARE}}));
    // The single brings the score to 31 and empties the tray; none of the three dealt pieces fits
    // the checkered board, so the same drop ends the game.
    ASSERT_TRUE(model.drop(1, 0, 0)->over);
    const std::string database = tw::Settings::getInstance()->path();
    const int before = storagetest::walCommits(database);
    {
        // The batch joins both calls into one commit, which is done when it goes out of scope.
        // That is why the commits are counted after the closing brace.
        const tw::Settings::Batch batch; // as the layer stores a finished game
        stored.store(model);
        // The reset comes after the store, so its empty board and last score of 0 are what
        // remains, while the score, the best score and the tray just written survive it.
        stored.reset();
    }
    EXPECT_EQ(storagetest::walCommits(database) - before, 1);
    EXPECT_EQ(blocktest::storedBoard(), blocktest::emptyBoard());
    EXPECT_EQ(loUserData::getLastSocre(), 0);
    EXPECT_EQ(loUserData::getSocre(), 31);
    EXPECT_EQ(loUserData::getBestScore(), 31);
    EXPECT_EQ(blocktest::storedTray(), (std::vector<int>{4, 11, 2}));
    // What it leaves is a new game: an empty board, no score, the last tray.
    const loBoardModel next = loStoredGame().load();
    EXPECT_EQ(boardOf(next), blocktest::emptyBoard());
    // The stored score is still 31 here. A load starts from the last score, which the reset set to
    // 0.
    EXPECT_EQ(next.getScore(), 0);
    EXPECT_EQ(next.getBestScore(), 31);
    EXPECT_EQ(next.getTray(), (Tray{TETRIS_BIG_SQUARE, TETRIS_TEE, TETRIS_SQUARE}));
    EXPECT_TRUE(next.isLive());
}

TEST_F(loStoredGameTest, StoredValuesThatAreNoPieceAreLoggedAndReadAsEmpty)
{
    blocktest::storeBoard({"1.......", "........", "........", "........", "........", "......C.", "........",
                           "........"});
    // The 0 in slot 1 is a proper empty slot and brings no message; only -4 does.
    blocktest::storeTray(-4, 0, 3);
    tw::ScopedLogCapture log;
    const loBoardModel model = loStoredGame().load();
    // The order counts too: the cells are reported before the tray slots, and each bad value gets
    // its own line.
    EXPECT_EQ(log.take(), (std::vector<std::string>{
                              "loTetrisLayer: stored cell (6, 2) holds 12, not a piece; it is read as empty",
                              "loTetrisLayer: stored tray slot 0 holds -4, not a piece; it is read as empty"}));
    EXPECT_EQ(model.getCell(6, 2), TETRIS_NONE);
    // One bad value does not spoil the rest: the '1' in the top string, which is row 7, is still
    // read as the large corner.
    EXPECT_EQ(model.getCell(0, 7), TETRIS_BIG_CORNER);
    EXPECT_EQ(model.getTray(), (Tray{TETRIS_NONE, TETRIS_NONE, TETRIS_SINGLE}));
}

TEST_F(loStoredGameTest, ScoresOutOfRangeAreLoggedAndReadAsZero)
{
    struct Case {
        const char* name;
        int lastScore;
        int bestScore;
        int score;
        int best;
        std::vector<std::string> lines;
    };
    // The best score is never read as lower than the score: with a last score of 7 and a best of
    // -7, the -7 becomes 0 and is then raised to 7. The upper limit itself is still in range and
    // logs nothing.
    const Case cases[] = {
        {"the highest score kept", StoredNumber::kMax, StoredNumber::kMax, StoredNumber::kMax, StoredNumber::kMax, {}},
        {"a last score below zero", -50, 10, 0, 10,
         {"loTetrisLayer: stored last score -50 is out of range (0 ... 1000000000); reading it as 0"}},
        {"both at the int limit", 2147483647, 2147483647, 0, 0,
         {"loTetrisLayer: stored last score 2147483647 is out of range (0 ... 1000000000); reading it as 0",
          "loTetrisLayer: stored best score 2147483647 is out of range (0 ... 1000000000); reading it as 0"}},
        {"a best score below zero", 7, -7, 7, 7,
         {"loTetrisLayer: stored best score -7 is out of range (0 ... 1000000000); reading it as 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blocktest::storeBoard(kCheckered);
        // Two singles, so the drop below leaves one in the tray and no deal takes place.
        blocktest::storeTray(3, 3, 0);
        loUserData::setLastScore(c.lastScore);
        loUserData::setBestScore(c.bestScore);
        tw::ScopedLogCapture log;
        loStoredGame stored;
        loBoardModel model = stored.load();
        EXPECT_EQ(log.take(), c.lines);
        EXPECT_EQ(model.getScore(), c.score);
        EXPECT_EQ(model.getBestScore(), c.best);
        // The next drop adds to a score in range, and the store takes the mended values.
        ASSERT_TRUE(model.drop(0, 0, 0).has_value());
        // The single completes no line on the checkered board, so it adds exactly 1. Adding to an
        // unmended 2147483647 would overflow the int; read as 0, the score becomes 1.
        EXPECT_EQ(model.getScore(), c.score + 1);
        stored.store(model);
        EXPECT_EQ(loUserData::getLastSocre(), c.score + 1);
        // With a last score of -50 and a best of 10 the drop gives 1 and the best stays 10; with 7
        // and -7 it gives 8, which becomes the new best.
        EXPECT_EQ(loUserData::getBestScore(), std::max(c.best, c.score + 1));
    }
}

} // namespace
