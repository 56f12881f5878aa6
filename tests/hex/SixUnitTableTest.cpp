// The board's numbering and centres, the unit table as shipped, and how a table is read.

#include "hex/SixUnitTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/hex/HexModel.h"

namespace {

using hextest::kCells;

// Reads the JSON in the source tree, so the tests that call this judge the board's real data and
// not a copy kept beside them.
std::string shippedTable()
{
    return tw::testing::TempFolder::read(std::string(TW_SOURCE_DIR) + "/assets/res/6/unitInfo.json");
}

// Both arguments go in as raw JSON, so the caller writes any quotes itself. That lets the
// rejection cases pass a wrong type: a quoted "0" as the serial number, or an array where the
// neighbours should be a string.
std::string element(const std::string& serial, const std::string& adjacent)
{
    return "{\"serialNum\": " + serial + ", \"adjacent\": " + adjacent + "}";
}

TEST(SixBoardGeometry, RowsAndCentres)
{
    // The first cell of each row. The gaps give row lengths of 5, 6, 7, 8, 9, 8, 7 and 6, and the
    // last row runs from 56 to 60, which makes 61 cells.
    const std::vector<int> starts = {0, 5, 11, 18, 26, 35, 43, 50, 56};
    for (int row = 0; row < SixBoardGeometry::kRowCount; ++row) {
        EXPECT_EQ(SixBoardGeometry::rowStart(row), starts[static_cast<std::size_t>(row)]) << row;
        EXPECT_EQ(SixBoardGeometry::rowOf(starts[static_cast<std::size_t>(row)]), row);
    }
    // The loop looks up only first cells; this checks that the far end of the last row still
    // belongs to row 8.
    EXPECT_EQ(SixBoardGeometry::rowOf(60), 8);
    struct Case {
        int cell;
        tw::Vec2 centre;
    };
    // Cell 0 at (W / 2 - 156, H / 2 + 372); rows 68 apart and shifted by 39; row 4 centred.
    const Case cases[] = {{0, {219, 1039}}, {4, {531, 1039}}, {5, {180, 971}}, {26, {63, 767}},
                          {30, {375, 767}}, {34, {687, 767}}, {56, {219, 495}}, {60, {531, 495}}};
    // Within a row the cells are 78 apart, so cell 4 is at x = 219 + 4 * 78 = 531. Rows start
    // further left down to row 4 and come back after it: cell 26 is at 219 - 4 * 39 = 63, cell 56
    // at 219 again.
    for (const Case& c : cases) {
        EXPECT_EQ(SixBoardGeometry::cellCentre(c.cell, hextest::kPhone), c.centre) << c.cell;
    }
    EXPECT_EQ(SixBoardGeometry::cellCentre(30, {1000.5f, 1334.0f}), tw::Vec2(500.25f, 767.0f));
}

TEST(SixUnitTable, ShippedTableAgreesWithTheGeometry)
{
    SixUnitTable table;
    // The capture opens before the read, so an empty log means that no element was rejected and no
    // cell was reported as lacking an entry.
    tw::ScopedLogCapture log;
    table.read(shippedTable());
    EXPECT_TRUE(log.take().empty());
    int corners = 0;
    int edges = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        // A cell without an entry answers -1 in its directions, just as the rim does, so the entry
        // has to be checked before its neighbours mean anything.
        ASSERT_TRUE(table.hasEntry(cell)) << cell;
        int missing = 0;
        // The six directions run round the cell, so the opposite of d is three further on, modulo
        // 6. Right from cell 0 is cell 1, and left from cell 1 must be cell 0.
        for (int d = 0; d < kHeyDirectorCount; ++d) {
            const auto direction = static_cast<HeyDirector>(d);
            const int next = table.neighbour(cell, direction);
            EXPECT_EQ(next, hextest::neighbourOf(cell, direction)) << cell << " towards " << d;
            if (next < 0) {
                ++missing;
            } else {
                // The way back leads home.
                EXPECT_EQ(table.neighbour(next, static_cast<HeyDirector>((d + 3) % 6)), cell);
            }
        }
        EXPECT_TRUE(missing == 0 || missing == 2 || missing == 3) << cell;
        corners += missing == 3;
        edges += missing == 2;
    }
    // With five cells to a side the rim has 6 corners, which lack three neighbours, and 6 * 3 = 18
    // other cells, which lack two.
    EXPECT_EQ(corners, 6);
    EXPECT_EQ(edges, 18);
}

TEST(SixUnitTable, LinesFromTheEdgesAndTheLongDiagonals)
{
    SixUnitTable table;
    table.read(shippedTable());
    // Collects the start cell and then each next one until the table gives a negative neighbour. A
    // start with nothing in that direction yields just itself.
    const auto walkLine = [&table](int start, HeyDirector direction) {
        std::vector<int> cells{start};
        while (table.neighbour(cells.back(), direction) >= 0) {
            cells.push_back(table.neighbour(cells.back(), direction));
        }
        return cells;
    };
    // The steps are 6, 7, 8, 9, 9, 8, 7, 6: they grow with the rows down to the widest one and
    // shrink after it. Both diagonals pass through the centre, cell 30.
    EXPECT_EQ(walkLine(0, HEY_DOWN_RIGHT), (std::vector<int>{0, 6, 13, 21, 30, 39, 47, 54, 60}));
    EXPECT_EQ(walkLine(4, HEY_DOWN_LEFT), (std::vector<int>{4, 9, 15, 22, 30, 38, 45, 51, 56}));
    // Every line of the board, each 5 to 9 cells, is a walk from an edge cell.
    for (const auto& line : hextest::allLines()) {
        ASSERT_GE(line.size(), 5u);
        ASSERT_LE(line.size(), 9u);
        bool found = false;
        for (int start = 0; start < kCells && !found; ++start) {
            for (int d = 0; d < kHeyDirectorCount && !found; ++d) {
                std::vector<int> walked = walkLine(start, static_cast<HeyDirector>(d));
                // Sorting makes the walking direction irrelevant, but the model's lines must then
                // be in ascending order too. A walk begun in the middle of a line comes out
                // shorter and does not match.
                std::sort(walked.begin(), walked.end());
                found = walked == line;
            }
        }
        EXPECT_TRUE(found) << "line from " << line.front();
    }
}

