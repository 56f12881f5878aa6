/*
 * Checks that verifying level packs passes the committed ones and names the first fault in a
 * spoiled one. For each fault the pack is copied to a scratch folder, one change is made to the
 * copy, and the start of the reported message is compared. The helpers change files as text or
 * write new levels through the solver, so that a spoiled pack stays sound in other respects and
 * the intended rule is the one that trips.
 */
#include "tools/levelgen/Verifier.h"

#include "tools/levelgen/LevelFile.h"
#include "tools/levelgen/Solver.h"

#include "tests/tools/levelgen/Fixtures.h"
#include "tests/tools/levelgen/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace levelgen;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the first occurrence of `from` in a file.
void edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = readText(path);
    // A fatal check leaves only this helper, before anything is written; the calling test goes on.
    ASSERT_NE(text.find(from), std::string::npos) << path << " lacks " << from;
    text.replace(text.find(from), from.size(), to);
    writeText(path, text);
}

// Rewrites the value digit of every entry of a level file.
void mapValues(const fs::path& path, char (*change)(char)) {
    std::string text = readText(path);
    for (std::size_t i = 0; i + 8 < text.size(); ++i) {
        // An entry such as "0:3:0:4" is nine characters long, quotes included, so its quotes are 8
        // apart and the value sits at 7. A closing quote never matches by mistake: the next quote
        // comes 3 characters later within a row and 7 later across rows.
        if (text[i] == '"' && text[i + 8] == '"') {
            text[i + 7] = change(text[i + 7]);
        }
    }
    writeText(path, text);
}

// Difficulty counts from 1 while file names count from 0, so difficulty 2, level 1 of the 9 x 9
// pack is 9_1_1.json. The puzzle must have exactly one solution, which the solver supplies as the
// answer file.
void writeLevel(const fs::path& dir, const PackInfo& pack, int difficulty, int level, const char* puzzleLine) {
    const auto houses = HouseSet::make(pack.size, pack.kind);
    const Grid puzzle = gridOf(puzzleLine);
    Grid answer;
    ASSERT_EQ(Solver(*houses).countSolutions(puzzle, 2, &answer), 1);
    writeText(dir / puzzleFileName(pack, difficulty, level), levelFileText(puzzle, *houses));
    writeText(dir / answerFileName(pack, difficulty, level), levelFileText(answer, *houses));
}

// Copies puzzle and answer together, so that the pair still agrees and only the level's place in
// the pack is wrong.
void copyLevel(const fs::path& dir, const PackInfo& pack, int fromDifficulty, int from, int toDifficulty, int to) {
    fs::copy_file(dir / puzzleFileName(pack, fromDifficulty, from), dir / puzzleFileName(pack, toDifficulty, to),
                  fs::copy_options::overwrite_existing);
    fs::copy_file(dir / answerFileName(pack, fromDifficulty, from), dir / answerFileName(pack, toDifficulty, to),
                  fs::copy_options::overwrite_existing);
}

struct Fault {
    const char* name;
    const char* pack;
    // Gets the scratch copy of the pack's folder, never the committed one.
    std::function<void(const fs::path& dir, const PackInfo& pack)> spoil;
    std::string fault;
};

} // namespace

