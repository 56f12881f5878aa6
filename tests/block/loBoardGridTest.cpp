// The board's rules on plain occupancy: the fit test at the edges and on occupied cells, the full
// rows and columns a drop completes, and the line bonus of one direction.

#include <gtest/gtest.h>

#include "block/loBoardGrid.h"
#include "block/loTetris.h"
#include "tests/block/BlockFixture.h"

namespace {

using blocktest::Board;

// Boards are written top row first, so string 7 - j holds row j, while the occupancy is indexed by
// column, then row. Only '.' counts as empty; which piece a digit or letter stands for is lost
// here.
loBoardGrid::Occupancy occupancyOf(const Board& rows)
{
    loBoardGrid::Occupancy occupied{};
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            // A '1' at character 3 of string 4 lands at occupied[3][3], since 7 - 3 = 4.
            occupied[i][j] = rows[static_cast<std::size_t>(7 - j)][static_cast<std::size_t>(i)] != '.';
        }
    }
    return occupied;
}

// The span is a view that owns nothing. Its offsets are relative to the drop point (i, j), which
// need not be a cell of the piece itself.
std::span<const tw::Vec2> cellsOf(int type) { return loTetris::offsetsOf(static_cast<TetrisType>(type)); }

TEST(loBoardGrid, FitTestAtTheEdgesOfAnEmptyBoard)
{
    struct Case {
        int type;
        int i, j;
        bool fits;
    };
    // Several cases pair the last position that fits with the next one that does not. Type 6 fits
    // at j = 1 and j = 5 but not at 0 or 6: it reaches one cell down and two up, so from 6 it
    // would need row 8.
    const Case cases[] = {
        {3, 0, 0, true},   {3, 7, 7, true},   {3, -1, 0, false}, {3, 0, 8, false}, {3, 8, 3, false},
        // The large corner reaches one cell each way from its empty reference point.
        {1, 1, 1, true},   {1, 6, 6, true},   {1, 0, 3, false},  {1, 7, 3, false}, {1, 3, 0, false},
        {1, 3, 7, false},
        {4, 1, 1, true},   {4, 6, 6, true},   {4, 0, 4, false},  {4, 4, 7, false},
        {6, 0, 1, true},   {6, 0, 5, true},   {6, 0, 0, false},  {6, 0, 6, false},
        {7, 2, 0, true},   {7, 5, 7, true},   {7, 1, 0, false},  {7, 6, 0, false},
        {2, 6, 6, true},   {2, 7, 6, false},  {2, 6, 7, false},
        {9, 1, 6, true},   {9, 0, 6, false},  {9, 1, 7, false},
        {10, 3, 6, true},  {10, 3, 7, false},
        {11, 6, 6, true},  {11, 7, 6, false}, {11, 6, 7, false},
        {5, 6, 6, true},   {5, 7, 0, false},
        {8, 1, 0, true},   {8, 0, 0, false},  {8, 7, 7, false},
    };
    const loBoardGrid::Occupancy empty{};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at (" << c.i << ", " << c.j << ")");
        EXPECT_EQ(loBoardGrid::fits(empty, cellsOf(c.type), c.i, c.j), c.fits);
    }
}

