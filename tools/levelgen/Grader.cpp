/*
 * Grades a puzzle by solving it on pencil marks, one use of a technique at a time. Grader::grade
 * loops over applyEasiest, which tries the techniques in enum order and fills a Step, and record
 * then adds that step to the uses, the rating and the hardest tier. The table of names, tiers and
 * weights serves both the scoring and the choice of allowed techniques. One Step is reused for the
 * whole run, so it is cleared before each attempt and copied only when the steps are kept.
 */
#include "tools/levelgen/Grader.h"

#include "tools/levelgen/Pencil.h"
#include "tools/levelgen/Singles.h"

#include <algorithm>

namespace levelgen {

namespace {

// Rows are indexed by the value of Technique, so both must keep the same order. A new technique
// needs a row here, an enumerator, a higher kTechniqueCount and a case in apply. The columns are
// name, tier and weight.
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

using grading::Pencil;

bool apply(Technique t, Pencil& p, Step& step) {
    using namespace grading;
    // Pairs and triples share one function, as do x-wing and swordfish; the last argument is the
    // size of the pattern.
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

// Applies the easiest allowed technique that makes progress; the step tells which and what it did.
bool applyEasiest(Pencil& p, Step& step, TechniqueSet allowed) {
    for (int t = 0; t < kTechniqueCount; ++t) {
        const auto technique = static_cast<Technique>(t);
        if (!(allowed & techniqueBit(technique))) {
            continue;
        }
        // Set before the attempt, because record uses it to find the table row once the attempt
        // succeeds.
        step.technique = technique;
        step.placed.clear();
        step.removed.clear();
        if (apply(technique, p, step)) {
            return true;
        }
    }
    return false;
}

// A single counts once per digit placed, any other technique once per use.
void record(Grade& grade, const Step& step, bool keepSteps) {
    // A step that places three hidden singles adds 3 uses and 3 * 1 points, while an x-wing that
    // removes five candidates adds 1 use and 20 points.
    const auto t = static_cast<std::size_t>(step.technique);
    const int count = step.placed.empty() ? 1 : static_cast<int>(step.placed.size());
    grade.uses[t] += count;
    grade.rating += count * kTechniques[t].weight;
    grade.hardestTier = std::max(grade.hardestTier, kTechniques[t].tier);
    if (keepSteps) {
        grade.steps.push_back(step);
    }
}

} // namespace

const TechniqueInfo& techniqueInfo(Technique technique) { return kTechniques[static_cast<std::size_t>(technique)]; }

// Tier 1 sets bits 0 and 1, giving 3; tier 2 sets bits 0 to 6, giving 127; tier 3 gives 2047, the
// same as kAllTechniques.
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

// Easy also takes tier 0, a grid that was already full. The other bands need their exact tier, so
// a puzzle solved with singles alone is not difficult, and one that stops at tier 2 is not master.
bool fitsBand(const Grade& grade, Band band) {
    if (!grade.solved) {
        return false;
    }
    return band == Band::Easy ? grade.hardestTier <= 1 : grade.hardestTier == static_cast<int>(band);
}

Grader::Grader(const HouseSet& houses) : houses_(houses) {}

// A puzzle of another size than the houses gets the default grade, which is unsolved with rating
// 0.
Grade Grader::grade(const Grid& puzzle, TechniqueSet allowed, bool keepSteps) const {
    Grade result;
    if (puzzle.size != houses_.size()) {
        return result;
    }
    Pencil pencil(houses_, puzzle);
    Step step{Technique::HiddenSingle, {}, {}};
    // The loop ends when the board is full, when it contradicts itself or when no allowed
    // technique makes progress. It relies on a technique returning true only if it changed
    // something; otherwise it would repeat the same step forever.
    while (pencil.open() > 0 && !pencil.broken() && applyEasiest(pencil, step, allowed)) {
        record(result, step, keepSteps);
    }
    // Both tests are needed, since leaving the loop with no open cells does not rule out a
    // contradiction.
    result.solved = pencil.open() == 0 && !pencil.broken();
    return result;
}

} // namespace levelgen
