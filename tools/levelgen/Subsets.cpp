/*
 * Finds three kinds of candidate elimination on a pencil-mark grid: locked candidates, naked
 * subsets and hidden subsets. Each search stops at the first pattern that removes something and
 * returns true with the removals held in the step. The two subset searches share one scheme: a
 * collector narrows a house to the cells or digits that could take part, forCombinations supplies
 * groups of k, and a test function checks the group and removes. The chosen arrays hold four
 * entries, so k can be at most 4.
 */
#include "tools/levelgen/Pencil.h"

namespace levelgen::grading {

namespace {

// The cells of the house that are open with two to k candidates.
int subsetCells(const Pencil& p, const House& house, int k, std::array<int, kMaxSize>& cells) {
    int count = 0;
    for (int i = 0; i < p.houses().size(); ++i) {
        const int c = popcount(p.cand(house.cells[i]));
        // A cell with more than k candidates would alone push the joint count past k, so leaving
        // it out loses no subset and keeps the combinations few.
        if (c >= 2 && c <= k) {
            cells[count++] = house.cells[i];
        }
    }
    return count;
}

// k cells of the house with k candidates between them: no other cell of the house holds those.
bool nakedSubsetOf(Pencil& p, Step& step, const House& house, const std::array<int, 4>& chosen, int k) {
    Mask joint = 0;
    CellSet members;
    for (int i = 0; i < k; ++i) {
        joint |= p.cand(chosen[i]);
        members.add(chosen[i]);
    }
    // For k = 3, cells with {1,2}, {2,3} and {1,3} join to {1,2,3}, three digits for three cells,
    // so those digits are used up there and can leave the rest of the house.
    if (popcount(joint) != k) {
        return false;
    }
    const int n = p.houses().size();
    for (int i = 0; i < n; ++i) {
        const int cell = house.cells[i];
        if (!members.has(cell)) {
            forEachDigit(static_cast<Mask>(p.cand(cell) & joint), [&](int digit) { removeFrom(p, step, cell, digit); });
        }
    }
    // A subset that removes nothing is no step, and false moves the search to the next group. This
    // relies on step.removed being empty on entry.
    return !step.removed.empty();
}

// For each digit of the house, the positions within it that allow the digit.
using Places = std::array<Mask, kMaxSize + 1>;

// The digits of the house with two to k places.
int subsetDigits(const Pencil& p, const House& house, int k, Places& where, std::array<int, kMaxSize>& digits) {
    const int n = p.houses().size();
    int count = 0;
    for (int digit = 1; digit <= n; ++digit) {
        for (int i = 0; i < n; ++i) {
            // Bit i is the position within the house, not the cell number. Bits are only added, so
            // the caller must hand in a zeroed table for each house.
            if (p.has(house.cells[i], digit)) {
                where[digit] |= static_cast<Mask>(1u << i);
            }
        }
        const int c = popcount(where[digit]);
        if (c >= 2 && c <= k) {
            digits[count++] = digit;
        }
    }
    return count;
}

// k digits of the house with k places between them: those cells hold no other digit.
bool hiddenSubsetOf(Pencil& p, Step& step, const House& house, const Places& where, const std::array<int, 4>& chosen,
                    int k) {
    Mask positions = 0;
    Mask keep = 0;
    for (int i = 0; i < k; ++i) {
        positions |= where[chosen[i]];
        keep |= digitBit(chosen[i]);
    }
    // If digits 4 and 7 both fit only at positions 2 and 5, the union is 0b100100, two places for
    // two digits, so those cells lose everything but 4 and 7.
    if (popcount(positions) != k) {
        return false;
    }
    for (Mask pos = positions; pos; pos &= pos - 1) {
        const int cell = house.cells[std::countr_zero(static_cast<unsigned>(pos))];
        forEachDigit(static_cast<Mask>(p.cand(cell) & ~keep), [&](int digit) { removeFrom(p, step, cell, digit); });
    }
    return !step.removed.empty();
}

} // namespace

bool lockedCandidates(Pencil& p, Step& step) {
    const auto& houses = p.houses().houses();
    for (int digit = 1; digit <= p.houses().size(); ++digit) {
        const CellSet with = p.cellsWith(digit);
        for (const HouseOverlap& o : p.houses().overlaps()) {
            const CellSet inA = with & houses[o.a].set;
            // The empty test matters because an empty set is contained in any overlap: without it,
            // a digit with no place in house a would be wiped from house b.
            if (inA.empty() || !o.shared.contains(inA)) {
                continue;
            }
            if (removeAll(p, step, (with & houses[o.b].set).minus(o.shared), digit)) {
                return true;
            }
        }
    }
    return false;
}

bool nakedSubset(Pencil& p, Step& step, int k) {
    for (const House& house : p.houses().houses()) {
        std::array<int, kMaxSize> cells{};
        const int count = subsetCells(p, house, k, cells);
        if (forCombinations(cells.data(), count, k, [&](const std::array<int, 4>& chosen) {
                return nakedSubsetOf(p, step, house, chosen, k);
            })) {
            return true;
        }
    }
    return false;
}

bool hiddenSubset(Pencil& p, Step& step, int k) {
    for (const House& house : p.houses().houses()) {
        Places where{};
        std::array<int, kMaxSize> digits{};
        const int count = subsetDigits(p, house, k, where, digits);
        if (forCombinations(digits.data(), count, k, [&](const std::array<int, 4>& chosen) {
                return hiddenSubsetOf(p, step, house, where, chosen, k);
            })) {
            return true;
        }
    }
    return false;
}

} // namespace levelgen::grading
