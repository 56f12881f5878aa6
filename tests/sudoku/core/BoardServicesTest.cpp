// Hints, the one-key pass, the saved board and the last-game file.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "sudoku/core/LastGame.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"
#include "tests/sudoku/core/BoardTestUtil.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using namespace sudoku_test;

// Drives real boards of three sizes through hints, the one-key pass, saving and restoring, plus
// the last-game record, and checks the cells, history, log, files and success callbacks that
// result. SetUp searches for levels with the needed empty and given cells, so the tests name
// coordinates but take the digits from the answer data. A saved board is reached from two sides:
// by playing and calling saveData, or by writing plist text by hand, after which nine(false)
// restores it and nine(true) starts fresh. The boards of a test share one owner, so its success
// count adds up over them.
class BoardServicesTest : public SudokuTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because levelWith below already reads level files.
        SudokuTest::SetUp();
        level = levelWith(GAME_9G, {{0, 0}, {0, 2}, {2, 5}}, {{0, 1}});
        level4 = levelWith(GAME_4G, {{0, 0}, {1, 1}});
        level6 = levelWith(GAME_6G, {{0, 0}});
        // levelWith returns 0 when no level fits. A fatal failure here keeps the test body from
        // running on a level that does not exist.
        ASSERT_GT(level, 0);
        ASSERT_GT(level4, 0);
        ASSERT_GT(level6, 0);
        savedName = SudokuBoard::savedBoardFileName(GAME_9G, 1, level);
        givenText = describeCell(*nine(), 0, 1);
    }
    // A 9 x 9 board with (0, 0), (0, 2) and (2, 5) empty and a given at (0, 1).
    SudokuBoard* nine(bool fresh = true) { return SudokuMatrix::create(&owner, GAME_9G, 1, level, fresh); }

    // Wraps bare key and value pairs in a complete plist, so a test spells out only the entries.
    // For a board the key is the cell index row * size + col, so on 9 x 9 the cell (2, 5) is key
    // 23.
    void writeSaved(const std::string& name, const std::string& entries)
    {
        data.write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
                             "</dict>\n</plist>\n");
    }
    // Reads the file without going through a board or LastGame, so the stored format is checked
    // apart from the code that loads it.
    tw::ValueMap readSaved(const std::string& name)
    {
        return tw::FileUtils::getInstance()->getValueMapFromFile(data / name);
    }

    CountingOwner owner;
    int level = 0;
    int level4 = 0;
    int level6 = 0;
    std::string savedName; // the saved board file of the 9 x 9 level
    std::string givenText; // the given at (0, 1), as describeCell puts it
};

TEST_F(BoardServicesTest, HintFillsTheSelectedCellFromTheAnswer)
{
    SudokuBoard* board = nine();
    const auto values = solution(*board);
    // No touch is needed first: a new board has (0, 0) selected, which SetUp requires to be empty.
    ASSERT_TRUE(board->tipFill());
    EXPECT_EQ(describeCell(*board, 0, 0), "entered " + std::to_string(values[0]));
    EXPECT_FALSE(board->isBlankSelected());
    EXPECT_TRUE(board->getRowMark()->isVisible());
    EXPECT_NE(board->getCell(0, 0)->getChildByTag(CellSprite::kMarkerTag), nullptr);
    EXPECT_TRUE(logs.contains("tip fill"));
    // Undoing it empties the cell; the hint stays spent.
    board->backAndForward(0);
    EXPECT_EQ(describeCell(*board, 0, 0), "");
}

