#pragma once

#include "tools/levelgen/Grid.h"
#include "tools/levelgen/HouseSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// The solving techniques in the order a person tries them, easiest first.
enum class Technique : std::uint8_t {
    HiddenSingle,
    NakedSingle,
    LockedCandidates,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    XWing,
    XYWing,
    Swordfish,
    SimpleColouring,
};
inline constexpr int kTechniqueCount = 11;

struct TechniqueInfo {
    std::string_view name;
    // 1 singles, 2 locked candidates and subsets, 3 everything beyond.
    int tier;
    // Rating points for each use.
    int weight;
};
const TechniqueInfo& techniqueInfo(Technique technique);

using TechniqueSet = std::uint32_t;
constexpr TechniqueSet techniqueBit(Technique t) { return TechniqueSet{1} << static_cast<int>(t); }
inline constexpr TechniqueSet kAllTechniques = (TechniqueSet{1} << kTechniqueCount) - 1;
// Every technique of the given tier and below.
TechniqueSet techniquesUpToTier(int tier);

// A digit placed in or removed from a cell (cells in reading order as drawn).
struct Deduction {
    int cell;
    int digit;
    bool operator==(const Deduction&) const = default;
};

// One use of a technique: singles place digits, the others remove candidates.
struct Step {
    Technique technique;
    std::vector<Deduction> placed;
    std::vector<Deduction> removed;
};

struct Grade {
    bool solved = false;
    std::array<int, kTechniqueCount> uses{};
    int rating = 0;
    // Highest tier among the techniques used, 0 when the puzzle was already full.
    int hardestTier = 0;
    std::vector<Step> steps;

    bool used(Technique t) const { return uses[static_cast<int>(t)] > 0; }
    // The names of the techniques used, easiest first, joined by ','.
    std::string techniqueList() const;
};

// The difficulty bands of the packs.
enum class Band { Easy = 1, Difficult = 2, Master = 3 };
std::string_view bandName(Band band);
// Easy: singles only; difficult: locked candidates or subsets and nothing harder; master: at least
// one technique beyond subsets. Every band is solved without guessing.
bool fitsBand(const Grade& grade, Band band);

// Solves as a person would: the easiest technique that makes progress is applied, then the
// search starts again from the singles. A puzzle that runs out of techniques is not solved.
class Grader {
public:
    explicit Grader(const HouseSet& houses);

    Grade grade(const Grid& puzzle, TechniqueSet allowed = kAllTechniques, bool keepSteps = false) const;

private:
    const HouseSet& houses_;
};

} // namespace levelgen
