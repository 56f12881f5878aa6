#include "tools/levelgen/Solver.h"

#include <algorithm>
#include <bit>

namespace levelgen {

struct Solver::State {
    std::array<Mask, kMaxCells> cand;
    std::array<bool, kMaxCells> fixed;
    // Fixed cells whose digit has not yet been taken from their peers.
    std::array<std::uint8_t, kMaxCells> queue;
    int queued = 0;
    int open = 0;
    // Houses changed since the last hidden-single scan, and since the last locked-candidates pass:
    // the others cannot have anything new to find.
    std::uint32_t unscanned = 0;
    std::uint32_t unlocked = 0;
    // For each house, the digits of its fixed cells.
    std::array<Mask, 32> placed;

    void changed(std::uint32_t houses) {
        unscanned |= houses;
        unlocked |= houses;
    }

    void fix(int cell, Mask bit, std::uint32_t houses) {
        cand[cell] = bit;
        fixed[cell] = true;
        queue[queued++] = static_cast<std::uint8_t>(cell);
        --open;
        changed(houses);
        for (std::uint32_t h = houses; h; h &= h - 1) {
            placed[static_cast<std::size_t>(std::countr_zero(h))] |= bit;
        }
    }
};

struct Solver::Search {
    int limit;
    int count = 0;
    Grid* solution;
    Rng* rng;
};

namespace {

bool isSingle(Mask m) { return (m & (m - 1)) == 0; }
Mask lowest(Mask m) { return static_cast<Mask>(m & (~m + 1)); }

std::vector<std::uint8_t> listOf(const CellSet& set) {
    std::vector<std::uint8_t> cells;
    set.forEach([&](int cell) { cells.push_back(static_cast<std::uint8_t>(cell)); });
    return cells;
}

} // namespace

Solver::Solver(const HouseSet& houses)
    : houses_(houses), size_(houses.size()), cellCount_(houses.cellCount()), all_(houses.allDigits()),
      allHouses_(static_cast<std::uint32_t>((std::uint64_t{1} << houses.houses().size()) - 1)) {
    for (const House& house : houses.houses()) {
        houseCells_.insert(houseCells_.end(), house.cells.begin(), house.cells.begin() + size_);
    }
    int mostHouses = 0;
    for (int cell = 0; cell < cellCount_; ++cell) {
        cellHouses_.push_back(0);
        for (std::uint8_t h : houses.housesOf(cell)) {
            cellHouses_.back() |= std::uint32_t{1} << h;
        }
        mostHouses = std::max(mostHouses, std::popcount(cellHouses_.back()));
    }
    bestPossible_ = 2 * 32 - mostHouses;
    for (const HouseOverlap& o : houses.overlaps()) {
        if (o.a < o.b) {
            const CellSet& a = houses.houses()[static_cast<std::size_t>(o.a)].set;
            const CellSet& b = houses.houses()[static_cast<std::size_t>(o.b)].set;
            overlaps_.push_back({(std::uint32_t{1} << o.a) | (std::uint32_t{1} << o.b), listOf(o.shared),
                                 listOf(a.minus(o.shared)), listOf(b.minus(o.shared))});
        }
    }
}

bool Solver::start(State& state, const Grid& puzzle) const {
    state.queued = 0;
    state.open = cellCount_;
    state.unscanned = allHouses_;
    state.unlocked = allHouses_;
    state.cand.fill(all_);
    state.fixed.fill(false);
    state.placed.fill(0);
    for (int cell = 0; cell < cellCount_; ++cell) {
        const int value = puzzle.cells[cell];
        if (value == 0) {
            continue;
        }
        if (value > size_ || !(state.cand[cell] & digitBit(value))) {
            return false;
        }
        state.fix(cell, digitBit(value), cellHouses_[cell]);
    }
    return true;
}

// Takes digits from a cell's candidates and fixes the cell when one is left; false when none is.
// The cell's houses are added to `changed`.
bool Solver::strike(State& state, int cell, Mask digits, std::uint32_t& changed) const {
    Mask& m = state.cand[cell];
    if (!(m & digits)) {
        return true;
    }
    m = static_cast<Mask>(m & ~digits);
    if (m == 0) {
        return false;
    }
    changed |= cellHouses_[cell];
    if (isSingle(m) && !state.fixed[cell]) {
        state.fix(cell, m, cellHouses_[cell]);
    }
    return true;
}

bool Solver::strikeAll(State& state, std::span<const std::uint8_t> cells, Mask digits) const {
    std::uint32_t changed = 0;
    for (std::uint8_t cell : cells) {
        if (!strike(state, cell, digits, changed)) {
            return false;
        }
    }
    state.changed(changed);
    return true;
}

bool Solver::propagate(State& state) const {
    for (;;) {
        std::uint32_t changed = 0;
        while (state.queued > 0) {
            const int cell = state.queue[--state.queued];
            for (std::uint8_t peer : houses_.peers(cell)) {
                if (!strike(state, peer, state.cand[cell], changed)) {
                    return false;
                }
            }
        }
        state.changed(changed);
        if (state.open == 0) {
            return true;
        }
        bool progress = false;
        if (!hiddenSingles(state, progress)) {
            return false;
        }
        if (!progress && !lockedCandidates(state, progress)) {
            return false;
        }
        if (!progress) {
            return true;
        }
    }
}

// Fixes the digits that have one cell left in a house; false when a digit has none.
bool Solver::hiddenSingles(State& state, bool& progress) const {
    const std::uint32_t houses = state.unscanned;
    state.unscanned = 0;
    for (std::uint32_t todo = houses; todo; todo &= todo - 1) {
        const int house = std::countr_zero(todo);
        const Mask placed = state.placed[static_cast<std::size_t>(house)];
        if (placed == all_) {
            continue;
        }
        const std::uint8_t* cells = houseCells_.data() + house * size_;
        Mask once = 0;
        Mask twice = 0;
        for (int i = 0; i < size_; ++i) {
            const Mask m = state.cand[cells[i]];
            twice |= once & m;
            once |= m;
        }
        if (once != all_) {
            return false;
        }
        for (Mask exactly = static_cast<Mask>(once & ~twice & ~placed); exactly; exactly &= exactly - 1) {
            const Mask bit = lowest(exactly);
            int i = 0;
            while (i < size_ && !(state.cand[cells[i]] & bit)) {
                ++i;
            }
            if (i == size_) {
                // An earlier single of this house took the digit's only cell.
                return false;
            }
            if (!state.fixed[cells[i]]) {
                state.fix(cells[i], bit, cellHouses_[cells[i]]);
                progress = true;
            }
        }
    }
    return true;
}

// A digit that one house keeps to the cells it shares with another leaves the rest of the other.
bool Solver::lockedCandidates(State& state, bool& progress) const {
    auto join = [&state](const std::vector<std::uint8_t>& cells) {
        Mask m = 0;
        for (std::uint8_t cell : cells) {
            m |= state.cand[cell];
        }
        return m;
    };
    const std::uint32_t houses = state.unlocked;
    state.unlocked = 0;
    for (const Overlap& o : overlaps_) {
        if (!(o.houses & houses)) {
            continue;
        }
        const Mask shared = join(o.shared);
        const Mask a = join(o.onlyA);
        const Mask b = join(o.onlyB);
        const auto fromB = static_cast<Mask>(shared & ~a & b);
        const auto fromA = static_cast<Mask>(shared & ~b & a);
        if (fromB || fromA) {
            if (!strikeAll(state, o.onlyB, fromB) || !strikeAll(state, o.onlyA, fromA)) {
                return false;
            }
            progress = true;
        }
    }
    return true;
}

// The open cell with the fewest candidates; among those, one in the most houses, whose choice
// reaches furthest (on the x and percent sets this halves the search).
int Solver::chooseCell(const State& state, Rng* rng) const {
    auto score = [this](int candidates, int cell) {
        return candidates * 32 - std::popcount(cellHouses_[static_cast<std::size_t>(cell)]);
    };
    const int offset = rng ? static_cast<int>(rng->below(static_cast<std::uint32_t>(cellCount_))) : 0;
    int best = -1;
    int bestScore = score(size_ + 1, 0);
    for (int k = 0; k < cellCount_ && bestScore > bestPossible_; ++k) {
        const int cell = (k + offset) % cellCount_;
        if (!state.fixed[cell]) {
            const int s = score(std::popcount(static_cast<unsigned>(state.cand[cell])), cell);
            best = s < bestScore ? cell : best;
            bestScore = std::min(s, bestScore);
        }
    }
    return best;
}

void Solver::search(State& state, Search& ctx) const {
    if (!propagate(state)) {
        return;
    }
    if (state.open == 0) {
        if (ctx.count == 0 && ctx.solution) {
            ctx.solution->size = size_;
            for (int cell = 0; cell < cellCount_; ++cell) {
                ctx.solution->cells[cell] = static_cast<std::uint8_t>(std::countr_zero(state.cand[cell]) + 1);
            }
        }
        ++ctx.count;
        return;
    }
    const int cell = chooseCell(state, ctx.rng);
    std::array<Mask, kMaxSize> order{};
    int options = 0;
    for (Mask m = state.cand[cell]; m; m &= m - 1) {
        order[options++] = lowest(m);
    }
    if (ctx.rng) {
        ctx.rng->shuffle(order.begin(), order.begin() + options);
    }
    for (int i = 0; i < options; ++i) {
        if (i + 1 == options) {
            // The last choice may use the state itself: nothing needs it afterwards.
            state.fix(cell, order[i], cellHouses_[cell]);
            search(state, ctx);
            return;
        }
        State branch = state;
        branch.fix(cell, order[i], cellHouses_[cell]);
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
