/*
 * Grades puzzles whose needs are known and checks both the verdict and the way to it. Each test
 * builds a HouseSet for a board size and kind, gives it to a Grader and grades a grid with all
 * techniques or a limited mask of them. Where steps are recorded, expectStepsAgreeWith compares
 * each deduction with the solution, so a wrong one is caught even if the puzzle ends unsolved. The
 * last test does this for the committed packs.
 */
#include "tools/levelgen/Grader.h"

#include "tools/levelgen/LevelFile.h"
#include "tools/levelgen/Packs.h"
#include "tools/levelgen/Solver.h"

#include "tests/tools/levelgen/Fixtures.h"

#include <gtest/gtest.h>

using namespace levelgen;

namespace {

// Every placement must be the solution's digit and no removal may take the solution's digit away.
void expectStepsAgreeWith(const Grade& grade, const Grid& solution, const std::string& what) {
    // With no steps recorded this loop checks nothing; all callers pass true as the third argument
    // of grade.
    for (const Step& step : grade.steps) {
        const std::string name(techniqueInfo(step.technique).name);
        EXPECT_FALSE(step.placed.empty() && step.removed.empty()) << what << ": " << name << " did nothing";
        for (const Deduction& d : step.placed) {
            EXPECT_EQ(d.digit, solution.cells[d.cell]) << what << ": " << name << " placed at " << d.cell;
        }
        for (const Deduction& d : step.removed) {
            // Where the solution has a 7, removing a 3 from the cell is right and removing the 7
            // is an error.
            EXPECT_NE(d.digit, solution.cells[d.cell]) << what << ": " << name << " removed at " << d.cell;
        }
    }
}

// Walks the techniques in enum order and keeps the last one used: uses at 0 and 8 give 8. This
// relies on the enum running from easy to hard. With none used the result is -1, below every
// technique.
int hardestUsed(const Grade& grade) {
    int hardest = -1;
    for (int t = 0; t < kTechniqueCount; ++t) {
        hardest = grade.uses[static_cast<std::size_t>(t)] ? t : hardest;
    }
    return hardest;
}

} // namespace

TEST(Grader, EachKnownPuzzleNeedsItsTechniqueAndNothingHarder) {
    const auto houses = HouseSet::make(9, SetKind::Standard);
    const Grader grader(*houses);
    for (const KnownPuzzle& known : kKnownPuzzles) {
        const std::string name(techniqueInfo(known.needs).name);
        const Grade grade = grader.grade(gridOf(known.puzzle), kAllTechniques, true);
        EXPECT_TRUE(grade.solved) << name;
        EXPECT_TRUE(grade.used(known.needs)) << name << " graded as " << grade.techniqueList();
        // The check before this one shows that the technique was used, this one that nothing after
        // it in the enum was.
        EXPECT_EQ(hardestUsed(grade), static_cast<int>(known.needs)) << name << " graded as " << grade.techniqueList();
        EXPECT_EQ(grade.hardestTier, techniqueInfo(known.needs).tier) << name;
        expectStepsAgreeWith(grade, gridOf(known.solution), name);
        // Without the technique the puzzle needs something harder or cannot be finished.
        const Grade without = grader.grade(gridOf(known.puzzle), kAllTechniques & ~techniqueBit(known.needs));
        // Either outcome will do, since a harder technique may stand in for the one left out.
        EXPECT_TRUE(!without.solved || hardestUsed(without) > static_cast<int>(known.needs)) << name;
    }
}

TEST(Grader, APuzzleThatNeedsGuessingIsRejectedByEveryBand) {
    const auto houses = HouseSet::make(9, SetKind::Standard);
    const Grade grade = Grader(*houses).grade(gridOf(kNeedsGuessing), kAllTechniques, true);
    EXPECT_FALSE(grade.solved);
    // The solve stops part of the way, yet the steps made until then must still be right.
    expectStepsAgreeWith(grade, gridOf(kNeedsGuessingSolution), "guessing");
    for (Band band : {Band::Easy, Band::Difficult, Band::Master}) {
        // An unsolved grade fits no band, however easy the steps it did make.
        EXPECT_FALSE(fitsBand(grade, band)) << bandName(band);
    }
}

