/*
 * Pins the neighbour table of a 61-cell hexagonal board from several sides. A committed JSON file
 * is parsed into a table with six neighbours per cell, -1 where there is none, and compared with
 * the table computed from the geometry, both as values and byte for byte. Further tests check the
 * links against the cell centres, count the gaps along the rim and follow lines across the whole
 * board. The last test feeds altered copies of the generated text to the parser and checks the
 * message each one gets.
 */
#include "tools/levelgen/HexUnits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using namespace levelgen::hex;

namespace {

// The order matches the columns of the table, clockwise from the upper left, so opposite
// directions are three apart. Cell 0 reads {-1, -1, 1, 6, 5, -1}: nothing above it, 1 to the
// right, 6 and 5 below, nothing to the left.
enum Direction { UpLeft, UpRight, Right, DownRight, DownLeft, Left };

UnitTable committedTable() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/res/6/unitInfo.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto table = parseUnitTable(text.str(), error);
    // A failed parse marks the test as failed but does not stop it; the caller then carries on
    // with a default table.
    EXPECT_TRUE(table) << error;
    return table.value_or(UnitTable{});
}

// The cells from `start` to the edge of the board in one direction.
std::vector<int> walk(const UnitTable& table, int start, int direction) {
    std::vector<int> line;
    // The size check ends the walk on a table whose links form a ring and never reach -1. It lets
    // through at most 62 cells, one more than the board has, so such a line cannot pass for a real
    // one.
    for (int cell = start; cell >= 0 && line.size() <= kCellCount; cell = table[cell][direction]) {
        line.push_back(cell);
    }
    return line;
}

int missing(const UnitTable& table, int cell) {
    int count = 0;
    for (int n : table[cell]) {
        count += n == -1;
    }
    return count;
}

} // namespace

TEST(HexUnits, TheCommittedTableIsTheGeometrysTable) {
    const UnitTable table = committedTable();
    EXPECT_EQ(table, unitTableFromGeometry());
    // Equal values are not enough: the text is compared too, so a change in spacing or line ends
    // also fails. Binary mode keeps the line ends untranslated.
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/res/6/unitInfo.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), unitTableJson(unitTableFromGeometry())) << "regenerate with levelgen hex-units";
    EXPECT_EQ(table[0], (std::array<int, 6>{-1, -1, 1, 6, 5, -1}));
}

TEST(HexUnits, NeighboursSitAtTheDirectionsOffsets) {
    const UnitTable table = committedTable();
    for (int cell = 0; cell < kCellCount; ++cell) {
        for (int d = 0; d < kDirectionCount; ++d) {
            const int n = table[cell][d];
            // An existing neighbour has to sit exactly here. Where the table holds -1, no cell of
            // the board may sit here, so a forgotten link is caught as well as a wrong one.
            const Offset want{centre(cell).x + directionOffsets()[d].x, centre(cell).y + directionOffsets()[d].y};
            if (n >= 0) {
                EXPECT_EQ(centre(n), want) << cell << " towards " << d;
                // Going back the opposite way returns to the cell.
                EXPECT_EQ(table[n][(d + 3) % 6], cell) << cell << " towards " << d;
            } else {
                for (int other = 0; other < kCellCount; ++other) {
                    EXPECT_NE(centre(other), want) << cell << " towards " << d << " misses " << other;
                }
            }
        }
    }
}

TEST(HexUnits, CornersLackThreeNeighboursEdgesTwoInnerCellsNone) {
    const UnitTable table = committedTable();
    const std::set<int> corners{0, 4, 26, 34, 56, 60};
    int edges = 0;
    int inner = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int row = rowOf(cell);
        const bool onRim = row == 0 || row == kRowCount - 1 || cell == firstOfRow(row) ||
                           cell == firstOfRow(row) + rowLength(row) - 1;
        // Corners lie on the rim too, so they have to be tested first. Cell 5, which opens the
        // second row, lacks its upper-left and left neighbours and expects 2.
        const int expected = corners.count(cell) ? 3 : onRim ? 2 : 0;
        EXPECT_EQ(missing(table, cell), expected) << "cell " << cell;
        edges += expected == 2;
        inner += expected == 0;
    }
    // The rim has 24 cells, 6 corners and 18 others; with the 37 inner cells that makes 61.
    EXPECT_EQ(edges, 18);
    EXPECT_EQ(inner, 37);
}

