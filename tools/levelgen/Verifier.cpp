/*
 * Checks puzzle packs on disk by solving and grading them again. For one pack the folder listing
 * is settled first; then the levels are walked by difficulty and number, and each passes through
 * loading, the answer check, the puzzle check and the grade check in that order. A helper that
 * finds a fault writes it to the shared verdict and returns false or an empty result, which ends
 * the run. The pack-wide entry point sums the level counts and stops at the first pack that fails.
 */
#include "tools/levelgen/Verifier.h"

#include "tools/levelgen/Grader.h"
#include "tools/levelgen/LevelFile.h"
#include "tools/levelgen/Solver.h"

#include <optional>
#include <set>

namespace levelgen {

namespace {

// Good for a single run: verdict_ and seen_ accumulate and are not reset. The pack is held by
// reference and must outlive the checker.
class PackChecker {
public:
    PackChecker(const std::filesystem::path& dir, const PackInfo& pack)
        : dir_(dir), pack_(pack), houses_(*HouseSet::make(pack.size, pack.kind)), solver_(houses_), grader_(houses_) {}

    Verdict run() {
        if (!std::filesystem::is_directory(dir_)) {
            return fail("", "the folder is missing");
        }
        if (!namesComplete()) {
            return verdict_;
        }
        for (int difficulty = 1; difficulty <= pack_.difficulties; ++difficulty) {
            // Starts again for each difficulty, so ratings must not fall within a difficulty but
            // may drop from the last level of one to the first of the next.
            int lastRating = 0;
            for (int level = 1; level <= pack_.levels; ++level) {
                if (!checkLevel(difficulty, level, lastRating)) {
                    return verdict_;
                }
                // Counted only after passing, so a fault in the fifth level leaves a count of 4.
                ++verdict_.levels;
            }
        }
        return verdict_;
    }

private:
    Verdict fail(const std::string& file, const std::string& what) {
        verdict_.ok = false;
        verdict_.fault = std::string(pack_.dir) + (file.empty() ? "" : "/" + file) + ": " + what;
        return verdict_;
    }

    bool namesComplete() {
        std::set<std::string> expected;
        for (int difficulty = 1; difficulty <= pack_.difficulties; ++difficulty) {
            for (int level = 1; level <= pack_.levels; ++level) {
                expected.insert(puzzleFileName(pack_, difficulty, level));
                expected.insert(answerFileName(pack_, difficulty, level));
            }
        }
        std::set<std::string> present;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
            present.insert(entry.path().filename().string());
        }
        // When the folder cannot be opened the loop above does not run and present stays empty.
        // Testing the error first reports that cause rather than a missing file.
        if (ec) {
            fail("", "the folder cannot be read: " + ec.message());
            return false;
        }
        // Both sets are sorted, so the name reported does not depend on the order of the directory
        // listing. A misnamed file shows up as the missing name, since this loop runs before the
        // one for extra files.
        for (const std::string& name : expected) {
            if (!present.count(name)) {
                fail(name, "the file is missing");
                return false;
            }
        }
        for (const std::string& name : present) {
            if (!expected.count(name)) {
                fail(name, "a file that belongs to no level");
                return false;
            }
        }
        return true;
    }

    std::optional<Grid> load(const std::string& name, FileRole role) {
        std::string error;
        auto grid = readLevelFile(dir_ / name, houses_, role, error);
        if (!grid) {
            fail(name, error);
        }
        return grid;
    }

    bool checkLevel(int difficulty, int level, int& lastRating) {
        const std::string name = puzzleFileName(pack_, difficulty, level);
        const std::string answerName = answerFileName(pack_, difficulty, level);
        const auto puzzle = load(name, FileRole::Puzzle);
        // The answer is read only once the puzzle has loaded, so a puzzle fault is not overwritten
        // by a later one, and a loaded answer implies a loaded puzzle.
        const auto answer = puzzle ? load(answerName, FileRole::Answer) : std::nullopt;
        if (!answer) {
            return false;
        }
        // The order matters: the answer is proved consistent before the givens are compared with
        // it, and grading runs only on a puzzle with exactly one solution.
        return checkAnswer(answerName, *answer) && checkPuzzle(name, *puzzle, *answer) &&
               checkGrade(name, *puzzle, difficulty, level, lastRating);
    }

