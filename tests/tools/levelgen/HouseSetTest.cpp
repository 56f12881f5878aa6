/*
 * Checks which groups of cells must hold distinct digits on each supported sudoku board. A set is
 * made from a board size and a kind, and the tests compare its rows, columns, boxes, diagonals and
 * windows with cells worked out here by hand. Positions in level files count rows from the bottom
 * while the set counts cells from the top left, so the helpers convert between the two. The last
 * test shows that a grid is judged by the houses of the set it is given to.
 */
#include "tools/levelgen/HouseSet.h"

#include "tests/tools/levelgen/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace levelgen;

namespace {

// Level files count rows from the bottom; the house set numbers cells from the top.
int cellAt(int col, int fileRow) { return (8 - fileRow) * 9 + col; }

// Takes only the first `size` entries, the ones in use on a board of that size. Being a set, the
// result comes out smaller than `size` if a house lists a cell twice.
std::set<int> cellsOf(const House& house, int size) { return {house.cells.begin(), house.cells.begin() + size}; }

// Keeps the order of houses(), which matters to callers that compare the whole vector.
std::vector<std::set<int>> housesOfKind(const HouseSet& hs, HouseKind kind) {
    std::vector<std::set<int>> found;
    for (const House& house : hs.houses()) {
        if (house.kind == kind) {
            found.push_back(cellsOf(house, hs.size()));
        }
    }
    return found;
}

// Both ends are included: columns 1 to 3 and file rows 5 to 7 give nine cells, from 10 (column 1,
// row 7) to 30 (column 3, row 5).
std::set<int> fileRect(int col0, int col1, int row0, int row1) {
    std::set<int> cells;
    for (int x = col0; x <= col1; ++x) {
        for (int y = row0; y <= row1; ++y) {
            cells.insert(cellAt(x, y));
        }
    }
    return cells;
}

} // namespace

TEST(HouseSet, ExistsForThePackBoardsOnly) {
    struct Case {
        int size;
        SetKind kind;
        bool exists;
    };
    // The two variants exist at size 9 only, and sizes 5 and 16 have no set at all.
    const Case cases[] = {
        {4, SetKind::Standard, true}, {6, SetKind::Standard, true}, {9, SetKind::Standard, true},
        {9, SetKind::X, true},        {9, SetKind::Percent, true},  {6, SetKind::X, false},
        {4, SetKind::Percent, false}, {5, SetKind::Standard, false}, {16, SetKind::Standard, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HouseSet::make(c.size, c.kind).has_value(), c.exists) << c.size << " " << setKindName(c.kind);
    }
}

TEST(HouseSet, EveryHouseHoldsNDistinctCellsAndEveryCellSitsInRowColumnAndBox) {
    struct Case {
        int size;
        SetKind kind;
        std::size_t houses;
    };
    // Rows, columns and boxes make 3 x N houses, so 27 on a 9 x 9 board. X adds two diagonals for
    // 29; Percent adds one diagonal and two windows for 30.
    const Case cases[] = {
        {4, SetKind::Standard, 12}, {6, SetKind::Standard, 18}, {9, SetKind::Standard, 27},
        {9, SetKind::X, 29},        {9, SetKind::Percent, 30},
    };
    for (const Case& c : cases) {
        const auto hs = HouseSet::make(c.size, c.kind);
        ASSERT_TRUE(hs);
        EXPECT_EQ(hs->houses().size(), c.houses);
        std::vector<int> membership(static_cast<std::size_t>(hs->cellCount()));
        for (const House& house : hs->houses()) {
            const auto cells = cellsOf(house, c.size);
            EXPECT_EQ(cells.size(), static_cast<std::size_t>(c.size));
            EXPECT_EQ(house.set.count(), c.size);
            // Diagonals and windows cover only some of the cells, so counting them would lift
            // those above 3. The centre of an X board would reach 5.
            if (house.kind == HouseKind::Row || house.kind == HouseKind::Column || house.kind == HouseKind::Box) {
                for (int cell : cells) {
                    ++membership[static_cast<std::size_t>(cell)];
                }
            }
        }
        EXPECT_TRUE(std::all_of(membership.begin(), membership.end(), [](int n) { return n == 3; }));
    }
}