TEST(loBoardGrid, AnyOccupiedTargetCellRefusesThePiece)
{
    const Board board{
        "........",
        "........",
        "........",
        "........",
        "...1....",
        "........",
        "........",
        "........",
    };
    const loBoardGrid::Occupancy occupied = occupancyOf(board);
    struct Case {
        int type;
        int i, j;
        bool fits;
    };
    // The only filled cell is (3, 3). Type 4 covers the 3 x 3 block around its point, so at (4, 4)
    // it takes columns and rows 3 to 5 and hits that cell, while at (5, 5) it starts at 4 and
    // fits.
    const Case cases[] = {
        {3, 3, 3, false}, {3, 4, 3, true},
        // The large corner's empty middle may sit over an occupied cell.
        {1, 3, 3, true},  {1, 2, 3, false}, {1, 3, 2, false},
        {4, 4, 4, false}, {4, 5, 5, true},  {7, 5, 3, false}, {7, 5, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at (" << c.i << ", " << c.j << ")");
        EXPECT_EQ(loBoardGrid::fits(occupied, cellsOf(c.type), c.i, c.j), c.fits);
    }
}

TEST(loBoardGrid, FullLinesAndTheirBonus)
{
    struct Case {
        const char* name;
        Board after; // the board with the piece placed
        int type;
        int i, j;
        std::vector<loCell> rows, columns;
        int bonus; // rows and columns together
    };
    const Case cases[] = {
        {"three rows by the 3 x 3 piece",
         {"........", "........", "........", "........", "44444444", "44444444", "44444444", "........"},
         4, 4, 2, {{4, 2}, {4, 3}, {4, 1}}, {}, 60},
        {"five columns by the bar of five",
         {".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777.."},
         7, 3, 0, {}, {{3, 0}, {2, 0}, {1, 0}, {4, 0}, {5, 0}}, 120},
        {"a row and a column",
         {"3.......", "3.......", "3.......", "3.......", "33333333", "3.......", "3.......", "3......."},
         3, 0, 3, {{0, 3}}, {{0, 3}}, 20},
        {"row 7 and column 7 together",
         {"33333333", ".......3", ".......3", ".......3", ".......3", ".......3", ".......3", ".......3"},
         3, 7, 7, {{7, 7}}, {{7, 7}}, 20},
        {"a full row the piece does not touch is not found",
         {"33333333", "........", "........", "........", "........", "........", "........", "3......."},
         3, 0, 0, {}, {}, 0},
        {"two rows by the vertical pair",
         {"........", "........", "........", "........", "........", "........", "AAAAAAAA", "AAAAAAAA"},
         10, 2, 0, {{2, 0}, {2, 1}}, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The piece's cells have to be in the occupancy already, so the boards are written as they
        // look after the drop and before the clearing.
        const loFullLines lines = loBoardGrid::fullLines(occupancyOf(c.after), cellsOf(c.type), c.i, c.j);
        // The lists are compared in order. The 3 x 3 piece at (4, 2) has to report rows 2, 3, 1,
        // so a change in the order of the search fails here even when the same lines are found.
        EXPECT_EQ(lines.rows, c.rows);
        EXPECT_EQ(lines.columns, c.columns);
        EXPECT_EQ(lines.any(), !c.rows.empty() || !c.columns.empty());
        // Each direction is priced by itself: a row and a column give 10 + 10 = 20, where
        // lineBonus(2) would give 30.
        EXPECT_EQ(loBoardGrid::lineBonus(static_cast<int>(lines.rows.size())) +
                      loBoardGrid::lineBonus(static_cast<int>(lines.columns.size())),
                  c.bonus);
    }
}

TEST(loBoardGrid, LineBonusTable)
{
    // The first line adds 10, the second 20 and each later one 30, so three lines give 10 + 20 +
    // 30 = 60.
    const int bonus[] = {0, 10, 30, 60, 90, 120};
    for (int lines = 0; lines <= 5; ++lines) {
        EXPECT_EQ(loBoardGrid::lineBonus(lines), bonus[lines]) << lines << " lines";
    }
}

TEST(loBoardGrid, APieceFitsAnywhereUntilTheBoardLeavesNoRoom)
{
    // Every other cell filled: singles still fit, nothing of two cells does.
    const Board checkered{"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                          "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1"};
    const loBoardGrid::Occupancy occupied = occupancyOf(checkered);
    // Type 0 is the empty slot, so the loop starts at 1. On this board (i, j) is filled when i + j
    // is odd, so of two cells side by side one is taken.
    for (int type = 1; type <= kTetrisTypeCount; ++type) {
        EXPECT_EQ(loBoardGrid::fitsAnywhere(occupied, cellsOf(type)), type == TETRIS_SINGLE) << "type " << type;
        EXPECT_TRUE(loBoardGrid::fitsAnywhere(loBoardGrid::Occupancy{}, cellsOf(type))) << "type " << type;
    }
}

} // namespace
