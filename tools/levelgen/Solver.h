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
class Solver {
public:
    explicit Solver(const HouseSet& houses);

    // Number of solutions of `puzzle`, counting stops at `limit`; the first one found is written to
    // `solution` when given. A puzzle whose givens already clash has none.
    int countSolutions(const Grid& puzzle, int limit = 2, Grid* solution = nullptr) const;

    // A complete grid of the house set, drawn from `rng`.
    Grid randomSolution(Rng& rng) const;

private:
    struct Changes {
        std::uint32_t digits;
        std::uint32_t houses;
        std::uint32_t housesOf(int digit, std::uint32_t all) const;
    };
    struct State;
    struct Search;

    bool start(State& state, const Grid& puzzle) const;
    void place(State& state, int cell, int digit) const;
    bool propagate(State& state) const;
    bool nakedSingles(State& state, bool& progress) const;
    bool hiddenSingles(State& state, bool& progress) const;
    void lockedCandidates(State& state, bool& progress) const;
    int chooseCell(const State& state, int offset) const;
    void search(State& state, Search& ctx) const;

    int size_;
    int cellCount_;
    std::uint32_t allHouses_;
    CellSet allCells_;
    std::vector<CellSet> houseSets_;
    std::vector<CellSet> peerSets_;
    // For each cell, the bit set of the houses that hold it (every rule set has at most 32).
    std::vector<std::uint32_t> cellHouses_;
    // The cells grouped by how many houses hold them, most first.
    std::vector<CellSet> byHouseCount_;
    // For each cell, the cells from it on in reading order.
    std::vector<CellSet> fromCell_;
};

} // namespace levelgen
