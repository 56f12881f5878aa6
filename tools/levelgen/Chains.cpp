#include "tools/levelgen/Pencil.h"

namespace levelgen::grading {

namespace {

using Links = std::array<CellSet, kMaxCells>;
// The two colours of one group of linked cells.
using Colours = std::array<CellSet, 2>;

// The conjugate pairs of the digit: the cells of each house with exactly two places for it,
// linked both ways.
Links conjugateLinks(const HouseSet& hs, const CellSet& with) {
    Links links{};
    for (const House& house : hs.houses()) {
        const CellSet pair = with & house.set;
        if (pair.count() == 2) {
            CellSet rest = pair;
            const int a = rest.first();
            rest.remove(a);
            const int b = rest.first();
            links[a].add(b);
            links[b].add(a);
        }
    }
    return links;
}

// Two-colours the cells linked to the start, alternating along each link; marks them seen.
Colours colourFrom(const Links& links, int start, CellSet& seen) {
    Colours colour{};
    std::array<int, kMaxCells> stack{};
    std::array<int, kMaxCells> side{};
    int top = 0;
    stack[top++] = start;
    side[start] = 0;
    seen.add(start);
    while (top > 0) {
        const int cell = stack[--top];
        colour[side[cell]].add(cell);
        links[cell].minus(seen).forEach([&](int next) {
            seen.add(next);
            side[next] = 1 - side[cell];
            stack[top++] = next;
        });
    }
    return colour;
}

// A colour that sees itself is false: it loses the digit. Otherwise a cell that sees both
// colours loses it.
bool eliminateByColours(Pencil& p, Step& step, const Colours& colour, const CellSet& with, int digit) {
    const HouseSet& hs = p.houses();
    for (int s = 0; s < 2; ++s) {
        bool clash = false;
        colour[s].forEach([&](int cell) { clash = clash || hs.peerSet(cell).intersects(colour[s]); });
        if (clash) {
            return removeAll(p, step, colour[s], digit);
        }
    }
    CellSet trapped;
    with.minus(colour[0] | colour[1]).forEach([&](int cell) {
        if (hs.peerSet(cell).intersects(colour[0]) && hs.peerSet(cell).intersects(colour[1])) {
            trapped.add(cell);
        }
    });
    return removeAll(p, step, trapped, digit);
}

// Two-colouring of the cells joined by conjugate pairs: one colour holds the digit.
bool colouringOf(Pencil& p, Step& step, int digit) {
    const CellSet with = p.cellsWith(digit);
    const Links links = conjugateLinks(p.houses(), with);
    CellSet seen;
    for (int start = 0; start < p.houses().cellCount(); ++start) {
        if (links[start].empty() || seen.has(start)) {
            continue;
        }
        if (eliminateByColours(p, step, colourFrom(links, start, seen), with, digit)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool xyWing(Pencil& p, Step& step) {
    const HouseSet& hs = p.houses();
    for (int pivot = 0; pivot < hs.cellCount(); ++pivot) {
        const Mask ab = p.cand(pivot);
        if (popcount(ab) != 2) {
            continue;
        }
        for (std::uint8_t first : hs.peers(pivot)) {
            const Mask ac = p.cand(first);
            if (popcount(ac) != 2 || popcount(static_cast<Mask>(ac & ab)) != 1) {
                continue;
            }
            const Mask c = static_cast<Mask>(ac & ~ab);
            const Mask bc = static_cast<Mask>((ab & ~ac) | c);
            for (std::uint8_t second : hs.peers(pivot)) {
                if (second == first || p.cand(second) != bc) {
                    continue;
                }
                const int digit = digitOf(c);
                const CellSet targets = hs.peerSet(first) & hs.peerSet(second) & p.cellsWith(digit);
                if (removeAll(p, step, targets, digit)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool simpleColouring(Pencil& p, Step& step) {
    for (int digit = 1; digit <= p.houses().size(); ++digit) {
        if (colouringOf(p, step, digit)) {
            return true;
        }
    }
    return false;
}

} // namespace levelgen::grading
