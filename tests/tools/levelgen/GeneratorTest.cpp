/*
 * Makes packs from fixed seeds and checks the levels in memory and on disk. findPack supplies the
 * description of a pack, generateLevels makes the levels of one difficulty, and writePack puts a
 * whole pack into a TempDir, where its files are compared with the committed ones and verified.
 * The last two tests provoke failures and look at the error text.
 */
#include "tools/levelgen/Generator.h"

#include "tools/levelgen/Verifier.h"

#include "tests/tools/levelgen/Fixtures.h"
#include "tests/tools/levelgen/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace levelgen;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are, so the comparison really is byte for byte.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RegeneratedPack : public ::testing::TestWithParam<const char*> {};

} // namespace

// The committed packs are exactly what the documented seed makes, file for file and byte for byte.
TEST_P(RegeneratedPack, MatchesTheCommittedFiles) {
    // Dereferenced unchecked: each name in the list of test values below must be one that findPack
    // knows.
    const PackInfo& pack = *findPack(GetParam());
    TempDir temp;
    std::string error;
    ASSERT_TRUE(writePack(pack, kPackSeed, temp.path(), error)) << error;
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(committedPacks() / pack.dir)) {
        const fs::path made = temp.path() / pack.dir / entry.path().filename();
        ASSERT_TRUE(fs::exists(made)) << made;
        EXPECT_EQ(readText(made), readText(entry.path())) << entry.path().filename();
        ++files;
    }
    // Each level has two files, puzzle and answer: one difficulty of 60 levels makes 120. The
    // count also catches an empty committed folder, for which the loop would compare nothing.
    EXPECT_EQ(files, static_cast<std::size_t>(2 * pack.difficulties * pack.levels));
    const Verdict verdict = verifyPack(temp.path() / pack.dir, pack);
    EXPECT_TRUE(verdict.ok) << verdict.fault;
}

INSTANTIATE_TEST_SUITE_P(Packs, RegeneratedPack,
                         ::testing::Values("json_g4", "json_g6", "json_g9", "json_g9_p", "json_g9_x"));

TEST(Generator, TheSeedDecidesTheLevels) {
    const PackInfo& pack = *findPack("json_g6");
    auto lines = [&](std::uint64_t seed) {
        std::vector<std::string> puzzles;
        for (const Level& level : generateLevels(pack, 1, seed)) {
            puzzles.push_back(level.puzzle.toLine());
        }
        return puzzles;
    };
    const auto first = lines(99);
    EXPECT_EQ(first.size(), 60u);
    // The same seed must repeat the levels exactly, and the very next seed must already change
    // them.
    EXPECT_EQ(lines(99), first);
    EXPECT_NE(lines(100), first);
}

TEST(Generator, LevelsRiseFromManyGivensToFew) {
    const PackInfo& pack = *findPack("json_g4");
    const auto levels = generateLevels(pack, 1, kPackSeed);
    // Out of 16 cells, the first level shows at least 11 and the last at most 6.
    EXPECT_GE(levels.front().puzzle.givens(), 11);
    EXPECT_LE(levels.back().puzzle.givens(), 6);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // Equal ratings may follow each other, but a rating must not drop.
        EXPECT_LE(levels[i - 1].grade.rating, levels[i].grade.rating) << "level " << i + 1;
    }
}

TEST(Generator, GivesUpOnABandTheBoardCannotReach) {
    // 4 x 4 puzzles do not come near the master band.
    const PackInfo impossible{"json_g4", 4, SetKind::Standard, 3, 1, 12, 4};
    // Difficulty 3 is out of reach, so the search has to end with an empty list instead of running
    // on.
    EXPECT_TRUE(generateLevels(impossible, 3, kPackSeed).empty());
    TempDir temp;
    std::string error;
    EXPECT_FALSE(writePack(impossible, kPackSeed, temp.path(), error));
    EXPECT_NE(error.find("json_g4: only 0 of 1 levels of difficulty"), std::string::npos) << error;
}

TEST(Generator, ReportsAFolderItCannotWrite) {
    TempDir temp;
    // The temporary stream closes at the end of this statement, so the file is in place before
    // writePack wants a folder of the same name.
    std::ofstream(temp.path() / "json_g4") << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(writePack(*findPack("json_g4"), kPackSeed, temp.path(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}