TEST_F(BoardServicesTest, HintOnAnOccupiedCellDoesNothing)
{
    // A cell that holds only notes counts as occupied for the hint.
    struct Case {
        SudokuBoard* board;
        // The 9 x 9 board refuses silently, while the two smaller ones also log "no tip".
        bool logsNoTip;
    };
    const Case cases[] = {{nine(), false},
                          {SudokuMatrix6G::create(&owner, GAME_6G, 1, level6, true), true},
                          {SudokuMatrix4G::create(&owner, GAME_4G, 1, level4, true), true}};
    for (const auto& c : cases) {
        note(*c.board, 0, 0, 1);
        // Taken after the note, which is itself a step, so the comparison below shows that the
        // refused hint adds nothing to the history.
        const auto steps = describeSteps(*c.board);
        // Clears what building and the note logged, so that the check for "no tip" sees only the
        // messages of tipFill.
        logs.take();
        EXPECT_FALSE(c.board->tipFill()) << c.board->getSize();
        EXPECT_EQ(describeCell(*c.board, 0, 0), "notes 1");
        EXPECT_EQ(describeSteps(*c.board), steps);
        EXPECT_EQ(logs.contains("no tip"), c.logsNoTip) << c.board->getSize();
    }
    SudokuBoard* board = nine();
    // A given is refused too, and keeps its number.
    touchCell(*board, 0, 1);
    EXPECT_FALSE(board->tipFill());
    EXPECT_EQ(describeCell(*board, 0, 1), givenText);
}

TEST_F(BoardServicesTest, HintWithoutAnAnswerForTheCellDoesNothing)
{
    tw::testing::TempFolder res;
    // A record starts with the column, then the row, and ends with the number: "1:0:0:2" is a 2 at
    // row 0, column 1. Difficulty 1 appears as 0 in these file names, unlike in the saved board
    // name, which keeps the 1.
    res.write("sd/json_g4/4_0_1.json", R"([["1:0:0:2"]])");
    // Besides the given, the answers hold a 3 for (0, 2), a 0 for (1, 0) and a 7 for (1, 1), which
    // is too large for a 4 x 4 board.
    res.write("sd/json_g4/a4_0_1.json", R"([["1:0:0:2", "2:0:0:3", "0:1:0:0", "1:1:0:7"]])");
    useResources(res.path());
    SudokuBoard* board = SudokuMatrix4G::create(&owner, GAME_4G, 1, 1, true);
    struct Case {
        int row, col;
    };
    // No record; a record of value 0; a record of a value the board cannot hold.
    for (const Case c : {Case{3, 3}, Case{1, 0}, Case{1, 1}}) {
        touchCell(*board, c.row, c.col);
        EXPECT_FALSE(board->tipFill()) << c.row << "," << c.col;
        EXPECT_EQ(describeCell(*board, c.row, c.col), "");
    }
    EXPECT_TRUE(board->getSteps().empty());
    // A usable record on the same board still works, so the refusals above come from the single
    // cells and not from an answer file that failed to load.
    touchCell(*board, 0, 2);
    EXPECT_TRUE(board->tipFill());
    EXPECT_EQ(describeCell(*board, 0, 2), "entered 3");
}

TEST_F(BoardServicesTest, HintIntoTheLastEmptyCellSolvesTheLevel)
{
    SudokuBoard* board = nine();
    const auto values = solution(*board);
    const auto empty = emptyCells(*board);
    // Starts at 1 to leave the first empty cell for the hint, which then has to trigger the solved
    // check itself.
    for (std::size_t i = 1; i < empty.size(); ++i) {
        enter(*board, empty[i].first, empty[i].second,
              values[static_cast<std::size_t>(empty[i].first * 9 + empty[i].second)]);
    }
    // With one cell still open the owner must not have been told of a success, otherwise the count
    // of 1 below would prove nothing.
    ASSERT_EQ(owner.successes, 0);
    touchCell(*board, empty[0].first, empty[0].second);
    EXPECT_TRUE(board->tipFill());
    EXPECT_EQ(owner.successes, 1);
}

TEST_F(BoardServicesTest, OneKeyPassReplacesTheWrongCellsAndKeepsTheGivens)
{
    SudokuBoard* board = nine();
    const auto values = solution(*board);
    // The pointer is kept, not just the number, to show that the pass leaves the given's own node
    // in place instead of building an equal one.
    const CellSprite* given = board->getCell(0, 1);
    // Gives a wrong digit that is still within 1 to 9: an answer of 4 becomes 5, and 9 wraps to 1.
    enter(*board, 0, 0, values[0] % 9 + 1);
    note(*board, 0, 2, 5);
    const auto steps = describeSteps(*board);
    board->yijianguoguan();
    EXPECT_EQ(board->getCell(0, 1), given);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const CellSprite* cell = board->getCell(row, col);
            ASSERT_NE(cell, nullptr);
            // This covers the wrong entry at (0, 0) and the notes cell at (0, 2) as well: both now
            // hold the answer.
            EXPECT_EQ(cell->getNum(), values[static_cast<std::size_t>(row * 9 + col)]);
        }
    }
    // The pass fills the board without recording steps, so the history still shows only the entry
    // and the note.
    EXPECT_EQ(describeSteps(*board), steps);
    EXPECT_EQ(owner.successes, 1);
}