TEST(SixUnitTable, Split)
{
    struct Case {
        std::string text;
        std::vector<int> numbers;
    };
    // Runs of separators count as one, and blank text gives no numbers. Each piece is read as far
    // as it is numeric: "12abc" gives 12, while "x" and "-" give 0 and keep their place. Values
    // beyond int stop at its limits.
    const Case cases[] = {
        {"-1 -1 1 6 5 -1", {-1, -1, 1, 6, 5, -1}},
        {"  0  1 2   3 4 5  ", {0, 1, 2, 3, 4, 5}},
        {"+7 x 12abc -", {7, 0, 12, 0}},
        {"", {}},
        {"   ", {}},
        {"99999999999 -99999999999", {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SixUnitTable::split(c.text, " "), c.numbers) << '"' << c.text << '"';
    }
    EXPECT_EQ(SixUnitTable::split("1,2,,3", ","), (std::vector<int>{1, 2, 3}));
}

TEST(SixUnitTable, BadElementsAreRejectedAndNamed)
{
    struct Case {
        std::string element;
        std::string log;
    };
    const Case cases[] = {
        {"{\"adjacent\": \"-1 -1 1 6 5 -1\"}", "element 1 rejected: \"serialNum\" is missing or not an integer"},
        {element("\"0\"", "\"-1 -1 1 6 5 -1\""), "element 1 rejected: \"serialNum\" is missing or not an integer"},
        {element("0.5", "\"-1 -1 1 6 5 -1\""), "element 1 rejected: \"serialNum\" is missing or not an integer"},
        {element("61", "\"-1 -1 1 6 5 -1\""), "element 1 rejected: \"serialNum\" 61 is outside 0 ... 60"},
        {element("-1", "\"-1 -1 1 6 5 -1\""), "element 1 rejected: \"serialNum\" -1 is outside 0 ... 60"},
        {"{\"serialNum\": 0}", "element 1 rejected: \"adjacent\" is missing or not a string"},
        {element("0", "[-1, -1, 1, 6, 5, -1]"), "element 1 rejected: \"adjacent\" is missing or not a string"},
        {element("0", "\"-1 -1 1 6 5\""), "element 1 rejected: \"adjacent\" holds 5 numbers, not six"},
        {element("0", "\"-1 -1 1 6 5 61\""), "element 1 rejected: \"adjacent\" names cell 61, which is not on the board"},
        {"7", "element 1 rejected: it is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Element 0 is valid and kept; element 1 is the bad one and must not replace it.
        const std::string json = '[' + element("0", "\"-1 -1 1 6 5 -1\"") + ", " + c.element + "]";
        SixUnitTable table;
        tw::ScopedLogCapture log;
        table.read(json);
        const std::vector<std::string> lines = log.take();
        // One line names the rejected element, and one sums up the cells still without an entry.
        // The assert guards the indexing below.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "unitInfo.json: " + c.log);
        EXPECT_NE(lines[1].find("the table is incomplete"), std::string::npos) << lines[1];
        EXPECT_EQ(table.neighbour(0, HEY_RIGHT), 1);
        EXPECT_EQ(table.neighbour(0, HEY_DOWN_RIGHT), 6);
        EXPECT_FALSE(table.hasEntry(1));
        EXPECT_EQ(table.neighbour(1, HEY_RIGHT), -1);
    }
}

TEST(SixUnitTable, UnreadableFilesLeaveTheTableEmpty)
{
    struct Case {
        std::string json;
        std::string firstLog;
    };
    const Case cases[] = {
        {"", "GetParseError The document is empty."},
        {"[{\"serialNum\": 0,", "GetParseError Missing a name for object member."},
        {"{\"serialNum\": 0, \"adjacent\": \"-1 -1 1 6 5 -1\"}",
         "unitInfo.json: the table is incomplete; no valid entry for cells 0 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SixUnitTable table;
        // The table is filled first, so the empty result shows that a failed read also drops what
        // an earlier one stored.
        table.read(shippedTable());
        tw::ScopedLogCapture log;
        table.read(c.json);
        const std::vector<std::string> lines = log.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].substr(0, c.firstLog.size()), c.firstLog);
        for (int cell = 0; cell < kCells; ++cell) {
            EXPECT_FALSE(table.hasEntry(cell));
        }
        // With the shipped data this walk would go on to cell 31; without entries it ends where it
        // starts.
        EXPECT_EQ(table.walk(30, {HEY_RIGHT}), std::vector<int>{30});
    }
}

TEST(SixUnitTable, LaterElementsReplaceEarlierOnesInAnyOrder)
{
    SixUnitTable table;
    table.read('[' + element("5", "\"-1 0 6 12 11 -1\"") + "," + element("5", "\"1 2 3 4 -1 -1\"") + "]");
    EXPECT_EQ(table.neighbour(5, HEY_UP_LEFT), 1);
    EXPECT_EQ(table.neighbour(5, HEY_LEFT), -1);
    // The replaced entry leads up left to cell 1. That cell has no entry, so the step to the right
    // ends the walk and is not recorded.
    EXPECT_EQ(table.walk(5, {HEY_UP_LEFT, HEY_RIGHT}), (std::vector<int>{5, 1}));
}

} // namespace
