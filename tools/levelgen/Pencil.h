#pragma once
// Internal to the grader: the candidates a solver with a pencil keeps, and the edits a technique
// makes to them while it records its step.

#include "tools/levelgen/CellSet.h"
#include "tools/levelgen/Grader.h"
#include "tools/levelgen/Grid.h"
#include "tools/levelgen/HouseSet.h"

#include <algorithm>
#include <array>
#include <bit>

namespace levelgen::grading {

inline int popcount(Mask m) { return std::popcount(static_cast<unsigned>(m)); }
inline int digitOf(Mask bit) { return std::countr_zero(static_cast<unsigned>(bit)) + 1; }

// Calls f with each digit of the mask, lowest first.
template <typename F>
void forEachDigit(Mask digits, F&& f) {
    for (Mask rest = digits; rest; rest &= rest - 1) {
        f(digitOf(static_cast<Mask>(rest & (~rest + 1))));
    }
}

// The board as a solver with a pencil sees it: the candidates of the empty cells (none for a
// filled cell).
class Pencil {
public:
    Pencil(const HouseSet& houses, const Grid& puzzle) : houses_(houses), open_(houses.cellCount()) {
        cand_.fill(0);
        std::fill_n(cand_.begin(), houses.cellCount(), houses.allDigits());
        for (int cell = 0; cell < houses.cellCount(); ++cell) {
            const int digit = puzzle.cells[cell];
            if (digit == 0) {
                continue;
            }
            if (!(cand_[cell] & digitBit(digit))) {
                broken_ = true;
                return;
            }
            place(cell, digit);
        }
    }

    const HouseSet& houses() const { return houses_; }
    int open() const { return open_; }
    bool broken() const { return broken_; }
    Mask cand(int cell) const { return cand_[cell]; }
    bool has(int cell, int digit) const { return cand_[cell] & digitBit(digit); }

    void place(int cell, int digit) {
        cand_[cell] = 0;
        --open_;
        const Mask bit = digitBit(digit);
        for (std::uint8_t peer : houses_.peers(cell)) {
            if (cand_[peer] & bit) {
                cand_[peer] = static_cast<Mask>(cand_[peer] & ~bit);
                broken_ = broken_ || cand_[peer] == 0;
            }
        }
    }

    void remove(int cell, int digit) {
        cand_[cell] = static_cast<Mask>(cand_[cell] & ~digitBit(digit));
        broken_ = broken_ || cand_[cell] == 0;
    }

    // The empty cells that still allow the digit.
    CellSet cellsWith(int digit) const {
        CellSet set;
        const Mask bit = digitBit(digit);
        for (int cell = 0; cell < houses_.cellCount(); ++cell) {
            if (cand_[cell] & bit) {
                set.add(cell);
            }
        }
        return set;
    }

private:
    const HouseSet& houses_;
    std::array<Mask, kMaxCells> cand_;
    int open_;
    bool broken_ = false;
};

inline void placeIn(Pencil& p, Step& step, int cell, int digit) {
    p.place(cell, digit);
    step.placed.push_back({cell, digit});
}

inline void removeFrom(Pencil& p, Step& step, int cell, int digit) {
    p.remove(cell, digit);
    step.removed.push_back({cell, digit});
}

// Removes the digit from every cell of the set; false when the set is empty.
inline bool removeAll(Pencil& p, Step& step, const CellSet& cells, int digit) {
    cells.forEach([&](int cell) { removeFrom(p, step, cell, digit); });
    return !cells.empty();
}

// Calls f with every k-element combination (k at most 4) of items[0 ... count-1]; stops when f
// returns true.
template <typename T, typename F>
bool forCombinations(const T* items, int count, int k, F&& f) {
    std::array<int, 4> pick{};
    for (int i = 0; i < k; ++i) {
        pick[i] = i;
    }
    if (count < k) {
        return false;
    }
    for (;;) {
        std::array<T, 4> chosen{};
        for (int i = 0; i < k; ++i) {
            chosen[i] = items[pick[i]];
        }
        if (f(chosen)) {
            return true;
        }
        int i = k - 1;
        while (i >= 0 && pick[i] == count - k + i) {
            --i;
        }
        if (i < 0) {
            return false;
        }
        ++pick[i];
        for (int j = i + 1; j < k; ++j) {
            pick[j] = pick[j - 1] + 1;
        }
    }
}

// The techniques beyond the singles (Singles.h), one function each (Subsets.cpp, Fish.cpp,
// Chains.cpp): each applies the first use it finds, records it in the step and tells whether it
// made progress.
bool lockedCandidates(Pencil& p, Step& step);
bool nakedSubset(Pencil& p, Step& step, int k);
bool hiddenSubset(Pencil& p, Step& step, int k);
// X-wing for k = 2, swordfish for k = 3.
bool fish(Pencil& p, Step& step, int k);
bool xyWing(Pencil& p, Step& step);
bool simpleColouring(Pencil& p, Step& step);

} // namespace levelgen::grading
