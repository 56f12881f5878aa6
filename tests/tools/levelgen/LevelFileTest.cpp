/*
 * Checks the text format of level files in both directions. A grid is written as one inner array
 * per row, each entry a string of column, row, box and value, and read back against the same house
 * set, which fixes the board size and the box numbers. The reader also takes a role, since a
 * puzzle may hold empty cells and an answer may not. Altered copies of a good file check the error
 * messages.
 */
#include "tools/levelgen/LevelFile.h"

#include "tests/tools/levelgen/Fixtures.h"

#include <gtest/gtest.h>

using namespace levelgen;

TEST(LevelFile, WritesOneRowPerInnerArrayWithRowZeroAtTheBottom) {
    const auto houses = HouseSet::make(9, SetKind::Standard);
    Grid grid;
    // The cell at column 3, row 1 of the file (second row from the bottom), box 7 as drawn.
    grid.cells[(8 - 1) * 9 + 3] = 7;
    const std::string text = levelFileText(grid, *houses);
    // The top row is written first, so the first entry has row 8, the highest, and an empty cell
    // is written as value 0.
    EXPECT_EQ(text.substr(0, 16), "[\n  [\"0:8:0:0\", ");
    EXPECT_NE(text.find("\"3:1:7:7\""), std::string::npos);
    EXPECT_NE(text.find("\"8:0:8:0\"]\n]\n"), std::string::npos);

    const auto small = HouseSet::make(4, SetKind::Standard);
    // The same grid as a line starts with 4123, the top row, which becomes the entries of file row
    // 3. The last inner array is row 0 and has no comma after it.
    EXPECT_EQ(levelFileText(gridOf("4123324114322314"), *small),
              "[\n"
              "  [\"0:3:0:4\", \"1:3:0:1\", \"2:3:1:2\", \"3:3:1:3\"],\n"
              "  [\"0:2:0:3\", \"1:2:0:2\", \"2:2:1:4\", \"3:2:1:1\"],\n"
              "  [\"0:1:2:1\", \"1:1:2:4\", \"2:1:3:3\", \"3:1:3:2\"],\n"
              "  [\"0:0:2:2\", \"1:0:2:3\", \"2:0:3:1\", \"3:0:3:4\"]\n"
              "]\n");
}

TEST(LevelFile, ReadsBackWhatItWrites) {
    struct Case {
        int size;
        SetKind kind;
        const char* grid;
        FileRole role;
    };
    // Puzzles here contain blanks and answers are complete, because the answer role refuses a 0.
    const Case cases[] = {
        {4, SetKind::Standard, ".1...2.....2...4", FileRole::Puzzle},
        {6, SetKind::Standard, "463512251346512634634251125463346125", FileRole::Answer},
        {9, SetKind::X, kXPuzzle, FileRole::Puzzle},
        {9, SetKind::Percent, kPercentSolution, FileRole::Answer},
    };
    for (const Case& c : cases) {
        const auto houses = HouseSet::make(c.size, c.kind);
        std::string error;
        const auto read = parseLevelFile(levelFileText(gridOf(c.grid), *houses), *houses, c.role, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->toLine(), gridOf(c.grid).toLine());
    }
}

TEST(LevelFile, RefusesFilesOfAnyOtherShape) {
    const auto houses = HouseSet::make(4, SetKind::Standard);
    // This grid is one that ReadsBackWhatItWrites accepts as a puzzle, so a refusal below comes
    // from the change made to it.
    const std::string good = levelFileText(gridOf(".1...2.....2...4"), *houses);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        FileRole role;
        std::string error;
    };
    // Messages count inner arrays and entries from 1, but columns, rows and boxes from 0. The
    // altered entries keep their other fields right, so that one rule is broken at a time: 1:3:1:1
    // is in its place but names box 1 instead of 0. The final case is unaltered and fails only
    // through its role.
    const Case cases[] = {
        {good.substr(0, 40), FileRole::Puzzle, "not valid JSON"},
        {"{}", FileRole::Puzzle, "the root is not an array"},
        {"[[], [], []]", FileRole::Puzzle, "the root holds 3 rows; the board has 4"},
        {replaced("[\"0:3:0:0\", \"1:3:0:1\", \"2:3:1:0\", \"3:3:1:0\"]", "7"), FileRole::Puzzle,
         "inner array 1 is not an array of 4 entries"},
        {replaced("\"1:3:0:1\", ", ""), FileRole::Puzzle, "inner array 1 is not an array of 4 entries"},
        {replaced("\"1:3:0:1\"", "13"), FileRole::Puzzle, "inner array 1, entry 2 is not a string"},
        {replaced("\"1:3:0:1\"", "\"1:3:0\""), FileRole::Puzzle, "entry \"1:3:0\" is not four digits separated by ':'"},
        {replaced("\"1:3:0:1\"", "\"1-3-0-1\""), FileRole::Puzzle, "is not four digits separated by ':'"},
        {replaced("\"1:3:0:1\"", "\"1:2:0:1\""), FileRole::Puzzle,
         "entry \"1:2:0:1\" is out of place: expected column 1, row 3"},
        {replaced("\"1:3:0:1\"", "\"1:3:1:1\""), FileRole::Puzzle, "entry \"1:3:1:1\" has box 1; the cell is in box 0"},
        {replaced("\"1:3:0:1\"", "\"1:3:0:5\""), FileRole::Puzzle, "has value 5; a puzzle holds 0 to 4"},
        {good, FileRole::Answer, "entry \"0:3:0:0\" has value 0; an answer holds 1 to 4"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelFile(c.text, *houses, c.role, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

TEST(LevelFile, AMissingFileIsAFault) {
    std::string error;
    const auto houses = HouseSet::make(4, SetKind::Standard);
    // The test relies on the json_g4 pack having no level 61. The message is compared whole, so it
    // must not mention the path.
    EXPECT_FALSE(readLevelFile(committedPacks() / "json_g4" / "4_0_61.json", *houses, FileRole::Puzzle, error));
    EXPECT_EQ(error, "cannot be read");
}
