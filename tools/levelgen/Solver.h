#pragma once

#include "tools/levelgen/CellSet.h"
#include "tools/levelgen/Grid.h"
#include "tools/levelgen/HouseSet.h"
#include "tools/levelgen/Rng.h"

#include <array>
#include <cstdint>
#include <vector>

namespace levelgen {

// Exhaustive solver over any house set. The state is one cell set per digit (where it may still
// go); naked singles, hidden singles and locked candidates are propagated to their fixed point,
// then the search branches on a cell with the fewest candidates. The fixed point does not depend on
// the order of the deductions, so the random grids follow the seed exactly as they always have.
// Counts on the sets with more houses than rows, columns and boxes also take a digit with two
// places left in a house from every cell that sees both.
class Solver {
public:
    explicit Solver(const HouseSet& houses);

    // Number of solutions of `puzzle`, counting stops at `limit`; the first one found is written to
    // `solution` when given. A puzzle whose givens already clash has none.
    int countSolutions(const Grid& puzzle, int limit = 2, Grid* solution = nullptr) const;

    // A complete grid of the house set, drawn from `rng`.
    Grid randomSolution(Rng& rng) const;

private:
    struct State;
    struct Search;

    bool start(State& state, const Grid& puzzle) const;
    void place(State& state, int cell, int digit) const;
    std::uint32_t changedHouses(CellSet& seen, const CellSet& now, std::uint32_t pending) const;
    bool propagate(State& state, bool seeBoth) const;
    bool nakedSingles(State& state, bool& progress) const;
    bool hiddenSingles(State& state, bool& progress) const;
    void lockedCandidates(State& state, bool seeBoth, bool& progress) const;
    int chooseCell(const State& state, int offset) const;
    void search(State& state, Search& ctx) const;

    int size_;
    int cellCount_;
    std::uint32_t allHouses_;
    CellSet allCells_;
    std::vector<CellSet> houseSets_;
    // More houses than rows, columns and boxes (the x and percent sets).
    bool extraHouses_ = false;
    std::vector<CellSet> peerSets_;
    // For each cell, the bit set of the houses that hold it (every rule set has at most 32).
    std::vector<std::uint32_t> cellHouses_;
    // The cells grouped by how many houses hold them, most first.
    std::vector<CellSet> byHouseCount_;
    // For each cell, the cells from it on in reading order.
    std::vector<CellSet> fromCell_;
    // For each eight cells in reading order and each subset of them (a byte), the houses that
    // hold one of the subset.
    int byteCount_ = 0;
    std::vector<std::uint32_t> housesOfByte_;
};

} // namespace levelgen
