/*
 * Holds the puzzles, solutions and small helpers that the levelgen tests share. A board is a
 * string of 81 characters, nine to a row, with a dot for an empty cell. The command tests pass
 * these strings to solve as they are, while the grader tests turn them into a Grid with gridOf.
 * The generator, grader and command tests find the committed level files through committedPacks.
 */
#pragma once

#include "tools/levelgen/Grader.h"

#include <filesystem>
#include <string>

// Puzzles made with the generator and kept because of what they need; each with its one solution.
struct KnownPuzzle {
    // The hardest technique the puzzle calls for. GraderTest checks that no later one in the enum
    // is used, and that without this one the puzzle takes a harder one or stays unsolved.
    levelgen::Technique needs;
    const char* puzzle;
    const char* solution;
};

// Tests pick entries 0, 2 and 8 by position, so new puzzles belong at the end.
inline constexpr KnownPuzzle kKnownPuzzles[] = {
    {levelgen::Technique::HiddenSingle,
     "....9...8.....2..7....6......5..4.193.9...85.4...2.....1.65...3..3..1.7.8..3..6..",
     "276593148598412367134768592765834219329176854481925736912657483643281975857349621"},
    {levelgen::Technique::NakedSingle,
     ".1.93....7....4..5...............38.....4.1..9.41.7........5.7.2...7....5.7..6.42",
     "415932768723864915689751423176529384852643197934187256348295671261478539597316842"},
    {levelgen::Technique::LockedCandidates,
     "..25....7...2.136..8.....4..7..5..9..3....8....5...6..9..8.3....2....7.98....6...",
     "362584917549271368781369542478652193136947825295138674917823456623415789854796231"},
    {levelgen::Technique::NakedPair,
     "..53.8...9...54..8...6..3...1.....2....59..3...9.....62....5..1168.........2.3...",
     "645378912932154678781629345317486529826591734459732186273865491168947253594213867"},
    {levelgen::Technique::HiddenPair,
     "9....5.3..1...4.....83....9.7....4...64..39.51.....28.......1.7...95.34...6....5.",
     "927815634513694728648372519372589461864123975159746283435268197281957346796431852"},
    {levelgen::Technique::NakedTriple,
     ".5..2.9....67.9....8.......3...15.6........14.7...2.93...45..7..3..984..........6",
     "453126987216789345789534621324915768598367214671842593862453179137698452945271836"},
    {levelgen::Technique::HiddenTriple,
     "5..6...1...7.....2.6...1....4...9......416...3.......6.9.7.2.4.4.....8.5.7.....23",
     "584627319137894562962531784246389157759416238318275496893752641421963875675148923"},
    {levelgen::Technique::XWing,
     ".4.586..........1.6..19.5.....23...4..56.81.........3........8.....79..32.8...6..",
     "741586392589723416632194578817235964395648127426917835953462781164879253278351649"},
    {levelgen::Technique::XYWing,
     ".8..1..64...4..9...1.........3..6.2.7.......8....9.1....8..3..16..82....2..5.7..3",
     "987215364356478912412639857143786529769152438825394176578963241634821795291547683"},
    {levelgen::Technique::Swordfish,
     "..4..1.89.3...6..5....286...4.6..........9...6.74......2....4..38.....16......2.3",
     "264751389738946125195328647943617852812539764657482931526193478389274516471865293"},
    {levelgen::Technique::SimpleColouring,
     "12....8........1.7..349........69.....5.3.2....1.25.49......5.87...12...3........",
     "126357894594286137873491652247169385985734216631825749419673528758912463362548971"},
};

// One solution, but none of the grader's techniques finishes it.
inline constexpr const char* kNeedsGuessing =
    "9...4...71.....6.....3.9..4............26.8...65..3.4..8..7.9..3.76......5.1.....";
// Lets the grader test check the deductions made before the techniques run out.
inline constexpr const char* kNeedsGuessingSolution =
    "923846517148725693576319284892451376431267859765983142684572931317698425259134768";

// The hidden-single puzzle without its first given: two solutions.
inline constexpr const char* kTwoSolutions =
    "........8.....2..7....6......5..4.193.9...85.4...2.....1.65...3..3..1.7.8..3..6..";

// Master puzzles of the x and percent sets: unique only with the extra houses of their set.
inline constexpr const char* kXPuzzle =
    "46..8.3..2..43......51..4....7.......8.......1...4......1.....8....526.....6.....";
// Here both diagonals hold each digit once: 4 1 5 2 6 8 9 3 7 from the top left and 2 9 4 3 6 5 1
// 7 8 from the top right.
inline constexpr const char* kXSolution =
    "469785312218436795735129486547213869382967154196548273651374928974852631823691547";
inline constexpr const char* kPercentPuzzle =
    "5.............85..1...3...........6.....2........93..52..9...7.8......4.3........";
// Here the diagonal from the top right holds each digit once, 9 1 8 7 2 6 4 5 3, and so do two
// extra blocks: rows and columns 2 to 4, and rows and columns 6 to 8. The other diagonal repeats
// digits.
inline constexpr const char* kPercentSolution =
    "528146739493278516176539824981457362635821497742693185214985673857362941369714258";

// These are the files in the source tree, so tests read them and write their own output elsewhere.
inline std::filesystem::path committedPacks() { return std::filesystem::path(TW_SOURCE_DIR) / "assets/res/sd"; }

// The result of fromLine is dereferenced unchecked, so line must be a board that parses, as the
// constants above are.
inline levelgen::Grid gridOf(const char* line) { return *levelgen::Grid::fromLine(line); }