TEST(Grader, BandsFollowTheTechniquesNeeded) {
    struct Case {
        Technique needs;
        Band band;
    };
    const Case cases[] = {
        {Technique::HiddenSingle, Band::Easy},         {Technique::NakedSingle, Band::Easy},
        {Technique::LockedCandidates, Band::Difficult}, {Technique::HiddenTriple, Band::Difficult},
        {Technique::XWing, Band::Master},               {Technique::SimpleColouring, Band::Master},
    };
    const auto houses = HouseSet::make(9, SetKind::Standard);
    for (const Case& c : cases) {
        // The result is dereferenced unchecked, so each technique in the cases needs an entry in
        // kKnownPuzzles.
        const auto known = std::find_if(std::begin(kKnownPuzzles), std::end(kKnownPuzzles),
                                        [&](const KnownPuzzle& k) { return k.needs == c.needs; });
        const Grade grade = Grader(*houses).grade(gridOf(known->puzzle));
        for (Band band : {Band::Easy, Band::Difficult, Band::Master}) {
            // Checked against all three bands: each puzzle must fit its own and be refused by the
            // other two.
            EXPECT_EQ(fitsBand(grade, band), band == c.band) << techniqueInfo(c.needs).name << " in " << bandName(band);
        }
    }
}

TEST(Grader, AllowedTechniquesCapTheSolve) {
    const auto houses = HouseSet::make(9, SetKind::Standard);
    const Grader grader(*houses);
    const Grid xyWing = gridOf(kKnownPuzzles[8].puzzle);
    // Guards the index: if the table were reordered, the tier checks below would be about another
    // puzzle.
    ASSERT_EQ(kKnownPuzzles[8].needs, Technique::XYWing);
    // The same puzzle stops at tier 2 and is finished at tier 3, so the mask alone makes the
    // difference. In the same way locked candidates lie above tier 1.
    EXPECT_FALSE(grader.grade(xyWing, techniquesUpToTier(2)).solved);
    EXPECT_TRUE(grader.grade(xyWing, techniquesUpToTier(3)).solved);
    EXPECT_FALSE(grader.grade(gridOf(kKnownPuzzles[2].puzzle), techniquesUpToTier(1)).solved);

    // A full grid counts as solved without any technique, hence tier 0 and rating 0.
    const Grade full = grader.grade(gridOf(kKnownPuzzles[0].solution));
    EXPECT_TRUE(full.solved);
    EXPECT_EQ(full.hardestTier, 0);
    EXPECT_EQ(full.rating, 0);
}

TEST(Grader, VariantHousesTakePartInTheSolve) {
    struct Case {
        SetKind kind;
        const char* puzzle;
        const char* solution;
    };
    const Case cases[] = {{SetKind::X, kXPuzzle, kXSolution}, {SetKind::Percent, kPercentPuzzle, kPercentSolution}};
    for (const Case& c : cases) {
        // The temporary house set lives until the end of this whole statement, so it is still
        // there while grade runs.
        const Grade variant = Grader(*HouseSet::make(9, c.kind)).grade(gridOf(c.puzzle), kAllTechniques, true);
        EXPECT_TRUE(variant.solved) << setKindName(c.kind);
        expectStepsAgreeWith(variant, gridOf(c.solution), std::string(setKindName(c.kind)));
        // With the standard houses alone the puzzle has more than one solution, so sound
        // deductions cannot finish it. This shows that the extra houses did the work above.
        EXPECT_FALSE(Grader(*HouseSet::make(9, SetKind::Standard)).grade(gridOf(c.puzzle)).solved);
    }
}

// Every deduction made on the committed packs agrees with the answer files.
TEST(Grader, DeductionsOnTheCommittedPacksAgreeWithTheirAnswers) {
    for (const PackInfo& pack : packs()) {
        const auto houses = HouseSet::make(pack.size, pack.kind);
        // One grader serves a whole pack, because size and kind are the same for all its levels.
        const Grader grader(*houses);
        // Difficulties and levels are both numbered from 1, as the file names expect.
        for (int difficulty = 1; difficulty <= pack.difficulties; ++difficulty) {
            for (int level = 1; level <= pack.levels; ++level) {
                std::string error;
                const auto dir = committedPacks() / pack.dir;
                const auto puzzle = readLevelFile(dir / puzzleFileName(pack, difficulty, level), *houses,
                                                  FileRole::Puzzle, error);
                const auto answer = readLevelFile(dir / answerFileName(pack, difficulty, level), *houses,
                                                  FileRole::Answer, error);
                // Both grids are dereferenced below, so an unreadable file ends the test here.
                ASSERT_TRUE(puzzle && answer) << error;
                const Grade grade = grader.grade(*puzzle, kAllTechniques, true);
                // Each committed level must be solvable by the techniques alone, without guessing.
                EXPECT_TRUE(grade.solved);
                expectStepsAgreeWith(grade, *answer, puzzleFileName(pack, difficulty, level));
            }
        }
    }
}
