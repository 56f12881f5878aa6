#include "tools/levelgen/Solver.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace levelgen {

namespace {

// Whether a set of at least two cells holds no others than its first and its last.
bool twoPlaces(CellSet places, int first, int last) {
    places.remove(first);
    places.remove(last);
    return places.empty();
}

} // namespace

struct Solver::State {
    // For each digit (0-based), the cells where it may stand, the cells it is placed on included.
    std::array<CellSet, kMaxSize> digits;
    CellSet open;
    // For each digit, the houses it is not yet placed in.
    std::array<std::uint32_t, kMaxSize> pending;
    // Each digit's cells as the last hidden-single scan and the last locked-candidates pass saw
    // them: only a house that has lost a cell of the digit since can have anything new to find.
    std::array<CellSet, kMaxSize> scanned;
    std::array<CellSet, kMaxSize> locked;
};

struct Solver::Search {
    int limit;
    int count = 0;
    Grid* solution;
    Rng* rng;
};

Solver::Solver(const HouseSet& houses)
    : size_(houses.size()), cellCount_(houses.cellCount()), allHouses_(static_cast<std::uint32_t>(
                                                                (std::uint64_t{1} << houses.houses().size()) - 1)) {
    for (int cell = 0; cell < cellCount_; ++cell) {
        allCells_.add(cell);
        peerSets_.push_back(houses.peerSet(cell));
        cellHouses_.push_back(0);
        for (std::uint8_t h : houses.housesOf(cell)) {
            cellHouses_.back() |= std::uint32_t{1} << h;
        }
    }
    for (int houseCount = 32; houseCount > 0; --houseCount) {
        CellSet group;
        for (int cell = 0; cell < cellCount_; ++cell) {
            if (std::popcount(cellHouses_[static_cast<std::size_t>(cell)]) == houseCount) {
                group.add(cell);
            }
        }
        if (!group.empty()) {
            byHouseCount_.push_back(group);
        }
    }
    extraHouses_ = houses.houses().size() > static_cast<std::size_t>(3 * size_);
    fromCell_.assign(static_cast<std::size_t>(cellCount_) + 1, CellSet{});
    for (int cell = cellCount_ - 1; cell >= 0; --cell) {
        fromCell_[static_cast<std::size_t>(cell)] = fromCell_[static_cast<std::size_t>(cell) + 1];
        fromCell_[static_cast<std::size_t>(cell)].add(cell);
    }
    for (const House& house : houses.houses()) {
        houseSets_.push_back(house.set);
    }
    byteCount_ = (cellCount_ + 7) / 8;
    housesOfByte_.assign(static_cast<std::size_t>(byteCount_) * 256, 0);
    for (int cell = 0; cell < cellCount_; ++cell) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            if ((byte >> (cell % 8)) & 1) {
                housesOfByte_[static_cast<std::size_t>(cell / 8) * 256 + byte] |= cellHouses_[static_cast<std::size_t>(cell)];
            }
        }
    }
}

// The pending houses that lost a cell of a digit since the digit's cells were `seen`, which then
// become its cells `now`. The houses of the lost cells come eight cells to a table look-up.
std::uint32_t Solver::changedHouses(CellSet& seen, const CellSet& now, std::uint32_t pending) const {
    const CellSet lost = std::exchange(seen, now).minus(now);
    if (lost.empty()) {
        return 0;
    }
    std::uint32_t houses = 0;
    for (int i = 0; i < byteCount_; ++i) {
        houses |= housesOfByte_[static_cast<std::size_t>(i) * 256 + lost.byte(i)];
    }
    return houses & pending;
}

bool Solver::start(State& state, const Grid& puzzle) const {
    state.digits.fill(allCells_);
    state.open = allCells_;
    state.pending.fill(allHouses_);
    state.scanned.fill(allCells_);
    state.locked.fill(allCells_);
    for (int cell = 0; cell < cellCount_; ++cell) {
        const int value = puzzle.cells[cell];
        if (value == 0) {
            continue;
        }
        if (value > size_ || !state.digits[value - 1].has(cell)) {
            return false;
        }
        place(state, cell, value - 1);
    }
    return true;
}

