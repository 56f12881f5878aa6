// The Hex board model without a scene: what a drop clears and scores (crossing lines, long
// diagonals, drops onto freshly cleared cells), refused drops, the deal, game over, and the stored
// game with its resume rule.

#include "hex/SixBoardModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "app/StoredNumber.h"
#include "hex/SixStoredGame.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::Board;
using hextest::HexFixture;
using hextest::kCells;

// Plays drops on board models without a scene and checks what each drop reports and leaves behind,
// against hand-worked numbers or against the board picture in hextest. SetUp reads the unit table
// before a test body runs, and modelWith builds a model on that table from filled cells, a tray
// and a score. The free helpers turn lines of the board into ascending cell lists, the form the
// expectations are compared in. The later tests go through the store: they save or write a game,
// load it back, and check which games go on and how values outside their range are read.
class SixBoardModelTest : public HexFixture {
protected:
    void SetUp() override
    {
        // The fixture's own set-up goes first, then the table, which must be filled before
        // modelWith or a load uses it.
        HexFixture::SetUp();
        table.read(tw::FileUtils::getInstance()->getStringFromFile("unitInfo.json"));
    }

    // Type 5 on every listed cell but `except`, and this tray.
    SixBoardModel modelWith(const std::vector<int>& filled, const std::vector<int>& except,
                            const SixBoardModel::Tray& tray, int score = 0) const
    {
        // The array starts with indeterminate values, so every cell is set to -1, empty, before
        // the listed ones get their type.
        SixBoardModel::Cells cells;
        cells.fill(-1);
        for (const auto& [cell, type] : filledExcept(filled, except)) {
            cells[static_cast<std::size_t>(cell)] = type;
        }
        return SixBoardModel(table, cells, tray, score);
    }

    // Read anew for every test, since gtest makes a new fixture object for each one.
    SixUnitTable table;
};