TEST_F(BoardServicesTest, OneKeyPassLeavesCellsWithoutAnAnswerEmpty)
{
    tw::testing::TempFolder res;
    res.write("sd/json_g4/4_0_1.json", R"([["1:0:0:2"]])");
    // Only two of the 16 cells have an answer. The pass can fill (0, 0), (0, 1) is a given, and
    // the other 14 stay empty, so the level does not count as solved.
    res.write("sd/json_g4/a4_0_1.json", R"([["0:0:0:1", "1:0:0:2"]])");
    useResources(res.path());
    SudokuBoard* board = SudokuMatrix4G::create(&owner, GAME_4G, 1, 1, true);
    board->yijianguoguan();
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 1");
    EXPECT_EQ(describeCell(*board, 0, 1), "given 2");
    EXPECT_EQ(emptyCells(*board).size(), 14u);
    EXPECT_EQ(owner.successes, 0);
}

TEST_F(BoardServicesTest, SaveWritesEditableCellsOnly)
{
    SudokuBoard* board = nine();
    enter(*board, 2, 5, 4);
    note(*board, 0, 0, 1);
    // The touch made by note still selects (0, 0), so the 6 joins the 1 in the same cell.
    board->fillInNumber(6, true);
    board->saveData(GAME_9G, 1, level);
    const tw::ValueMap saved = readSaved(savedName);
    // Just the two played cells are stored. The givens are left out, since they come from the
    // level file on each load.
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("23"), tw::Value(4));
    // The value's type tells the two kinds of cell apart: a plain integer is an entry, an array is
    // a list of notes.
    EXPECT_EQ(saved.at("0"), tw::Value(tw::ValueVector{tw::Value(1), tw::Value(6)}));
}

TEST_F(BoardServicesTest, RestoreRebuildsTheSavedCellsWithAnEmptyHistory)
{
    SudokuBoard* board = nine();
    enter(*board, 2, 5, 4);
    note(*board, 0, 0, 1);
    board->fillInNumber(6, true);
    board->saveData(GAME_9G, 1, level);

    SudokuBoard* restored = nine(false);
    EXPECT_EQ(describeCell(*restored, 2, 5), "entered 4");
    EXPECT_EQ(describeCell(*restored, 0, 0), "notes 1 6");
    EXPECT_TRUE(restored->getCell(0, 0)->isEditable());
    EXPECT_EQ(restored->getCell(2, 5)->getPosition(), restored->getPosByIndex(2, 5));
    EXPECT_TRUE(restored->getSteps().empty());
    // Undo with an empty history must leave the restored entry alone.
    restored->backAndForward(0);
    EXPECT_EQ(describeCell(*restored, 2, 5), "entered 4");
    EXPECT_EQ(restored->getSelRow(), 0);
    EXPECT_EQ(restored->getSelCol(), 0);

    // The two saved cells account for the difference. Building the fresh board does not remove the
    // file, so the two calls may run in either order.
    EXPECT_EQ(emptyCells(*nine(true)).size(), emptyCells(*nine(false)).size() + 2);
}

TEST_F(BoardServicesTest, RestoreFollowsTheFileOrder)
{
    // Key 23 stands before key 0 on purpose: sorting the keys would turn the order around and fail
    // the test.
    writeSaved(savedName, "<key>23</key><integer>4</integer><key>0</key><integer>9</integer>\n");
    SudokuBoard* board = nine(false);
    const auto& children = board->getChildren();
    std::vector<const tw::Node*> cells;
    // Walks the children in their stored order and picks out the two restored cells, so the list
    // shows which was added first.
    for (const tw::Node* child : children) {
        if (child == board->getCell(2, 5) || child == board->getCell(0, 0)) {
            cells.push_back(child);
        }
    }
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], board->getCell(2, 5));
    EXPECT_EQ(cells[1], board->getCell(0, 0));
}