TEST(HouseSet, BoxesAreNumberedInReadingOrderAsDrawn) {
    struct Case {
        int size;
        int row; // drawn, from the top
        int col;
        int box;
    };
    // On the 6 x 6 board, row 3 and column 5 lie in the second band of boxes and its second box: 3
    // / 2 * 2 + 5 / 3 = 3.
    const Case cases[] = {
        {4, 0, 0, 0}, {4, 1, 2, 1}, {4, 2, 1, 2}, {4, 3, 3, 3},
        // 6 x 6: boxes of two rows by three columns.
        {6, 0, 2, 0}, {6, 1, 3, 1}, {6, 2, 0, 2}, {6, 3, 5, 3}, {6, 4, 2, 4}, {6, 5, 5, 5},
        {9, 0, 0, 0}, {9, 2, 8, 2}, {9, 4, 4, 4}, {9, 8, 0, 6}, {9, 8, 8, 8},
    };
    for (const Case& c : cases) {
        const auto hs = HouseSet::make(c.size, SetKind::Standard);
        EXPECT_EQ(hs->boxOf(c.row * c.size + c.col), c.box) << c.size << ": " << c.row << "," << c.col;
    }
    const auto six = HouseSet::make(6, SetKind::Standard);
    EXPECT_EQ(six->boxRows(), 2);
    EXPECT_EQ(six->boxCols(), 3);
}

TEST(HouseSet, VariantHousesSitWhereTheBoardDrawsThem) {
    // As cell numbers, the rising diagonal is 72, 64, 56 down to 8, and the falling one is 0, 10,
    // 20 up to 80.
    std::set<int> rising;
    std::set<int> falling;
    for (int i = 0; i < 9; ++i) {
        rising.insert(cellAt(i, i));      // bottom-left to top-right
        falling.insert(cellAt(i, 8 - i)); // top-left to bottom-right
    }
    const auto x = HouseSet::make(9, SetKind::X);
    const auto xDiagonals = housesOfKind(*x, HouseKind::Diagonal);
    EXPECT_EQ(xDiagonals.size(), 2u);
    EXPECT_NE(std::find(xDiagonals.begin(), xDiagonals.end(), rising), xDiagonals.end());
    EXPECT_NE(std::find(xDiagonals.begin(), xDiagonals.end(), falling), xDiagonals.end());
    EXPECT_TRUE(housesOfKind(*x, HouseKind::Window).empty());

    const auto percent = HouseSet::make(9, SetKind::Percent);
    // Comparing with a list of one also proves that the falling diagonal is absent here.
    EXPECT_EQ(housesOfKind(*percent, HouseKind::Diagonal), std::vector<std::set<int>>{rising});
    // Drawn rows 2-4 from the top are file rows 7-5; drawn rows 6-8 are file rows 3-1.
    const std::vector<std::set<int>> windows{fileRect(1, 3, 5, 7), fileRect(5, 7, 1, 3)};
    EXPECT_EQ(housesOfKind(*percent, HouseKind::Window), windows);
}

TEST(HouseSet, ASolutionMustSatisfyTheSetsOwnHouses) {
    // A standard grid whose diagonals repeat digits.
    const Grid grid = gridOf("278436915934751628156892347593174862842569731617283594465318279381927456729645183");
    // The rising diagonal of this grid reads 7 8 5 2 6 4 3 2 5, with 2 and 5 twice, which is
    // enough to fail both X and Percent.
    EXPECT_TRUE(HouseSet::make(9, SetKind::Standard)->isSolution(grid));
    EXPECT_FALSE(HouseSet::make(9, SetKind::X)->isSolution(grid));
    EXPECT_FALSE(HouseSet::make(9, SetKind::Percent)->isSolution(grid));
    EXPECT_TRUE(HouseSet::make(9, SetKind::X)->isSolution(gridOf(kXSolution)));
    EXPECT_TRUE(HouseSet::make(9, SetKind::Percent)->isSolution(gridOf(kPercentSolution)));

    Grid unfinished = gridOf(kXSolution);
    // One empty cell, the centre, is enough: a grid with a 0 in it is no solution even if no digit
    // repeats.
    unfinished.cells[40] = 0;
    EXPECT_FALSE(HouseSet::make(9, SetKind::X)->isSolution(unfinished));
}
