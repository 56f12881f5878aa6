#pragma once
// Internal to the grader: the singles. They are tried before every other step, so they are inline,
// in the grader's loop.

#include "tools/levelgen/Pencil.h"

namespace levelgen::grading {

// The digits that have exactly one place in the house.
inline Mask digitsOnce(const Pencil& p, const House& house) {
    Mask once = 0;
    Mask twice = 0;
    for (int i = 0; i < p.houses().size(); ++i) {
        const Mask m = p.cand(house.cells[i]);
        twice |= once & m;
        once |= m;
    }
    return static_cast<Mask>(once & ~twice);
}

inline bool hiddenSingles(Pencil& p, Step& step) {
    const int n = p.houses().size();
    for (const House& house : p.houses().houses()) {
        // A plain loop, not forEachDigit: this is the grader's hottest loop and stays inline.
        for (Mask once = digitsOnce(p, house); once; once &= once - 1) {
            const int digit = digitOf(static_cast<Mask>(once & (~once + 1)));
            for (int i = 0; i < n; ++i) {
                if (p.has(house.cells[i], digit)) {
                    placeIn(p, step, house.cells[i], digit);
                    break;
                }
            }
        }
    }
    return !step.placed.empty();
}

inline bool nakedSingles(Pencil& p, Step& step) {
    for (int cell = 0; cell < p.houses().cellCount(); ++cell) {
        const Mask m = p.cand(cell);
        if (m && popcount(m) == 1) {
            placeIn(p, step, cell, digitOf(m));
        }
    }
    return !step.placed.empty();
}

} // namespace levelgen::grading