TEST(Verifier, StopsAtTheFirstFaultAndNamesIt) {
    // The file named is where the fault shows, not always the one changed. With level 60 copied
    // over level 1, it is level 2 whose rating falls below the one before it. The x pack is
    // overwritten with the plain 9 x 9 files, which have the same names and shape but answers that
    // ignore the diagonals.
    const Fault faults[] = {
        {"missing answer", "json_g4", [](const fs::path& d, const PackInfo&) { fs::remove(d / "a4_0_17.json"); },
         "json_g4/a4_0_17.json: the file is missing"},
        {"stray file", "json_g4", [](const fs::path& d, const PackInfo&) { writeText(d / "4_0_61.json", "[]"); },
         "json_g4/4_0_61.json: a file that belongs to no level"},
        {"broken JSON", "json_g4",
         [](const fs::path& d, const PackInfo&) { writeText(d / "4_0_9.json", readText(d / "4_0_9.json").substr(0, 50)); },
         "json_g4/4_0_9.json: not valid JSON"},
        {"wrong box digit", "json_g6", [](const fs::path& d, const PackInfo&) { edit(d / "a6_0_4.json", "\"3:5:1:", "\"3:5:0:"); },
         "json_g6/a6_0_4.json: entry \"3:5:0:"},
        {"answer repeats a digit", "json_g4",
         [](const fs::path& d, const PackInfo&) {
             const std::string text = readText(d / "a4_0_3.json");
             // The searched text is 7 characters long, so this is the value of the bottom-left
             // cell. A full row already holds each digit from 1 to 4, so putting any other digit
             // there repeats one.
             const char old = text[text.find("\"0:0:2:") + 7];
             edit(d / "a4_0_3.json", std::string("\"0:0:2:") + old, std::string("\"0:0:2:") + (old == '1' ? '2' : '1'));
         },
         "json_g4/a4_0_3.json: the answer repeats a digit in a row (through column 0, row 0)"},
        {"given differs from the answer", "json_g4",
         [](const fs::path& d, const PackInfo&) {
             // Digits 1 and 2 trade places: still a valid grid, but no longer the givens' answer.
             mapValues(d / "a4_0_1.json", [](char v) { return v == '1' ? '2' : v == '2' ? '1' : v; });
         },
         "json_g4/4_0_1.json: the given "},
        {"more than one solution", "json_g4",
         [](const fs::path& d, const PackInfo& p) {
             // An empty board has no given that could disagree with the answer file, so the check
             // for a single solution is the one that fails.
             writeText(d / "4_0_10.json", levelFileText(gridOf("................"), *HouseSet::make(p.size, p.kind)));
         },
         "json_g4/4_0_10.json: the puzzle has more than one solution"},
        {"same puzzle twice", "json_g6", [](const fs::path& d, const PackInfo& p) { copyLevel(d, p, 1, 20, 1, 21); },
         "json_g6/6_0_21.json: the same puzzle as an earlier level of the pack"},
        {"rating falls", "json_g4", [](const fs::path& d, const PackInfo& p) { copyLevel(d, p, 1, 60, 1, 1); },
         "json_g4/4_0_2.json: rating "},
        {"easy puzzle among the difficult", "json_g9",
         [](const fs::path& d, const PackInfo& p) { writeLevel(d, p, 2, 1, kKnownPuzzles[0].puzzle); },
         "json_g9/9_1_1.json: needs hidden-single, outside the difficult band"},
        {"master puzzle among the difficult", "json_g9",
         [](const fs::path& d, const PackInfo& p) { writeLevel(d, p, 2, 30, kKnownPuzzles[8].puzzle); },
         "json_g9/9_1_30.json: needs hidden-single,xy-wing, outside the difficult band"},
        {"guessing among the masters", "json_g9",
         [](const fs::path& d, const PackInfo& p) { writeLevel(d, p, 3, 30, kNeedsGuessing); },
         "json_g9/9_2_30.json: the puzzle cannot be solved without guessing"},
        {"x pack checked with its diagonals", "json_g9_x",
         [](const fs::path& d, const PackInfo&) { fs::copy(committedPacks() / "json_g9", d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
         },
         "json_g9_x/a9_0_1.json: the answer repeats a digit in a diagonal"},
        {"missing folder", "json_g9_p", [](const fs::path& d, const PackInfo&) { fs::remove_all(d); },
         "json_g9_p: the folder is missing"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // Declared inside the loop so that its folder is removed before the next fault builds the
        // same path again.
        TempDir temp;
        const PackInfo& pack = *findPack(f.pack);
        const fs::path dir = temp.path() / pack.dir;
        fs::copy(committedPacks() / pack.dir, dir);
        f.spoil(dir, pack);
        const Verdict verdict = verifyPack(dir, pack);
        EXPECT_FALSE(verdict.ok);
        // Only the start is compared, which leaves out details such as the exact given or the
        // rating figures.
        EXPECT_EQ(verdict.fault.substr(0, f.fault.size()), f.fault) << "got: " << verdict.fault;
    }
}

TEST(Verifier, PassesACompleteCopyOfThePacks) {
    TempDir temp;
    fs::copy(committedPacks(), temp.path(), fs::copy_options::recursive);
    const Verdict verdict = verifyAll(temp.path());
    EXPECT_TRUE(verdict.ok) << verdict.fault;
    // The total guards against a pass that skipped levels; it has to change when levels are added
    // to or taken from the packs.
    EXPECT_EQ(verdict.levels, 390);
}
