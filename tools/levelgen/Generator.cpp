/*
 * Builds the levels of a pack and writes them to files. For each difficulty, writePack calls
 * generateLevels, which sets up one LevelMaker on a random stream of its own and asks it for
 * puzzles until the pack is full or the tries run out. The maker keeps one generator across tries,
 * so a failed try also moves the stream on and shapes the levels that follow. Levels are sorted by
 * rating once all are found, and only that order gives them their numbers and file names.
 */
#include "tools/levelgen/Generator.h"

#include "tools/levelgen/LevelFile.h"
#include "tools/levelgen/Solver.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <optional>
#include <set>

namespace levelgen {

namespace {

// Where removing givens stops: the easy band spreads its levels from many givens to few, the
// harder bands take away all they can.
int givensFloor(const PackInfo& pack, Band band, int index, int count) {
    // A floor of 0 leaves the stopping to the checks in make. The count test also keeps a pack of
    // one level from dividing by zero below.
    if (band != Band::Easy || count < 2) {
        return 0;
    }
    // With 50 as most, 30 as fewest and 5 levels, index 0 gives 50, index 2 gives 50 - 20 * 2 / 4
    // = 40 and index 4 gives 30. The division truncates the part taken away, so a fractional floor
    // rounds up.
    return pack.mostGivens - (pack.mostGivens - pack.fewestGivens) * index / (count - 1);
}

// Far more than any pack needs (the master bands take a few tries a level), but a bound: a band that
// a board cannot reach ends with an error instead of a search without end.
constexpr int kTriesPerLevel = 1000;

class LevelMaker {
public:
    // Keeps a reference to the houses, so they must outlive the maker. The band's number doubles
    // as the highest tier its puzzles may need.
    LevelMaker(const HouseSet& houses, Band band, std::uint64_t seed)
        : houses_(houses), solver_(houses), grader_(houses), band_(band),
          ceiling_(techniquesUpToTier(static_cast<int>(band))), rng_(seed) {}

    // A random full grid, then givens taken away in random order while the puzzle keeps one
    // solution and stays within the band's techniques; nothing when the result misses the band.
    std::optional<Level> make(int floor) {
        Level level;
        level.answer = solver_.randomSolution(rng_);
        level.puzzle = level.answer;
        std::vector<int> order(static_cast<std::size_t>(houses_.cellCount()));
        std::iota(order.begin(), order.end(), 0);
        rng_.shuffle(order.begin(), order.end());
        int givens = houses_.cellCount();
        // One pass is enough for uniqueness: taking away more givens never lowers the number of
        // solutions, so a cell that had to stay for that reason would have to stay later too.
        for (int cell : order) {
            if (givens <= floor) {
                break;
            }
            const std::uint8_t value = level.puzzle.cells[cell];
            level.puzzle.cells[cell] = 0;
            // The order matters for cost and meaning: the grader runs only on puzzles that already
            // have exactly one solution.
            if (solver_.countSolutions(level.puzzle, 2) == 1 && grader_.grade(level.puzzle, ceiling_).solved) {
                --givens;
            } else {
                level.puzzle.cells[cell] = value;
            }
        }
        // Graded again without the ceiling, to get the rating and hardest tier of the finished
        // puzzle. The ceiling only rules out puzzles that are too hard; this check drops those
        // that came out too easy, such as a master try that needs nothing above tier 2.
        level.grade = grader_.grade(level.puzzle);
        if (!fitsBand(level.grade, band_)) {
            return std::nullopt;
        }
        return level;
    }

private:
    const HouseSet& houses_;
    Solver solver_;
    Grader grader_;
    Band band_;
    TechniqueSet ceiling_;
    Rng rng_;
};

// Folds the pack's directory name into the seed one character at a time, mixing between characters
// so that their order counts. The difficulty goes in last, which gives different difficulties of
// one pack different seeds. Renaming the directory therefore changes the levels.
std::uint64_t streamSeed(std::uint64_t seed, const PackInfo& pack, int difficulty) {
    std::uint64_t stream = seed;
    for (char c : pack.dir) {
        // The cast avoids sign extension where char is signed, so the seed is the same on those
        // platforms too.
        stream = Rng::mix(stream) ^ static_cast<unsigned char>(c);
    }
    return Rng::mix(stream) ^ static_cast<std::uint64_t>(difficulty);
}

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // still reported.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

std::vector<Level> generateLevels(const PackInfo& pack, int difficulty, std::uint64_t seed) {
    const auto houses = HouseSet::make(pack.size, pack.kind);
    const Band band = bandOf(pack, difficulty);
    LevelMaker maker(*houses, band, streamSeed(seed, pack, difficulty));
    std::vector<Level> levels;
    std::set<std::string> seen;
    // The bound is shared by the whole difficulty, not counted per level: 20 levels get 20000
    // tries together, however they are spread.
    for (int tries = 0; static_cast<int>(levels.size()) < pack.levels && tries < kTriesPerLevel * pack.levels; ++tries) {
        // The floor follows the number of levels found so far, so a failed or duplicate try is
        // repeated with the same floor.
        const auto level = maker.make(givensFloor(pack, band, static_cast<int>(levels.size()), pack.levels));
        if (level && seen.insert(level->puzzle.toLine()).second) {
            levels.push_back(*level);
        }
    }
    // A stable sort keeps levels of equal rating in the order they were found, so the numbering
    // for a seed does not hang on how the library sorts.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.grade.rating < b.grade.rating; });
    return levels;
}

bool writePack(const PackInfo& pack, std::uint64_t seed, const std::filesystem::path& outDir, std::string& error) {
    const auto houses = HouseSet::make(pack.size, pack.kind);
    const std::filesystem::path dir = outDir / pack.dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    for (int difficulty = 1; difficulty <= pack.difficulties; ++difficulty) {
        const std::vector<Level> levels = generateLevels(pack, difficulty, seed);
        // Tested before any file of this difficulty is written. Files of lower difficulties are
        // already on disk by then and stay there.
        if (static_cast<int>(levels.size()) < pack.levels) {
            error = std::string(pack.dir) + ": only " + std::to_string(levels.size()) + " of " +
                    std::to_string(pack.levels) + " levels of difficulty " + std::to_string(difficulty) + " found";
            return false;
        }
        for (int level = 1; level <= pack.levels; ++level) {
            const Level& made = levels[static_cast<std::size_t>(level - 1)];
            if (!writeFile(dir / puzzleFileName(pack, difficulty, level), levelFileText(made.puzzle, *houses), error) ||
                !writeFile(dir / answerFileName(pack, difficulty, level), levelFileText(made.answer, *houses), error)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace levelgen
