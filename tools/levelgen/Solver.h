#pragma once

#include "tools/levelgen/Grid.h"
#include "tools/levelgen/HouseSet.h"
#include "tools/levelgen/Rng.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace levelgen {

// Exhaustive solver over any house set: candidate bit sets; naked singles, hidden singles and
// locked candidates propagated to a fixed point; then branching on a cell with the fewest
// candidates.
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

    // Two houses that share cells, split into the shared cells and the rest of each; `houses` is
    // the bit set of the two.
    struct Overlap {
        std::uint32_t houses;
        std::vector<std::uint8_t> shared;
        std::vector<std::uint8_t> onlyA;
        std::vector<std::uint8_t> onlyB;
    };

    bool start(State& state, const Grid& puzzle) const;
    bool strike(State& state, int cell, Mask digits, std::uint32_t& changed) const;
    bool propagate(State& state) const;
    bool hiddenSingles(State& state, bool& progress) const;
    bool lockedCandidates(State& state, bool& progress) const;
    bool strikeAll(State& state, std::span<const std::uint8_t> cells, Mask digits) const;
    int chooseCell(const State& state, Rng* rng) const;
    void search(State& state, Search& ctx) const;

    const HouseSet& houses_;
    int size_;
    int cellCount_;
    Mask all_;
    std::uint32_t allHouses_;
    // The cells of house h at houseCells_[h * size_ ...].
    std::vector<std::uint8_t> houseCells_;
    // For each cell, the bit set of the houses that hold it (every rule set has at most 32).
    std::vector<std::uint32_t> cellHouses_;
    std::vector<Overlap> overlaps_;
    // The best score chooseCell can find: two candidates in a cell of the most houses.
    int bestPossible_ = 0;
};

} // namespace levelgen