// The union of two cell lists, ascending and without repeats. The row and the seven-cell diagonal
// that share cell 28 give 9 + 7 - 1 = 15 cells.
std::vector<int> unite(std::vector<int> a, const std::vector<int>& b)
{
    // unique drops only equal neighbours, so the joined list has to be sorted before it.
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// The line of the board through `cell`: 0 its row, 1 its down-right diagonal, 2 its down-left one.
std::vector<int> lineThrough(int cell, int which)
{
    // allLines holds the nine rows first, then the down-right and then the down-left diagonals,
    // and a cell lies on one line of each kind. The matches therefore turn up in the order `which`
    // counts, and the cells within each are ascending.
    std::vector<std::vector<int>> found;
    for (const auto& line : hextest::allLines()) {
        if (std::find(line.begin(), line.end(), cell) != line.end()) {
            found.push_back(line);
        }
    }
    // at throws for a `which` above 2 instead of reading past the three lines found.
    return found.at(static_cast<std::size_t>(which));
}

std::vector<int> allCells()
{
    std::vector<int> cells(kCells);
    for (int cell = 0; cell < kCells; ++cell) {
        cells[static_cast<std::size_t>(cell)] = cell;
    }
    return cells;
}

// Works on a copy, so the order in which the model reported the cells stays as it was for the
// caller.
std::vector<int> sorted(std::vector<int> cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Each case leaves exactly the piece's footprint empty, drops the piece there, and checks the
// report, the score and all 61 cells.
TEST_F(SixBoardModelTest, WhatADropClearsAndScores)
{
    const std::vector<int> row4 = lineThrough(28, 0);
    const std::vector<int> crossing = lineThrough(28, 2);
    const std::vector<int> longDiagonal = lineThrough(0, 1);
    const std::vector<int> otherLong = lineThrough(4, 2);
    // `filled` may include the cells of the gap, since modelWith takes the footprint out again.
    // `cleared` must be ascending: it is compared with a sorted list and searched with
    // binary_search.
    struct Case {
        const char* name;
        std::vector<int> filled;
        int drop; // the gap the piece fills
        int type;
        int lines;
        int points;
        std::vector<int> cleared;
    };
    // No line gives 1 point for a single cell and 4 for a larger piece, one line gives 14, and n
    // lines give 30 * (n - 1) + 4. A corner-to-corner diagonal counts as two lines, so a row
    // together with one makes 3 lines and 64 points, and the full board makes 27 + 2 = 29.
    const std::vector<Case> cases = {
        {"a single cell, no line", {29, 31}, 30, 0, 0, 1, {}},
        {"a four-cell piece, no line", {}, 30, 4, 0, 4, {}},
        {"a row of nine", row4, 28, 0, 1, 14, row4},
        {"a short row completed by a bar", lineThrough(0, 0), 1, 1, 1, 14, lineThrough(0, 0)},
        {"a row and a crossing diagonal", unite(row4, crossing), 28, 0, 2, 34, unite(row4, crossing)},
        {"a long diagonal, found from both ends", longDiagonal, 30, 0, 2, 34, longDiagonal},
        {"the two long diagonals crossing", unite(longDiagonal, otherLong), 30, 0, 4, 94,
         unite(longDiagonal, otherLong)},
        {"a row and a long diagonal", unite(row4, longDiagonal), 30, 0, 3, 64, unite(row4, longDiagonal)},
        {"the whole board: 27 lines, two of them twice", allCells(), 30, 0, 29, 30 * 28 + 4, allCells()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dereferenced without a check, so each case has to name a start from which the whole
        // piece lies on the board.
        const auto covered = *hextest::footprint(static_cast<ShapeType>(c.type), c.drop);
        // The 3 in the second slot keeps the tray from running empty, so no new deal hides what
        // became of the used slot. The starting score of 100 shows that points are added to the
        // score and do not replace it.
        SixBoardModel model = modelWith(c.filled, covered, {c.type, 3, -1}, 100);
        const SixDrop drop = model.drop(0, c.drop);
        ASSERT_TRUE(drop.landed);
        EXPECT_EQ(drop.type, c.type);
        EXPECT_EQ(drop.covered, covered);
        EXPECT_EQ(drop.lines, c.lines);
        EXPECT_EQ(drop.points, c.points);
        EXPECT_EQ(model.getScore(), 100 + c.points);
        // Each cell of the cleared lines once, however many of them it lies on.
        EXPECT_EQ(sorted(drop.cleared), c.cleared);
        // The board is already cleared when drop returns; no later step is needed to finish the
        // clear.
        EXPECT_TRUE(model.fullLines().empty());
        for (int cell = 0; cell < kCells; ++cell) {
            const bool cleared = std::binary_search(c.cleared.begin(), c.cleared.end(), cell);
            // A cell should be taken if it was filled before or covered by the piece, unless one
            // of its lines was cleared.
            const bool filled = std::count(c.filled.begin(), c.filled.end(), cell) > 0 ||
                                std::count(covered.begin(), covered.end(), cell) > 0;
            EXPECT_EQ(model.getCell(cell) != -1, filled && !cleared) << cell;
        }
        EXPECT_EQ(model.getTray(), (SixBoardModel::Tray{-1, 3, -1}));
        EXPECT_FALSE(drop.dealt);
    }
}

// Here drop.cleared is compared unsorted, because the order of the cells is itself the subject.
TEST_F(SixBoardModelTest, ARowVanishesInTheOrderOfTheSearch)
{
    // Row 4 is cells 26 to 34. The piece lands on its last cell, yet the list still starts at 26,
    // so the order does not depend on where the drop was made.
    const std::vector<int> row4 = lineThrough(30, 0);
    SixBoardModel model = modelWith(row4, {34}, {0, -1, -1});
    EXPECT_EQ(model.drop(0, 34).cleared, row4);
    // A crossing: the row first, then the diagonal without the cell they share.
    const std::vector<int> diagonal = lineThrough(30, 2);
    // Cell 30 is the middle of the board, so this diagonal is the long one from 4 to 56. It counts
    // twice as a line, but its cells are listed once: 9 of the row and 8 more.
    model = modelWith(unite(row4, diagonal), {30}, {0, -1, -1});
    std::vector<int> expected = row4;
    std::copy_if(diagonal.begin(), diagonal.end(), std::back_inserter(expected), [](int cell) { return cell != 30; });
    EXPECT_EQ(model.drop(0, 30).cleared, expected);
}

// The long diagonal 0 ... 60 full but for its middle, singles in the tray: the middle clears the
// diagonal; a single dropped on its first cell before the clear has been seen to finish stays, once.
TEST_F(SixBoardModelTest, ACellOfAClearTakesANewPieceAtOnce)
{
    const std::vector<int> diagonal = lineThrough(0, 1);
    SixBoardModel model = modelWith(diagonal, {30}, {0, 0, 0});
    // The long diagonal counts as two lines: 30 * 1 + 4 = 34.
    EXPECT_EQ(model.drop(0, 30).points, 34);
    const SixDrop onto = model.drop(1, 0);
    ASSERT_TRUE(onto.landed);
    EXPECT_EQ(onto.points, 1);
    EXPECT_TRUE(onto.cleared.empty());
    // 0 is the type of the single piece; an empty cell would read -1.
    EXPECT_EQ(model.getCell(0), 0);
    EXPECT_EQ(model.getScore(), 35);
    // Filled again, the diagonal clears and scores again, as a new line.
    SixBoardModel::Cells cells = model.getCells();
    // Cell 0 still holds the single just dropped. It is overwritten along with the rest, so that
    // 30 is again the only gap of the diagonal.
    for (int cell : diagonal) {
        cells[static_cast<std::size_t>(cell)] = cell == 30 ? -1 : 5;
    }
    // The new model takes over the score of 35, so the second clear must bring it to 35 + 34 = 69.
    model = SixBoardModel(table, cells, {0, -1, -1}, model.getScore());
    EXPECT_EQ(model.drop(0, 30).points, 34);
    EXPECT_EQ(model.getScore(), 69);
}

// A drop that cannot land must leave cells, tray and score as they were, whichever of the
// conditions below it fails.
TEST_F(SixBoardModelTest, RefusedDropsChangeNothing)
{
    // Slot 0 holds the row bar, slot 1 the single cell, and slot 2 is empty. The one filled cell
    // is 30.
    const SixBoardModel start = modelWith({30}, {}, {1, 0, -1}, 7);
    struct Case {
        const char* name;
        int slot;
        int cell;
    };
    // The bar covers four cells in a row. From 2 it would need a cell beyond 4, the end of the top
    // row; from 27 it reaches 30 with its last cell. Slots run from 0 to 2 and cells from 0 to 60,
    // so 3 and 61 are the first values past the end.
    const Case cases[] = {
        {"the bar would leave the board at the right", 0, 2},
        {"the bar's first cell on an occupied cell", 0, 30},
        {"the bar crossing an occupied cell", 0, 27},
        {"the single cell on an occupied cell", 1, 30},
        {"an empty slot", 2, 10},
        {"a slot that does not exist", 3, 10},
        {"a cell that does not exist", 1, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own copy, so a change made by one refused drop cannot carry over
        // into the next case.
        SixBoardModel model = start;
        EXPECT_FALSE(model.drop(c.slot, c.cell).landed);
        EXPECT_EQ(model.getCells(), start.getCells());
        EXPECT_EQ(model.getTray(), start.getTray());
        EXPECT_EQ(model.getScore(), 7);
    }
}

// Only the middle slot is filled, so using it empties the tray and the drop itself has to deal.
TEST_F(SixBoardModelTest, TheLastPieceOfTheTrayBringsANewDeal)
{
    srand48(3);
    SixBoardModel model = modelWith({}, {}, {-1, 0, -1});
    const SixDrop drop = model.drop(1, 10);
    EXPECT_TRUE(drop.dealt);
    // Seeded alike, randomTray must give the very tray that drop dealt. This holds only as long as
    // building the model and dropping take no numbers from the generator before the deal.
    srand48(3);
    EXPECT_EQ(model.getTray(), SixBoardModel::randomTray());
    EXPECT_FALSE(drop.over);
}

// The verdict comes after the clear and looks at the pieces still in the tray, so a cleared row
// can keep the game going.
TEST_F(SixBoardModelTest, GameOverIsDecidedByTheDrop)
{
    // Everything but the sparse cells is filled: 42 cells taken and 19 single gaps, with at least
    // one gap in every line.
    std::vector<int> sparseFilled;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!hextest::isSparseCell(cell)) {
            sparseFilled.push_back(cell);
        }
    }
    const std::vector<int> row4 = lineThrough(30, 0);
    const int gap = 30;
    // In the first two cases the gap has to be one of the gaps already there. Emptying another
    // cell would join it to its neighbours and make room for more than a single.
    ASSERT_TRUE(hextest::isSparseCell(gap));
    struct Case {
        const char* name;
        std::vector<int> filled;
        SixBoardModel::Tray tray;
        bool over;
    };
    // On the sparse board only single cells fit; once row 4 is gone a row bar fits too, a
    // down-left bar never.
    const Case cases[] = {
        {"a single, and then only a bar that fits nowhere", sparseFilled, {0, 1, -1}, true},
        {"a single left over for the other gaps", sparseFilled, {0, 0, 1}, false},
        {"a clear that leaves only a bar that fits nowhere", unite(row4, sparseFilled), {0, 2, -1}, true},
        {"a clear that makes room for a row bar", unite(row4, sparseFilled), {0, 1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the cases with row 4 this leaves 30 as the only gap in the row, so the single clears
        // it. In the others the row still has gaps at 27 and 33, and nothing clears.
        SixBoardModel model = modelWith(c.filled, {gap}, c.tray);
        const SixDrop drop = model.drop(0, gap);
        ASSERT_TRUE(drop.landed);
        EXPECT_EQ(drop.over, c.over);
        // The answer given in the drop's result and the one asked of the model afterwards must
        // agree.
        EXPECT_EQ(model.isGameOver(), c.over);
    }
}

// Random boards against the independent picture of the board: where a piece fits, and the lines,
// points and board after each drop.
TEST_F(SixBoardModelTest, DropsAgreeWithTheIndependentBoard)
{
    // A fixed seed: mt19937 gives the same numbers on every platform, so a failing trial can be
    // run again.
    std::mt19937 random(5);
    int drops = 0;
    int clears = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SixBoardModel::Cells cells;
        // From 70 to 97 percent, so that lines are often nearly complete while many boards still
        // have room for the piece.
        const unsigned fill = 70 + random() % 28; // percent of the cells taken
        for (int& cell : cells) {
            cell = random() % 100 < fill ? 5 : -1;
        }
        const int type = static_cast<int>(random() % kShapeTypeCount);
        std::vector<int> starts;
        for (int start = 0; start < kCells; ++start) {
            const SixBoardModel before(table, cells, {type, -1, -1}, 0);
            const bool fits = hextest::fits(cells, static_cast<ShapeType>(type), start);
            // Checks every start, including those where the piece does not fit, so a wrong yes and
            // a wrong no both show.
            ASSERT_EQ(before.canThroughThree(type, start), fits) << trial << ": " << type << " at " << start;
            if (fits) {
                starts.push_back(start);
            }
        }
        // On a crowded board the piece may fit nowhere, and then there is no drop to compare.
        if (starts.empty()) {
            continue;
        }
        const int start = starts[random() % starts.size()];
        // The only piece in the tray is used up, so this drop also deals; the new tray is random
        // and not compared here.
        SixBoardModel model(table, cells, {type, -1, -1}, 0);
        const SixDrop drop = model.drop(0, start);
        ASSERT_TRUE(drop.landed);
        Board expected = cells;
        const auto covered = hextest::footprint(static_cast<ShapeType>(type), start);
        for (int cell : *covered) {
            expected[static_cast<std::size_t>(cell)] = type;
        }
        // Counted before the clear empties the lines. A random board may hold full lines before
        // the drop, and these are counted and cleared too, in the model as in the picture.
        const int lines = hextest::countFullLines(expected);
        hextest::clearFullLines(expected);
        ++drops;
        clears += lines > 0;
        EXPECT_EQ(drop.lines, lines) << trial;
        EXPECT_EQ(drop.points, hextest::scoreFor(lines, static_cast<int>(drop.covered.size()))) << trial;
        EXPECT_EQ(model.getCells(), expected) << trial;
        // A set drops repeats, so equal sizes mean that no cell is reported twice, even where
        // lines cross.
        const std::set<int> unique(drop.cleared.begin(), drop.cleared.end());
        EXPECT_EQ(unique.size(), drop.cleared.size()) << trial;
    }
    // Enough of the drops completed lines to matter.
    EXPECT_GT(clears, drops / 10) << clears << " clears in " << drops << " drops";
}

// Follows one game through save, load and reset, the three steps in the life of a stored game.
TEST_F(SixBoardModelTest, StoredWholeAndReadBack)
{
    SixBoardModel model = modelWith({30, 31, 40}, {}, {4, -1, 0}, 55);
    // Below the game's 55, so the save has to raise it.
    SixUserData::setBestScore(50);
    SixStoredGame::save(model);
    EXPECT_EQ(SixUserData::getSocre(), 55);
    EXPECT_EQ(SixUserData::getLastSocre(), 55);
    EXPECT_EQ(SixUserData::getBestScore(), 55);
    // An empty slot is stored as -1 and not left out, so the piece in the third slot comes back in
    // its own place.
    EXPECT_EQ(SixUserData::getBottomTetris(1), -1);
    const std::optional<SixBoardModel> back = SixStoredGame::load(table, false);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->getCells(), model.getCells());
    EXPECT_EQ(back->getTray(), model.getTray());
    EXPECT_EQ(back->getScore(), 55);
    // The ended game: the board, the tray and the last score go, the final score stays for the result.
    SixStoredGame::reset();
    EXPECT_EQ(storedBoard(), hextest::emptyBoard());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(SixUserData::getBottomTetris(slot), -1);
    }
    EXPECT_EQ(SixUserData::getLastSocre(), 0);
    EXPECT_EQ(SixUserData::getSocre(), 55);
    // After the reset no tray piece is left, so there is nothing to resume, although a score of 55
    // is still stored.
    EXPECT_FALSE(SixStoredGame::load(table, false).has_value());
}

// A stored game is live when at least one piece of its tray fits on its board. Neither filled
// cells nor a score make it live by themselves.
TEST_F(SixBoardModelTest, WhenAStoredGameIsLive)
{
    // A board with only single gaps, on which type 0 fits and the bars 1 and 2 do not.
    std::map<int, int> sparse;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!hextest::isSparseCell(cell)) {
            sparse[cell] = 5;
        }
    }
    struct Case {
        const char* name;
        std::map<int, int> cells;
        std::array<int, 3> tray;
        int lastScore;
        bool live;
    };
    // The cases come in contrasting pairs: the same sparse board is dead with tray 1, 2 and live
    // once a 0 joins it. Values that are no piece type count as empty, so a tray of 77, 25 and -7
    // is no tray at all.
    const Case cases[] = {
        {"a fresh installation", {}, {-1, -1, -1}, 0, false},
        {"a new deal, nothing dropped yet: its pieces are kept", {}, {3, 4, 5}, 0, true},
        {"a clear emptied the board: the score and the tray go on", {}, {3, -1, 5}, 20, true},
        {"a board and a piece that fits", {{30, 7}}, {-1, 4, -1}, 0, true},
        {"a board and no tray", {{30, 7}}, {-1, -1, -1}, 20, false},
        {"a board on which no tray piece fits", sparse, {1, 2, -1}, 80, false},
        {"one of the tray fits", sparse, {1, 0, 2}, 80, true},
        {"an ended game (board, tray and last score cleared)", {}, {-1, -1, -1}, 0, false},
        {"only values that are not pieces", {{30, 99}}, {77, 25, -7}, 10, false},
        {"a stored last score below zero: the deal goes on from 0", {}, {3, 4, 5}, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeGame(c.cells, c.tray, c.lastScore);
        EXPECT_EQ(SixStoredGame::load(table, false).has_value(), c.live);
    }
}