TEST_F(BoardServicesTest, CorruptedSavedEntriesAreIgnored)
{
    struct Case {
        const char* entry;
        const char* log;
    };
    // The rows cover a given's cell, numbers outside 1 to 9, a wrong value type, an array without
    // one valid note, and keys that are not plain indexes from 0 to 80.
    const Case cases[] = {
        {"<key>1</key><integer>5</integer>", "cell 1 is already taken"},
        {"<key>0</key><integer>0</integer>", "cell 0 holds 0"},
        {"<key>0</key><integer>10</integer>", "cell 0 holds 10"},
        {"<key>0</key><integer>-3</integer>", "cell 0 holds -3"},
        {"<key>0</key><string>seven</string>", "not a number of the board"},
        {"<key>0</key><array><integer>0</integer><integer>12</integer></array>", "cell 0 has no usable notes"},
        {"<key>81</key><integer>5</integer>", "key \"81\" is not a cell"},
        {"<key>-1</key><integer>5</integer>", "key \"-1\" is not a cell"},
        {"<key>x2</key><integer>5</integer>", "key \"x2\" is not a cell"},
        {"<key>2.0</key><integer>5</integer>", "key \"2.0\" is not a cell"},
        {"<key></key><integer>5</integer>", "key \"\" is not a cell"},
    };
    for (const auto& c : cases) {
        // A good entry follows the bad one, so the 7 at (0, 2) shows that loading goes on after an
        // entry is skipped.
        writeSaved(savedName, std::string(c.entry) + "<key>2</key><integer>7</integer>\n");
        logs.take();
        SudokuBoard* board = nine(false);
        EXPECT_EQ(describeCell(*board, 0, 0), "") << c.entry;
        EXPECT_EQ(describeCell(*board, 0, 1), givenText) << c.entry;
        // The refused entry for key 1 must not leave a child, such as a note, on the given either.
        EXPECT_EQ(board->getCell(0, 1)->getChildrenCount(), 0u) << c.entry;
        EXPECT_EQ(describeCell(*board, 0, 2), "entered 7") << c.entry;
        EXPECT_TRUE(logs.contains(c.log)) << c.entry;
        EXPECT_TRUE(logs.contains(savedName)) << c.entry;
    }
}

TEST_F(BoardServicesTest, NotesOutsideTheBoardAreDroppedFromARestoredCell)
{
    writeSaved(savedName,
               "<key>0</key><array><integer>3</integer><integer>0</integer><integer>11</integer><integer>5</integer>"
               "</array>\n");
    SudokuBoard* board = nine(false);
    // Bad notes are dropped one by one and the rest keep their order. The cell stays empty only
    // when no note is left, as in the table of the test above.
    EXPECT_EQ(describeCell(*board, 0, 0), "notes 3 5");
    EXPECT_TRUE(logs.contains("cell 0 has note 0"));
    EXPECT_TRUE(logs.contains("cell 0 has note 11"));
}

TEST_F(BoardServicesTest, ASmallBoardRejectsNumbersItCannotHold)
{
    writeSaved(SudokuBoard::savedBoardFileName(GAME_4G, 1, level4),
               "<key>0</key><integer>5</integer><key>5</key><integer>4</integer>\n");
    SudokuBoard* board = SudokuMatrix4G::create(&owner, GAME_4G, 1, level4, false);
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    // The index uses the board's own size: key 5 is 1 * 4 + 1, the cell (1, 1), while on 9 x 9 it
    // would be (0, 5).
    EXPECT_EQ(describeCell(*board, 1, 1), "entered 4");
    EXPECT_TRUE(logs.contains("cell 0 holds 5"));
}

TEST_F(BoardServicesTest, UnreadableOrAbsentSavedFilesRestoreNothing)
{
    const auto empty = emptyCells(*nine(true)).size();
    EXPECT_EQ(emptyCells(*nine(false)).size(), empty);
    // The text ends before the dict and plist tags are closed, so even its complete entry for key
    // 0 must not be restored.
    data.write(savedName, "<plist><dict><key>0</key><integer>5</integer>");
    logs.take();
    EXPECT_EQ(emptyCells(*nine(false)).size(), empty);
    EXPECT_TRUE(logs.contains(savedName));
}