// Puts the digit on the cell: the cell keeps no other digit and its peers lose this one.
void Solver::place(State& state, int cell, int digit) const {
    const std::uint32_t houses = cellHouses_[cell];
    for (int d = 0; d < size_; ++d) {
        state.digits[d].remove(cell);
    }
    state.digits[digit] = state.digits[digit].minus(peerSets_[cell]);
    state.digits[digit].add(cell);
    state.open.remove(cell);
    state.pending[digit] &= ~houses;
}


// Places the open cells left with one digit; false when a cell has none.
bool Solver::nakedSingles(State& state, bool& progress) const {
    CellSet once;
    CellSet twice;
    for (int d = 0; d < size_; ++d) {
        twice |= once & state.digits[d];
        once |= state.digits[d];
    }
    if (once != allCells_) {
        return false;
    }
    for (CellSet singles = state.open.minus(twice); !singles.empty();) {
        const int cell = singles.first();
        singles.remove(cell);
        int digit = 0;
        while (digit < size_ && !state.digits[digit].has(cell)) {
            ++digit;
        }
        if (digit == size_) {
            // An earlier single of this pass took the cell's last digit.
            return false;
        }
        place(state, cell, digit);
        progress = true;
    }
    return true;
}

// Places the digits that have one cell left in a house; false when a digit has none.
bool Solver::hiddenSingles(State& state, bool& progress) const {
    for (int digit = 0; digit < size_; ++digit) {
        const std::uint32_t todo = changedHouses(state.scanned[digit], state.digits[digit], state.pending[digit]);
        for (std::uint32_t houses = todo; houses; houses &= houses - 1) {
            const CellSet cells = state.digits[digit] & houseSets_[static_cast<std::size_t>(std::countr_zero(houses))];
            if (cells.empty()) {
                return false;
            }
            // A house this scan has just completed holds the digit's placed cell.
            if (cells.single() && state.open.has(cells.first())) {
                place(state, cells.first(), digit);
                progress = true;
            }
        }
    }
    return true;
}

// A digit that one house keeps to the cells it shares with another leaves the rest of the other.
// Only a house that lost cells of the digit can have become confined. With `seeBoth`, a digit left
// with two places in a house also leaves every cell that sees both, not only those of a house that
// holds both. The pass ends with the first digit that lost cells: the singles those cells give are
// cheaper to find first, and the later digits keep their changed houses for the next pass.
void Solver::lockedCandidates(State& state, bool seeBoth, bool& progress) const {
    for (int digit = 0; digit < size_; ++digit) {
        // A copy, which the compiler need not reload after every store into the state.
        CellSet cells = state.digits[digit];
        const std::uint32_t todo = changedHouses(state.locked[digit], cells, state.pending[digit]);
        for (std::uint32_t houses = todo; houses; houses &= houses - 1) {
            const int a = std::countr_zero(houses);
            const CellSet& houseA = houseSets_[static_cast<std::size_t>(a)];
            const CellSet inA = cells & houseA;
            // None is a dead end, one a hidden single: both are the singles' to find.
            if (inA.empty()) {
                continue;
            }
            const int first = inA.first();
            const int last = inA.last();
            if (first == last) {
                continue;
            }
            if (seeBoth && twoPlaces(inA, first, last)) {
                cells = cells.minus(peerSets_[static_cast<std::size_t>(first)] & peerSets_[static_cast<std::size_t>(last)]);
                continue;
            }
            // A house that holds them all holds the first and the last.
            const std::uint32_t holding = cellHouses_[first] & cellHouses_[last] & ~(1u << a);
            for (std::uint32_t others = holding; others; others &= others - 1) {
                const CellSet& houseB = houseSets_[static_cast<std::size_t>(std::countr_zero(others))];
                if (inA.minus(houseB).empty()) {
                    cells = cells.minus(houseB.minus(houseA));
                }
            }
        }
        if (cells != state.digits[digit]) {
            state.digits[digit] = cells;
            progress = true;
            return;
        }
    }
}