// Bad values are replaced one by one and the rest of the game is kept: cell 31 and the single in
// the second slot survive, and that single makes the game live.
TEST_F(SixBoardModelTest, BadStoredValuesReadAsEmptyWithALine)
{
    storeGame({{30, 99}, {31, 7}}, {77, 0, -1}, -3);
    // Negative, but not the -1 that stands for an empty cell, so it must be reported too.
    SixUserData::setDataByIndex(32, -2);
    // Starts after the store is written, so only what the load logs is caught.
    tw::ScopedLogCapture log;
    const std::optional<SixBoardModel> model = SixStoredGame::load(table, true);
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->getCell(30), -1);
    EXPECT_EQ(model->getCell(31), 7);
    EXPECT_EQ(model->getCell(32), -1);
    EXPECT_EQ(model->getTray(), (SixBoardModel::Tray{-1, 0, -1}));
    EXPECT_EQ(model->getScore(), 0);
    // The whole list is compared, so the order counts: cells, then tray, then score. The empty
    // slot holding -1 must not produce a line.
    EXPECT_EQ(log.take(), (std::vector<std::string>{
                              "SixStoredGame: stored cell 30 holds 99, not a piece type; reading it as empty",
                              "SixStoredGame: stored cell 32 holds -2, not a piece type; reading it as empty",
                              "SixStoredGame: stored tray slot 0 holds 77, not a piece type; reading it as empty",
                              "SixStoredGame: stored last score -3 is out of range (0 ... 1000000000); reading it as 0",
                          }));
}

