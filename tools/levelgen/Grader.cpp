#include "tools/levelgen/Grader.h"

#include <algorithm>
#include <bit>

namespace levelgen {

namespace {

constexpr std::array<TechniqueInfo, kTechniqueCount> kTechniques{{
    {"hidden-single", 1, 1},
    {"naked-single", 1, 2},
    {"locked-candidates", 2, 5},
    {"naked-pair", 2, 8},
    {"hidden-pair", 2, 10},
    {"naked-triple", 2, 14},
    {"hidden-triple", 2, 16},
    {"x-wing", 3, 20},
    {"xy-wing", 3, 24},
    {"swordfish", 3, 28},
    {"simple-colouring", 3, 32},
}};

int popcount(Mask m) { return std::popcount(static_cast<unsigned>(m)); }
int digitOf(Mask bit) { return std::countr_zero(static_cast<unsigned>(bit)) + 1; }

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

void placeIn(Pencil& p, Step& step, int cell, int digit) {
    p.place(cell, digit);
    step.placed.push_back({cell, digit});
}

void removeFrom(Pencil& p, Step& step, int cell, int digit) {
    p.remove(cell, digit);
    step.removed.push_back({cell, digit});
}

// Removes the digit from every cell of the set; false when the set is empty.
bool removeAll(Pencil& p, Step& step, const CellSet& cells, int digit) {
    cells.forEach([&](int cell) { removeFrom(p, step, cell, digit); });
    return !cells.empty();
}

bool hiddenSingles(Pencil& p, Step& step) {
    const int n = p.houses().size();
    for (const House& house : p.houses().houses()) {
        Mask once = 0;
        Mask twice = 0;
        for (int i = 0; i < n; ++i) {
            const Mask m = p.cand(house.cells[i]);
            twice |= once & m;
            once |= m;
        }
        for (Mask exactly = static_cast<Mask>(once & ~twice); exactly; exactly &= exactly - 1) {
            const int digit = digitOf(static_cast<Mask>(exactly & (~exactly + 1)));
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

bool nakedSingles(Pencil& p, Step& step) {
    for (int cell = 0; cell < p.houses().cellCount(); ++cell) {
        const Mask m = p.cand(cell);
        if (m && popcount(m) == 1) {
            placeIn(p, step, cell, digitOf(m));
        }
    }
    return !step.placed.empty();
}

bool lockedCandidates(Pencil& p, Step& step) {
    const auto& houses = p.houses().houses();
    for (int digit = 1; digit <= p.houses().size(); ++digit) {
        const CellSet with = p.cellsWith(digit);
        for (const HouseOverlap& o : p.houses().overlaps()) {
            const CellSet inA = with & houses[o.a].set;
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

// Calls f with every k-element combination of items[0 ... count-1]; stops when f returns true.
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

bool nakedSubset(Pencil& p, Step& step, int k) {
    const int n = p.houses().size();
    for (const House& house : p.houses().houses()) {
        std::array<int, kMaxSize> cells{};
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const int c = popcount(p.cand(house.cells[i]));
            if (c >= 2 && c <= k) {
                cells[count++] = house.cells[i];
            }
        }
        const bool found = forCombinations(cells.data(), count, k, [&](const std::array<int, 4>& chosen) {
            Mask joint = 0;
            CellSet members;
            for (int i = 0; i < k; ++i) {
                joint |= p.cand(chosen[i]);
                members.add(chosen[i]);
            }
            if (popcount(joint) != k) {
                return false;
            }
            for (int i = 0; i < n; ++i) {
                const int cell = house.cells[i];
                for (Mask hit = static_cast<Mask>(p.cand(cell) & joint); hit && !members.has(cell); hit &= hit - 1) {
                    removeFrom(p, step, cell, digitOf(static_cast<Mask>(hit & (~hit + 1))));
                }
            }
            return !step.removed.empty();
        });
        if (found) {
            return true;
        }
    }
    return false;
}

bool hiddenSubset(Pencil& p, Step& step, int k) {
    const int n = p.houses().size();
    for (const House& house : p.houses().houses()) {
        // For each digit, the positions within the house that allow it.
        std::array<Mask, kMaxSize + 1> where{};
        std::array<int, kMaxSize> digits{};
        int count = 0;
        for (int digit = 1; digit <= n; ++digit) {
            for (int i = 0; i < n; ++i) {
                if (p.has(house.cells[i], digit)) {
                    where[digit] |= static_cast<Mask>(1u << i);
                }
            }
            const int c = popcount(where[digit]);
            if (c >= 2 && c <= k) {
                digits[count++] = digit;
            }
        }
        const bool found = forCombinations(digits.data(), count, k, [&](const std::array<int, 4>& chosen) {
            Mask positions = 0;
            Mask keep = 0;
            for (int i = 0; i < k; ++i) {
                positions |= where[chosen[i]];
                keep |= digitBit(chosen[i]);
            }
            if (popcount(positions) != k) {
                return false;
            }
            for (Mask pos = positions; pos; pos &= pos - 1) {
                const int cell = house.cells[std::countr_zero(static_cast<unsigned>(pos))];
                for (Mask extra = static_cast<Mask>(p.cand(cell) & ~keep); extra; extra &= extra - 1) {
                    removeFrom(p, step, cell, digitOf(static_cast<Mask>(extra & (~extra + 1))));
                }
            }
            return !step.removed.empty();
        });
        if (found) {
            return true;
        }
    }
    return false;
}

// A fish of size k for one digit, over any houses: k disjoint base houses whose candidates all lie
// in k cover houses. Each base holds the digit once and each cover at most once, so the covers'
// digits are exactly the bases' and the covers' other cells lose the digit.
class FishSearch {
public:
    FishSearch(Pencil& p, Step& step, int digit, int k)
        : p_(p), step_(step), digit_(digit), k_(k), with_(p.cellsWith(digit)) {}

    bool run() {
        const auto& houses = p_.houses().houses();
        std::array<int, 32> bases{};
        int count = 0;
        for (std::size_t h = 0; h < houses.size() && count < 32; ++h) {
            const int c = (with_ & houses[h].set).count();
            if (c >= 2 && c <= k_) {
                bases[count++] = static_cast<int>(h);
            }
        }
        return forCombinations(bases.data(), count, k_, [&](const std::array<int, 4>& chosen) {
            baseSet_ = CellSet{};
            for (int i = 0; i < k_; ++i) {
                const CellSet& set = houses[chosen[i]].set;
                if (baseSet_.intersects(set)) {
                    return false;
                }
                baseSet_ |= set;
            }
            chosen_ = chosen;
            inBases_ = with_ & baseSet_;
            return cover(inBases_, CellSet{}, 0);
        });
    }

private:
    bool isBase(int house) const {
        for (int i = 0; i < k_; ++i) {
            if (chosen_[i] == house) {
                return true;
            }
        }
        return false;
    }

    bool cover(const CellSet& uncovered, const CellSet& covered, int depth) {
        if (uncovered.empty()) {
            return removeAll(p_, step_, (with_ & covered).minus(inBases_), digit_);
        }
        if (depth == k_) {
            return false;
        }
        const auto& houses = p_.houses().houses();
        for (std::uint8_t h : p_.houses().housesOf(uncovered.first())) {
            if (!isBase(h) && cover(uncovered.minus(houses[h].set), covered | houses[h].set, depth + 1)) {
                return true;
            }
        }
        return false;
    }

    Pencil& p_;
    Step& step_;
    int digit_;
    int k_;
    CellSet with_;
    CellSet baseSet_;
    CellSet inBases_;
    std::array<int, 4> chosen_{};
};

bool fish(Pencil& p, Step& step, int k) {
    for (int digit = 1; digit <= p.houses().size(); ++digit) {
        if (FishSearch(p, step, digit, k).run()) {
            return true;
        }
    }
    return false;
}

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

// Two-colouring of the cells joined by conjugate pairs (houses with exactly two places for the
// digit): one colour holds the digit. A colour that sees itself is false; a cell that sees both
// colours cannot hold the digit.
bool colouringOf(Pencil& p, Step& step, int digit) {
    const HouseSet& hs = p.houses();
    const CellSet with = p.cellsWith(digit);
    std::array<CellSet, kMaxCells> links{};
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
    CellSet seen;
    for (int start = 0; start < hs.cellCount(); ++start) {
        if (links[start].empty() || seen.has(start)) {
            continue;
        }
        std::array<CellSet, 2> colour{};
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
        if (removeAll(p, step, trapped, digit)) {
            return true;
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

bool apply(Technique t, Pencil& p, Step& step) {
    switch (t) {
    case Technique::HiddenSingle: return hiddenSingles(p, step);
    case Technique::NakedSingle: return nakedSingles(p, step);
    case Technique::LockedCandidates: return lockedCandidates(p, step);
    case Technique::NakedPair: return nakedSubset(p, step, 2);
    case Technique::HiddenPair: return hiddenSubset(p, step, 2);
    case Technique::NakedTriple: return nakedSubset(p, step, 3);
    case Technique::HiddenTriple: return hiddenSubset(p, step, 3);
    case Technique::XWing: return fish(p, step, 2);
    case Technique::XYWing: return xyWing(p, step);
    case Technique::Swordfish: return fish(p, step, 3);
    case Technique::SimpleColouring: return simpleColouring(p, step);
    }
    return false;
}

} // namespace

const TechniqueInfo& techniqueInfo(Technique technique) { return kTechniques[static_cast<std::size_t>(technique)]; }

TechniqueSet techniquesUpToTier(int tier) {
    TechniqueSet set = 0;
    for (int t = 0; t < kTechniqueCount; ++t) {
        if (kTechniques[static_cast<std::size_t>(t)].tier <= tier) {
            set |= TechniqueSet{1} << t;
        }
    }
    return set;
}

std::string Grade::techniqueList() const {
    std::string list;
    for (int t = 0; t < kTechniqueCount; ++t) {
        if (uses[static_cast<std::size_t>(t)] > 0) {
            if (!list.empty()) {
                list += ',';
            }
            list += kTechniques[static_cast<std::size_t>(t)].name;
        }
    }
    return list;
}

std::string_view bandName(Band band) {
    switch (band) {
    case Band::Easy: return "easy";
    case Band::Difficult: return "difficult";
    case Band::Master: return "master";
    }
    return "easy";
}

bool fitsBand(const Grade& grade, Band band) {
    if (!grade.solved) {
        return false;
    }
    return band == Band::Easy ? grade.hardestTier <= 1 : grade.hardestTier == static_cast<int>(band);
}

Grader::Grader(const HouseSet& houses) : houses_(houses) {}

Grade Grader::grade(const Grid& puzzle, TechniqueSet allowed, bool keepSteps) const {
    Grade result;
    if (puzzle.size != houses_.size()) {
        return result;
    }
    Pencil pencil(houses_, puzzle);
    Step step{Technique::HiddenSingle, {}, {}};
    while (pencil.open() > 0 && !pencil.broken()) {
        bool progress = false;
        for (int t = 0; t < kTechniqueCount && !progress; ++t) {
            const auto technique = static_cast<Technique>(t);
            if (!(allowed & techniqueBit(technique))) {
                continue;
            }
            step.technique = technique;
            step.placed.clear();
            step.removed.clear();
            progress = apply(technique, pencil, step);
        }
        if (!progress) {
            break;
        }
        const auto t = static_cast<std::size_t>(step.technique);
        const int count = step.placed.empty() ? 1 : static_cast<int>(step.placed.size());
        result.uses[t] += count;
        result.rating += count * kTechniques[t].weight;
        result.hardestTier = std::max(result.hardestTier, kTechniques[t].tier);
        if (keepSteps) {
            result.steps.push_back(step);
        }
    }
    result.solved = pencil.open() == 0 && !pencil.broken();
    return result;
}

} // namespace levelgen