    bool checkAnswer(const std::string& name, const Grid& answer) {
        const int broken = houses_.firstBrokenHouse(answer);
        if (broken >= 0) {
            fail(name, "the answer repeats a digit in " + houseName(broken));
            return false;
        }
        return true;
    }

    bool checkPuzzle(const std::string& name, const Grid& puzzle, const Grid& answer) {
        for (int cell = 0; cell < houses_.cellCount(); ++cell) {
            if (puzzle.cells[cell] != 0 && puzzle.cells[cell] != answer.cells[cell]) {
                fail(name, "the given " + std::to_string(puzzle.cells[cell]) + " at " + cellName(cell) +
                               " differs from the answer's " + std::to_string(answer.cells[cell]));
                return false;
            }
        }
        // Stopping at two is enough to tell none, one and several apart without counting every
        // solution.
        const int solutions = solver_.countSolutions(puzzle, 2);
        if (solutions != 1) {
            fail(name, solutions == 0 ? "the puzzle has no solution" : "the puzzle has more than one solution");
            return false;
        }
        if (!seen_.insert(puzzle.toLine()).second) {
            fail(name, "the same puzzle as an earlier level of the pack");
            return false;
        }
        return true;
    }

    bool checkGrade(const std::string& name, const Grid& puzzle, int difficulty, int level, int& lastRating) {
        const Grade grade = grader_.grade(puzzle);
        const Band band = bandOf(pack_, difficulty);
        const std::string needs = grade.techniqueList().empty() ? "nothing" : grade.techniqueList();
        if (!grade.solved) {
            fail(name, "the puzzle cannot be solved without guessing (after " + needs + ")");
            return false;
        }
        if (!fitsBand(grade, band)) {
            fail(name, "needs " + needs + ", outside the " + std::string(bandName(band)) + " band");
            return false;
        }
        // Equal ratings pass: 40, 40, 55 is accepted, while a following 50 fails and the message
        // names the level before it.
        if (grade.rating < lastRating) {
            fail(name, "rating " + std::to_string(grade.rating) + " is below the " + std::to_string(lastRating) +
                           " of level " + std::to_string(level - 1));
            return false;
        }
        lastRating = grade.rating;
        return true;
    }

    // Columns count from 0 at the left and rows from 0 at the bottom, while cells are numbered
    // from the top. On a 9 by 9 grid, cell 12 is column 3, row 8 - 1 = 7.
    std::string cellName(int cell) const {
        const int n = houses_.size();
        return "column " + std::to_string(cell % n) + ", row " + std::to_string(n - 1 - cell / n);
    }

    std::string houseName(int house) const {
        // Indexed by the numeric value of the house kind, so the order here must follow that enum.
        static constexpr const char* kKinds[] = {"a row", "a column", "a box", "a diagonal", "a window"};
        const House& h = houses_.houses()[static_cast<std::size_t>(house)];
        return std::string(kKinds[static_cast<int>(h.kind)]) + " (through " + cellName(h.cells[0]) + ")";
    }

    std::filesystem::path dir_;
    const PackInfo& pack_;
    // Must stay declared before solver_ and grader_: members are initialised in declaration order,
    // and both are built from it.
    HouseSet houses_;
    Solver solver_;
    Grader grader_;
    std::set<std::string> seen_;
    Verdict verdict_;
};

} // namespace

Verdict verifyPack(const std::filesystem::path& packDir, const PackInfo& pack) {
    return PackChecker(packDir, pack).run();
}

Verdict verifyAll(const std::filesystem::path& sdDir) {
    Verdict all;
    for (const PackInfo& pack : packs()) {
        const Verdict one = verifyPack(sdDir / pack.dir, pack);
        // Added before the fault test, so the total includes the levels that passed in the failing
        // pack.
        all.levels += one.levels;
        if (!one.ok) {
            all.ok = false;
            all.fault = one.fault;
            return all;
        }
    }
    return all;
}

} // namespace levelgen