bool Solver::propagate(State& state, bool seeBoth) const {
    for (;;) {
        bool progress = false;
        if (!nakedSingles(state, progress)) {
            return false;
        }
        if (progress) {
            continue;
        }
        if (state.open.empty()) {
            return true;
        }
        if (!hiddenSingles(state, progress)) {
            return false;
        }
        if (!progress) {
            lockedCandidates(state, seeBoth, progress);
        }
        if (!progress) {
            return true;
        }
    }
}

// The open cell with the fewest candidates; among those, one in the most houses, whose choice
// reaches furthest (on the x and percent sets this halves the search); among those, the first from
// `offset` on in reading order, wrapping round.
int Solver::chooseCell(const State& state, int offset) const {
    // How many candidates each open cell has, as the bits of a count kept in four cell sets.
    std::array<CellSet, 4> count;
    for (int d = 0; d < size_; ++d) {
        CellSet carry = state.digits[d] & state.open;
        for (CellSet& bit : count) {
            const CellSet sum = bit ^ carry;
            carry &= bit;
            bit = sum;
        }
    }
    for (int candidates = 2; candidates <= size_; ++candidates) {
        CellSet cells = state.open;
        for (std::size_t i = 0; i < count.size(); ++i) {
            cells = (candidates >> i) & 1 ? cells & count[i] : cells.minus(count[i]);
        }
        for (const CellSet& group : byHouseCount_) {
            const CellSet choice = cells & group;
            if (!choice.empty()) {
                const CellSet later = choice & fromCell_[static_cast<std::size_t>(offset)];
                return later.empty() ? choice.first() : later.first();
            }
        }
    }
    return state.open.first();
}

void Solver::search(State& state, Search& ctx) const {
    // A count may use any sound deduction: on the sets with more houses than rows, columns and
    // boxes, the cells that see both of two places cut the search nodes by a quarter to two fifths.
    // The random grids keep to locked candidates, so that they follow the seed as they always have.
    if (!propagate(state, extraHouses_ && !ctx.rng)) {
        return;
    }
    if (state.open.empty()) {
        if (ctx.count == 0 && ctx.solution) {
            ctx.solution->size = size_;
            for (int d = 0; d < size_; ++d) {
                state.digits[d].forEach(
                    [&ctx, d](int cell) { ctx.solution->cells[cell] = static_cast<std::uint8_t>(d + 1); });
            }
        }
        ++ctx.count;
        return;
    }
    const int cell = chooseCell(state, ctx.rng ? static_cast<int>(ctx.rng->below(static_cast<std::uint32_t>(cellCount_))) : 0);
    std::array<int, kMaxSize> order{};
    int options = 0;
    for (int d = 0; d < size_; ++d) {
        if (state.digits[d].has(cell)) {
            order[options++] = d;
        }
    }
    if (ctx.rng) {
        ctx.rng->shuffle(order.begin(), order.begin() + options);
    }
    for (int i = 0; i < options; ++i) {
        if (i + 1 == options) {
            // The last choice may use the state itself: nothing needs it afterwards.
            place(state, cell, order[i]);
            search(state, ctx);
            return;
        }
        State branch = state;
        place(branch, cell, order[i]);
        search(branch, ctx);
        if (ctx.count >= ctx.limit) {
            return;
        }
    }
}

int Solver::countSolutions(const Grid& puzzle, int limit, Grid* solution) const {
    State state;
    if (puzzle.size != size_ || !start(state, puzzle)) {
        return 0;
    }
    Search ctx{limit, 0, solution, nullptr};
    search(state, ctx);
    return ctx.count;
}

Grid Solver::randomSolution(Rng& rng) const {
    State state;
    Grid empty;
    empty.size = size_;
    start(state, empty);
    Grid solution;
    Search ctx{1, 0, &solution, &rng};
    search(state, ctx);
    return solution;
}

} // namespace levelgen