// Each case loads a game, scores one point and saves it, so the saved best shows which value the
// load went on from.
TEST_F(SixBoardModelTest, ScoresOutOfRangeReadAsZeroAndTheNextSaveMendsThem)
{
    struct Case {
        const char* name;
        int lastScore;
        int bestScore;
        int score;
        int savedBest; // after a drop of a single
        std::vector<std::string> lines;
    };
    // kMax itself still counts as in range. One more point on 2147483647 would overflow an int;
    // read as 0, both scores become 1. With -7 as the best, the last score of 9 is kept and both
    // end at 10.
    const Case cases[] = {
        {"the highest scores kept", StoredNumber::kMax, StoredNumber::kMax, StoredNumber::kMax, StoredNumber::kMax + 1, {}},
        {"both at the int limit", 2147483647, 2147483647, 0, 1,
         {"SixStoredGame: stored last score 2147483647 is out of range (0 ... 1000000000); reading it as 0",
          "SixStoredGame: stored best score 2147483647 is out of range (0 ... 1000000000); reading it as 0"}},
        {"a best score below zero", 9, -7, 9, 10,
         {"SixStoredGame: stored best score -7 is out of range (0 ... 1000000000); reading it as 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeGame({{30, 0}}, {0, 0, 0}, c.lastScore);
        SixUserData::setBestScore(c.bestScore);
        tw::ScopedLogCapture log;
        std::optional<SixBoardModel> model = SixStoredGame::load(table, true);
        // Taken before the drop and the save, so these lines are the load's alone; it checks the
        // best score as well as the last one.
        EXPECT_EQ(log.take(), c.lines);
        ASSERT_TRUE(model.has_value());
        EXPECT_EQ(model->getScore(), c.score);
        // A single off every line scores 1 on top of a score in range; the save keeps both in range.
        ASSERT_TRUE(model->drop(0, 0).landed);
        EXPECT_EQ(model->getScore(), c.score + 1);
        SixStoredGame::save(*model);
        EXPECT_EQ(SixUserData::getLastSocre(), c.score + 1);
        EXPECT_EQ(SixUserData::getBestScore(), c.savedBest);
    }
}

} // namespace
