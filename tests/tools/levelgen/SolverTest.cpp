/*
 * Checks the solver's two jobs: counting the solutions of a puzzle up to a limit, and drawing
 * random complete grids from a seeded generator. Both work under the house set the solver is built
 * on, so the same puzzle is also counted with and without its variant houses. Counts are compared
 * with known puzzles and with the total for an empty 4 x 4 board; random grids are checked by the
 * house set itself.
 */
#include "tools/levelgen/Solver.h"

#include "tests/tools/levelgen/Fixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace levelgen;

TEST(Solver, CountsSolutionsUpToTwoAndReturnsTheOnlyOne) {
    struct Case {
        const char* name;
        SetKind kind;
        const char* puzzle;
        int count;
        // Null when the count is not 1; the returned grid is then not looked at.
        const char* solution;
    };
    // With a limit of 2, a count of 2 means two or more, as on the empty board. Givens that
    // contradict each other are a normal input that yields 0. The variant puzzles counted under
    // the standard rules give 2, which shows that the extra houses are needed to settle them.
    const Case cases[] = {
        {"unique", SetKind::Standard, kKnownPuzzles[0].puzzle, 1, kKnownPuzzles[0].solution},
        {"needs search", SetKind::Standard, kNeedsGuessing, 1, kNeedsGuessingSolution},
        {"two solutions", SetKind::Standard, kTwoSolutions, 2, nullptr},
        {"empty board", SetKind::Standard, ".................................................................................", 2,
         nullptr},
        // Two 9s in the top row.
        {"clashing givens", SetKind::Standard,
         "9...4...91.....6.....3.9..4............26.8...65..3.4..8..7.9..3.76......5.1.....", 0, nullptr},
        // A given that agrees with its houses but not with the only solution (which has 2 there).
        {"no solution", SetKind::Standard,
         "93..4...71.....6.....3.9..4............26.8...65..3.4..8..7.9..3.76......5.1.....", 0, nullptr},
        {"x houses", SetKind::X, kXPuzzle, 1, kXSolution},
        {"x puzzle without its diagonals", SetKind::Standard, kXPuzzle, 2, nullptr},
        {"percent houses", SetKind::Percent, kPercentPuzzle, 1, kPercentSolution},
        {"percent puzzle without its houses", SetKind::Standard, kPercentPuzzle, 2, nullptr},
        // Counts on these sets take more deductions than the random grids: they must still find
        // every solution and none that breaks a house.
        {"x puzzle less its first given", SetKind::X,
         ".6..8.3..2..43......51..4....7.......8.......1...4......1.....8....526.....6.....", 2, nullptr},
        // A 2 where the answer has 7, in no diagonal: the standard rules alone allow two solutions.
        {"x puzzle with a wrong given", SetKind::X,
         "46.28.3..2..43......51..4....7.......8.......1...4......1.....8....526.....6.....", 0, nullptr},
        {"percent puzzle less its first given", SetKind::Percent,
         "..............85..1...3...........6.....2........93..52..9...7.8......4.3........", 2, nullptr},
        // A 3 where the answer has 2, in no window and off the diagonal.
        {"percent puzzle with a wrong given", SetKind::Percent,
         "53............85..1...3...........6.....2........93..52..9...7.8......4.3........", 0, nullptr},
        {"6 x 6", SetKind::Standard, ".6...2..13..5.......4......463...1..", 1, "463512251346512634634251125463346125"},
        {"4 x 4", SetKind::Standard, ".1...2.....2...4", 1, "4123324114322314"},
        {"4 x 4 two solutions", SetKind::Standard, ".1...2.........4", 2, nullptr},
    };
    for (const Case& c : cases) {
        const Grid puzzle = gridOf(c.puzzle);
        // The board size comes from the length of the puzzle line: 81, 36 or 16 cells give 9, 6 or
        // 4.
        const auto houses = HouseSet::make(puzzle.size, c.kind);
        Grid solution;
        EXPECT_EQ(Solver(*houses).countSolutions(puzzle, 2, &solution), c.count) << c.name;
        if (c.solution) {
            EXPECT_EQ(solution.toLine(), c.solution) << c.name;
        }
    }
}

TEST(Solver, StopsCountingAtTheLimit) {
    const auto houses = HouseSet::make(4, SetKind::Standard);
    const Grid empty = gridOf("................");
    // Each limit is within the 288 grids that exist, so the count must equal the limit, including
    // when the last grid is the one that reaches it.
    for (int limit : {1, 2, 10, 288}) {
        EXPECT_EQ(Solver(*houses).countSolutions(empty, limit), limit);
    }
    // A 4 x 4 board has 288 complete grids.
    EXPECT_EQ(Solver(*houses).countSolutions(empty, 1000), 288);
}

TEST(Solver, RandomGridsAreValidAndFollowTheSeed) {
    struct Case {
        int size;
        SetKind kind;
    };
    const Case cases[] = {{4, SetKind::Standard}, {6, SetKind::Standard}, {9, SetKind::Standard},
                          {9, SetKind::X},        {9, SetKind::Percent}};
    for (const Case& c : cases) {
        const auto houses = HouseSet::make(c.size, c.kind);
        const Solver solver(*houses);
        // One generator serves all twenty draws and moves on with each, which is why the grids can
        // differ.
        Rng rng(5);
        std::set<std::string> grids;
        for (int i = 0; i < 20; ++i) {
            const Grid grid = solver.randomSolution(rng);
            EXPECT_TRUE(houses->isSolution(grid)) << grid.toLine();
            grids.insert(grid.toLine());
        }
        // Some repeats are allowed, since the draws are random and a 4 x 4 board has just 288
        // grids; at least 11 of the 20 must differ.
        EXPECT_GT(grids.size(), 10u) << c.size << " " << setKindName(c.kind);
        // Two generators with equal seeds are needed here, as a second draw from the same one
        // would start from a different state.
        Rng first(77);
        Rng second(77);
        EXPECT_EQ(solver.randomSolution(first), solver.randomSolution(second));
    }
}