TEST(HexUnits, LinesOfTheBoard) {
    const UnitTable table = committedTable();
    const int firsts[] = {0, 5, 11, 18, 26, 35, 43, 50, 56};
    const std::size_t lengths[] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
    for (int row = 0; row < kRowCount; ++row) {
        EXPECT_EQ(firstOfRow(row), firsts[row]);
        EXPECT_EQ(walk(table, firsts[row], Right).size(), lengths[row]) << "row " << row;
    }
    // The long diagonals run corner to corner, nine cells each.
    EXPECT_EQ(walk(table, 0, DownRight), (std::vector<int>{0, 6, 13, 21, 30, 39, 47, 54, 60}));
    EXPECT_EQ(walk(table, 4, DownLeft), (std::vector<int>{4, 9, 15, 22, 30, 38, 45, 51, 56}));

    // The clearing search: rows from their first cell, then down from the top row and up from the
    // bottom row in both diagonal directions. It walks 29 lines, 27 of them different: the long
    // diagonals come twice, once from each end.
    std::vector<std::vector<int>> walks;
    for (int first : firsts) {
        walks.push_back(walk(table, first, Right));
    }
    for (int top = 0; top <= 4; ++top) {
        walks.push_back(walk(table, top, DownLeft));
        walks.push_back(walk(table, top, DownRight));
    }
    for (int bottom = 56; bottom <= 60; ++bottom) {
        walks.push_back(walk(table, bottom, UpLeft));
        walks.push_back(walk(table, bottom, UpRight));
    }
    // Sets drop the walking order, so 0 to 60 going down-right and 60 to 0 going up-left become
    // one entry. That leaves nine lines in each of the three directions.
    std::set<std::set<int>> distinct;
    for (const auto& line : walks) {
        EXPECT_GE(line.size(), 5u);
        EXPECT_LE(line.size(), 9u);
        distinct.insert(std::set<int>(line.begin(), line.end()));
    }
    EXPECT_EQ(walks.size(), 29u);
    EXPECT_EQ(distinct.size(), 27u);
    // Every cell lies on one line of each of the three directions.
    std::vector<int> onLines(kCellCount);
    for (const auto& line : distinct) {
        for (int cell : line) {
            ++onLines[cell];
        }
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        EXPECT_EQ(onLines[cell], 3) << "cell " << cell;
    }
}

TEST(HexUnits, ReadsTheTableAsTheGameDoesAndRefusesIncompleteOnes) {
    const std::string good = unitTableJson(unitTableFromGeometry());
    // Changes the first match only. The searched text must occur, because replace throws when find
    // returns npos. The comma after the number keeps "serialNum": 1 from matching 10 to 19.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string error; // empty: the table reads as the geometry's
    };
    // Extra blanks between the numbers are accepted. Renumbering cell 1 as 0 is reported as a
    // duplicate rather than as a missing cell 1, and an empty array is reported through cell 0,
    // the first one absent.
    const Case cases[] = {
        {good, ""},
        {replaced("\"-1 -1 1 6 5 -1\"", "\" -1  -1 1 6  5 -1 \""), ""},
        {replaced("\"-1 -1 1 6 5 -1\"", "\"-1 -1 1 6 5\""), "serialNum 0: \"adjacent\" holds 5 numbers, not 6"},
        {replaced("\"-1 -1 1 6 5 -1\"", "\"-1 -1 1 6 5 61\""), "serialNum 0: neighbour 61 is not a cell or -1"},
        {replaced("\"-1 -1 1 6 5 -1\"", "[-1, -1, 1, 6, 5, -1]"), "serialNum 0 has no string \"adjacent\""},
        {replaced("\"serialNum\": 1,", "\"serialNum\": 0,"), "serialNum 0 is listed twice"},
        {replaced("\"serialNum\": 60,", "\"serialNum\": 61,"), "serialNum 61 is outside 0 to 60"},
        {replaced("\"serialNum\": 7,", "\"serialNum\": \"7\","), "an element has no integer \"serialNum\""},
        {replaced("\"serialNum\": 60, \"adjacent\": \"54 55 -1 -1 -1 59\"", "\"serialNum\": 60, \"x\": 1"),
         "serialNum 60 has no string \"adjacent\""},
        {"{}", "the root is not an array"},
        {"[", "not valid JSON"},
        {"[]", "serialNum 0 is missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto table = parseUnitTable(c.text, error);
        if (c.error.empty()) {
            ASSERT_TRUE(table) << error;
            EXPECT_EQ(*table, unitTableFromGeometry());
        } else {
            EXPECT_FALSE(table) << c.error;
            EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        }
    }
}
