// Speed of the level tools on the committed packs: uniqueness checks per second (target: at least
// 50,000 a second on the master puzzles) and the whole level set generated and graded (target:
// under 30 s on one core).
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Grader.h"
#include "tools/levelgen/LevelFile.h"
#include "tools/levelgen/Solver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace levelgen;

namespace {

// The pointers are borrowed from the Puzzles object that made the sample, so a sample must not
// outlive it.
struct Sample {
    const Solver* solver;
    const Grader* grader;
    Grid puzzle;
};

// The 9 x 9 puzzles of the committed packs; `onlyMaster` keeps difficulty 3.
class Puzzles {
public:
    // Reads every puzzle up front, so file access and parsing stay out of the timed loops.
    // Starting at difficulty 3 means that a pack with fewer difficulties adds no master puzzles.
    explicit Puzzles(bool onlyMaster) {
        const std::filesystem::path sd = std::filesystem::path(TW_SOURCE_DIR) / "assets/res/sd";
        for (const PackInfo& pack : packs()) {
            if (pack.size != 9) {
                continue;
            }
            // Each pack gets one house set, solver and grader, shared by all its puzzles. They are
            // held by unique_ptr so that their addresses stay the same when the vectors grow; the
            // samples keep those addresses.
            houses_.push_back(std::make_unique<HouseSet>(*HouseSet::make(pack.size, pack.kind)));
            solvers_.push_back(std::make_unique<Solver>(*houses_.back()));
            graders_.push_back(std::make_unique<Grader>(*houses_.back()));
            for (int difficulty = onlyMaster ? 3 : 1; difficulty <= pack.difficulties; ++difficulty) {
                for (int level = 1; level <= pack.levels; ++level) {
                    std::string error;
                    const auto puzzle = readLevelFile(sd / pack.dir / puzzleFileName(pack, difficulty, level),
                                                      *houses_.back(), FileRole::Puzzle, error);
                    // A level that cannot be read ends the program, since a smaller sample would
                    // give figures that cannot be compared.
                    if (!puzzle) {
                        std::fprintf(stderr, "levelgen_bench: %s\n", error.c_str());
                        std::abort();
                    }
                    samples_.push_back({solvers_.back().get(), graders_.back().get(), *puzzle});
                }
            }
        }
    }
    const std::vector<Sample>& samples() const { return samples_; }

private:
    // Members are destroyed in reverse order, so the samples go first and the house sets last,
    // after the solvers and graders built from them.
    std::vector<std::unique_ptr<HouseSet>> houses_;
    std::vector<std::unique_ptr<Solver>> solvers_;
    std::vector<std::unique_ptr<Grader>> graders_;
    std::vector<Sample> samples_;
};

void uniquenessChecks(benchmark::State& state, bool onlyMaster) {
    const Puzzles puzzles(onlyMaster);
    for (auto _ : state) {
        for (const Sample& s : puzzles.samples()) {
            // Two solutions are enough to show that a puzzle is not unique, so the search is given
            // a limit of 2 and need not find the rest. Only a count of 1 passes.
            const int count = s.solver->countSolutions(s.puzzle, 2);
            if (count != 1) {
                state.SkipWithError("a committed puzzle is not unique");
            }
            benchmark::DoNotOptimize(count);
        }
    }
    // One iteration goes through all the puzzles, so the items are single checks: 10 iterations
    // over 90 puzzles count as 900, and the rate reads as checks per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.samples().size()));
    state.counters["puzzles"] = static_cast<double>(puzzles.samples().size());
}

void BM_UniquenessCheckMaster(benchmark::State& state) { uniquenessChecks(state, true); }
BENCHMARK(BM_UniquenessCheckMaster);

void BM_UniquenessCheckAll9x9(benchmark::State& state) { uniquenessChecks(state, false); }
BENCHMARK(BM_UniquenessCheckAll9x9);

void BM_GradeAll9x9(benchmark::State& state) {
    const Puzzles puzzles(false);
    for (auto _ : state) {
        for (const Sample& s : puzzles.samples()) {
            // Using the rating keeps the compiler from dropping the grading as unused work.
            benchmark::DoNotOptimize(s.grader->grade(s.puzzle).rating);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.samples().size()));
}
BENCHMARK(BM_GradeAll9x9);

// All 390 levels of the five packs, generated and graded with the committed seed.
void BM_GenerateWholeLevelSet(benchmark::State& state) {
    int levels = 0;
    for (auto _ : state) {
        // Starts again in every iteration, so the counter shows the size of one set, 390, and not
        // the 1170 of three rounds.
        levels = 0;
        for (const PackInfo& pack : packs()) {
            for (int difficulty = 1; difficulty <= pack.difficulties; ++difficulty) {
                levels += static_cast<int>(generateLevels(pack, difficulty, kPackSeed).size());
            }
        }
    }
    state.counters["levels"] = levels;
}
// The count is fixed at three because one round can take many seconds; the library would otherwise
// choose the number itself.
BENCHMARK(BM_GenerateWholeLevelSet)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
