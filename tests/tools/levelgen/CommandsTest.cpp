/*
 * Runs the levelgen commands inside the test process through runCommand, with string streams in
 * place of the standard ones, and checks exit code, output and error text. In these cases 0 means
 * success, 1 that the input or the files were at fault, and 2 that the command line was wrong.
 * Tests that write files do so in a TempDir, and a generated pack is read back with the verify
 * command.
 */
#include "tools/levelgen/Commands.h"

#include "tools/levelgen/HexUnits.h"

#include "tests/tools/levelgen/Fixtures.h"
#include "tests/tools/levelgen/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace levelgen;

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// args begins with the command word, without a program name; an empty list is the call without any
// command.
Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCommand(args, in, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(Commands, SolvePrintsTheCountAndTheOnlySolution) {
    // Five lines, each with another outcome. The third is kNeedsGuessing with a 3 in its second
    // cell, where its one solution has a 2, so no solution is left. The second ends in \r\n and
    // the fourth in spaces, neither of which may count as cells.
    const std::string input = std::string(kKnownPuzzles[0].puzzle) + "\n" + kTwoSolutions + "\r\n" +
                              "93..4...71.....6.....3.9..4............26.8...65..3.4..8..7.9..3.76......5.1.....\n" +
                              ".1...2.....2...4  \n" + "12345\n";
    const Outcome r = run({"solve"}, input);
    EXPECT_EQ(r.code, 1);
    // The grid follows the count only when that is 1. The bad line still gets an answer of its
    // own, so output lines match input lines.
    EXPECT_EQ(r.out, "1 " + std::string(kKnownPuzzles[0].solution) + "\n2\n0\n1 4123324114322314\ninvalid\n");
    EXPECT_EQ(r.err, "levelgen: line 5: 5 cells; a puzzle has 16, 36 or 81\n");
}

// Input is read in large blocks and answers written in large ones: lines that straddle a block, a
// last line without its end of line and mixed sizes all come back in order, one answer each.
TEST(Commands, SolveAnswersEveryLineOfALongInput) {
    const std::string unique = kKnownPuzzles[0].puzzle;
    const std::string small = ".1...2.....2...4";
    std::string input;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        // Small puzzles come at every i with i % 7 == 3 and \r\n at every fifth line. As 7 and 5
        // share no factor, both sizes meet both line ends within 35 lines.
        const bool big = i % 7 != 3;
        input += (big ? unique : small) + (i % 5 == 0 ? "\r\n" : "\n");
        expected += big ? "1 " + std::string(kKnownPuzzles[0].solution) + "\n" : "1 4123324114322314\n";
    }
    // The answer differs from all those before it, so a lost last line shows.
    input += kTwoSolutions;
    expected += "2\n";
    const Outcome r = run({"solve"}, input);
    // A puzzle with two solutions is an answer, not a failure.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

TEST(Commands, SolveGradesAndKnowsTheSets) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    // Entry 8 of the known puzzles is the XY-wing one. A full grid is rated 0 and needs nothing,
    // while one that needs guessing has no rating at all. kXPuzzle appears twice: it has one
    // solution with the x set and two without it.
    const Case cases[] = {
        {{"solve", "--grade"}, kKnownPuzzles[8].puzzle,
         "1 " + std::string(kKnownPuzzles[8].solution) + " rating=81 needs=hidden-single,xy-wing\n"},
        {{"solve", "--grade"}, kNeedsGuessing,
         "1 " + std::string(kNeedsGuessingSolution) + " rating=none needs=hidden-single,locked-candidates,guessing\n"},
        {{"solve", "--grade"}, kKnownPuzzles[0].solution,
         "1 " + std::string(kKnownPuzzles[0].solution) + " rating=0 needs=nothing\n"},
        {{"solve", "--set", "x"}, kXPuzzle, "1 " + std::string(kXSolution) + "\n"},
        {{"solve", "--set", "percent"}, kPercentPuzzle, "1 " + std::string(kPercentSolution) + "\n"},
        {{"solve"}, kXPuzzle, "2\n"},
        {{"solve", "--set", "percent"}, "3..2", "invalid\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args, c.input + "\n").out, c.out) << c.input;
    }
}

TEST(Commands, MisuseIsExplainedWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{}, "usage: levelgen COMMAND"},
        {{"shuffle"}, "levelgen: unknown command shuffle"},
        {{"generate"}, "levelgen: generate needs one --out DIR"},
        {{"generate", "--out"}, "levelgen: generate: --out needs a value"},
        {{"generate", "--out", "x", "--seed", "12ab"}, "levelgen: the seed \"12ab\" is not a whole number"},
        {{"generate", "--out", "x", "--pack", "json_g5"}, "levelgen: no pack is called json_g5"},
        {{"verify"}, "levelgen: verify needs one folder"},
        {{"solve", "--set", "diagonal"}, "levelgen: the set is standard, x or percent, not diagonal"},
        {{"solve", "--fast"}, "levelgen: solve: unknown option --fast"},
        {{"solve", "puzzles.txt"}, "levelgen: solve: unexpected argument puzzles.txt"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.err;
        // Only the start is compared, so more text, such as the rest of the usage, may follow.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << "got: " << r.err;
    }
    // Help that was asked for goes to the output with code 0, unlike the usage printed for a
    // missing command, which goes to the error stream with code 2.
    for (const std::string command : {"generate", "verify", "solve", "hex-units"}) {
        const Outcome help = run({command, "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_NE(help.out.find("usage: levelgen"), std::string::npos);
    }
}

TEST(Commands, VerifyReportsTheFaultyFile) {
    TempDir temp;
    // The temporary folder exists but is empty, so the pack's own folder is the one reported.
    const Outcome missing = run({"verify", temp.path().string(), "--pack", "json_g4"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "levelgen: " + (temp.path() / "json_g4").string() + ": the folder is missing\n");

    const Outcome good = run({"verify", committedPacks().string(), "--pack", "json_g4", "--pack", "json_g6"});
    EXPECT_EQ(good.code, 0) << good.err;
    // --pack may be repeated; two packs of 60 levels make the 120.
    EXPECT_EQ(good.out, "levelgen: 120 levels in 2 packs verified\n");
}

TEST(Commands, GenerateAndHexUnitsWriteTheirFiles) {
    TempDir temp;
    const Outcome generated = run({"generate", "--out", temp.path().string(), "--pack", "json_g4", "--seed", "3"});
    EXPECT_EQ(generated.code, 0) << generated.err;
    EXPECT_EQ(generated.out, "levelgen: wrote json_g4 (60 levels, seed 3)\n");
    // What generate wrote must pass verify, which ties the two commands to the same file names and
    // format.
    EXPECT_EQ(run({"verify", temp.path().string(), "--pack", "json_g4"}).code, 0);

    // Without --out the table goes to the output, with it into the file.
    EXPECT_EQ(run({"hex-units"}).out, hex::unitTableJson(hex::unitTableFromGeometry()));
    const std::string file = (temp.path() / "unitInfo.json").string();
    EXPECT_EQ(run({"hex-units", "--out", file}).code, 0);
    // The parent folders do not exist and the command is expected to fail, not to create them. The
    // code is 1 and not 2, because the command line itself is right.
    const Outcome unwritable = run({"hex-units", "--out", (temp.path() / "no" / "such" / "unitInfo.json").string()});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}