TEST_F(BoardServicesTest, AFreshStartIgnoresTheSavedBoard)
{
    writeSaved(savedName, "<key>0</key><integer>5</integer>\n");
    EXPECT_EQ(describeCell(*nine(true), 0, 0), "");
    // Comes after the fresh start to show that starting fresh ignores the file but does not delete
    // it.
    EXPECT_EQ(describeCell(*nine(false), 0, 0), "entered 5");
}

TEST_F(BoardServicesTest, ABoardThatWasNotBuiltKeepsTheStoredBoard)
{
    struct Case {
        const char* fault;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"frames missing", [] { tw::SpriteFrameCache::getInstance()->removeSpriteFrames(); }},
        {"level file missing", [] { useResources(fixtureResources()); }},
    };
    const std::string stored = "<key>0</key><integer>5</integer>\n<key>2</key><array><integer>3</integer></array>\n";
    for (const auto& c : cases) {
        // Each round first puts back the resources and frames, because the previous case took one
        // of them away.
        useResources(committedResources());
        addStandInFrames();
        writeSaved(savedName, stored);
        const std::string before = data.read(data / savedName);
        // The same file builds a board before the fault, so the failure below is due to breakIt
        // alone.
        EXPECT_TRUE(nine(false)->isBuilt()) << c.fault;
        c.breakIt();
        logs.take();
        SudokuBoard* board = nine(false);
        EXPECT_FALSE(board->isBuilt()) << c.fault;
        // A board that was not built has no cells of the player to store. Writing it out would
        // replace the saved game with an empty one, so the file must stay as it was, byte for
        // byte.
        board->saveData(GAME_9G, 1, level);
        EXPECT_EQ(data.read(data / savedName), before) << c.fault;
        EXPECT_TRUE(logs.contains(savedName + " is kept")) << c.fault;
    }
}

TEST_F(BoardServicesTest, SavedBoardFileNames)
{
    // Kind, difficulty and level in argument order. The literals pin the format, since a changed
    // name would leave existing saved boards unfound.
    EXPECT_EQ(SudokuBoard::savedBoardFileName(3, 2, 17), "3_2_17data.plist");
    EXPECT_EQ(SudokuBoard::savedBoardFileName(1, 1, 60), "1_1_60data.plist");
}

TEST_F(BoardServicesTest, LastGameRoundTrip)
{
    EXPECT_FALSE(LastGame::load().has_value());
    LastGame::save(GAME_XG, 3, 29);
    const auto last = LastGame::load();
    ASSERT_TRUE(last.has_value());
    // The literal 5, not GAME_XG, is compared because the number itself is stored: renumbering the
    // enum would change the meaning of existing files.
    EXPECT_EQ(last->type, 5);
    EXPECT_EQ(last->diff, 3);
    EXPECT_EQ(last->level, 29);
    const tw::ValueMap stored = readSaved("lastgame.plist");
    EXPECT_EQ(stored.at("type"), tw::Value(5));
    EXPECT_EQ(stored.at("diff"), tw::Value(3));
    EXPECT_EQ(stored.at("level"), tw::Value(29));
}

TEST_F(BoardServicesTest, LastGameThatNamesNoLevelIsNotContinued)
{
    // Each body spoils one field: a type of 9, no diff at all, and a level of 0.
    const char* bodies[] = {
        "<key>type</key><integer>9</integer><key>diff</key><integer>1</integer><key>level</key><integer>1</integer>",
        "<key>type</key><integer>3</integer><key>level</key><integer>1</integer>",
        "<key>type</key><integer>3</integer><key>diff</key><integer>1</integer><key>level</key><integer>0</integer>",
    };
    for (const char* body : bodies) {
        writeSaved("lastgame.plist", std::string(body) + "\n");
        // Without this the message of one body could satisfy the check for the next.
        logs.take();
        EXPECT_FALSE(LastGame::load().has_value()) << body;
        EXPECT_TRUE(logs.contains("lastgame.plist does not name a level")) << body;
    }
}

} // namespace
