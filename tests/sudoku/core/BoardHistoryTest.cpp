// The steps each change records, undo and redo, and the note mode.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/UserData.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "tests/sudoku/core/BoardTestUtil.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using namespace sudoku_test;
using Steps = std::vector<std::string>;

// Holds a 9 x 9 board on a level where cells (0, 0) and (0, 2) can be filled in, the two cells
// these tests write to. Tests that need a clean history for each case create further boards on the
// same level.
class BoardHistoryTest : public SudokuTest {
protected:
    void SetUp() override
    {
        SudokuTest::SetUp();
        level = levelWith(GAME_9G, {{0, 0}, {0, 2}});
        // A fatal failure here leaves SetUp before a board exists, and gtest then skips the test
        // body, so no test runs with a null board.
        ASSERT_GT(level, 0);
        board = SudokuMatrix::create(&owner, GAME_9G, 1, level, true);
    }
    // The direction is a plain number: 0 goes back and 1 goes forward. The other values tried
    // below, 2 and -1, do nothing.
    void undo() { board->backAndForward(0); }
    void redo() { board->backAndForward(1); }

    CountingOwner owner;
    int level = 0;
    SudokuBoard* board = nullptr;
};

TEST_F(BoardHistoryTest, StepsRecordedByEachChange)
{
    // A step reads "row,col KIND digit in" or "out", with the notes a removed cell held in
    // brackets. The cell text is empty for an empty cell, otherwise "entered N" or "notes" and the
    // digits.
    struct Case {
        const char* change;
        std::function<void(SudokuBoard&)> act;
        Steps steps;
        std::string cell;
    };
    // Index 0 is the answer for cell (0, 0), the one each case works on, so it is what a hint or a
    // one-key pass must put there.
    const int hint = solution(*board)[0];
    const Case cases[] = {
        {"number into an empty cell", [](SudokuBoard& b) { enter(b, 0, 0, 5); }, {"0,0 NUMBER 5 in"}, "entered 5"},
        {"number into a notes cell",
         [](SudokuBoard& b) {
             // Writing the first note also leaves the cell selected, so the calls after it need no
             // touch. The 6 entered over notes 2 and 7 records two steps: the whole notes cell
             // going out, under the number 10 that is no digit of this board, then the 6 coming
             // in.
             note(b, 0, 0, 2);
             b.fillInNumber(7, true);
             b.fillInNumber(6, false);
         },
         {"0,0 RECORD 2 in", "0,0 RECORD 7 in", "0,0 NUMBER 10 out [2 7]", "0,0 NUMBER 6 in"},
         "entered 6"},
        {"entered number deleted",
         [](SudokuBoard& b) {
             enter(b, 0, 0, 5);
             b.deleteNumber();
         },
         {"0,0 NUMBER 5 in", "0,0 NUMBER 5 out"},
         ""},
        {"notes cell deleted",
         [](SudokuBoard& b) {
             note(b, 0, 0, 2);
             b.fillInNumber(7, true);
             b.fillInNumber(9, true);
             b.deleteNumber();
         },
         {"0,0 RECORD 2 in", "0,0 RECORD 7 in", "0,0 RECORD 9 in", "0,0 NUMBER 10 out [2 7 9]"},
         ""},
        {"note into an empty cell", [](SudokuBoard& b) { note(b, 0, 0, 3); }, {"0,0 RECORD 3 in"}, "notes 3"},
        {"note taken, others kept",
         [](SudokuBoard& b) {
             note(b, 0, 0, 2);
             b.fillInNumber(7, true);
             // A digit that is already noted is taken away by entering it again, so the second 2
             // leaves only the 7.
             b.fillInNumber(2, true);
         },
         {"0,0 RECORD 2 in", "0,0 RECORD 7 in", "0,0 RECORD 2 out"},
         "notes 7"},
        {"last note taken",
         [](SudokuBoard& b) {
             note(b, 0, 0, 4);
             // Taking the only note away records its removal twice, so this cell has three steps
             // after two calls. The undo test for the last note depends on that.
             b.fillInNumber(4, true);
         },
         {"0,0 RECORD 4 in", "0,0 RECORD 4 out", "0,0 RECORD 4 out"},
         ""},
        {"hint", [](SudokuBoard& b) { b.tipFill(); }, {"0,0 NUMBER " + std::to_string(hint) + " in"},
         "entered " + std::to_string(hint)},
        {"one-key pass", [](SudokuBoard& b) { b.yijianguoguan(); }, {}, "entered " + std::to_string(hint)},
    };
    for (const auto& c : cases) {
        // Each case needs its own board, because steps left by an earlier case would appear in the
        // list and shift the index.
        SudokuBoard* fresh = SudokuMatrix::create(&owner, GAME_9G, 1, level, true);
        c.act(*fresh);
        EXPECT_EQ(describeSteps(*fresh), c.steps) << c.change;
        // With nothing undone yet, the index stands just past the last step and equals their
        // count.
        EXPECT_EQ(fresh->getStepIndex(), static_cast<int>(c.steps.size())) << c.change;
        EXPECT_EQ(describeCell(*fresh, 0, 0), c.cell) << c.change;
    }
}

TEST_F(BoardHistoryTest, UndoAndRedoOfOneNumber)
{
    enter(*board, 0, 0, 5);
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    EXPECT_EQ(board->getStepIndex(), 0);
    redo();
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 5");
    // The undo emptied the cell, so the redo has to place the number on the board again; its
    // position is checked along with its digit.
    EXPECT_EQ(board->getCell(0, 0)->getPosition(), board->getPosByIndex(0, 0));
    EXPECT_EQ(board->getStepIndex(), 1);
}

// A new entry is added behind undone steps and does not cut them off. After 5 is undone the index
// is 0, yet entering 3 moves it to 2, past both steps. The two undos then remove the 3 and pass
// over the 5, which is already gone, and a redo from index 0 brings back the 5, not the 3.
TEST_F(BoardHistoryTest, UndoneStepsStayInTheHistory)
{
    enter(*board, 0, 0, 5);
    undo();
    enter(*board, 0, 2, 3);
    EXPECT_EQ(describeSteps(*board), (Steps{"0,0 NUMBER 5 in", "0,2 NUMBER 3 in"}));
    EXPECT_EQ(board->getStepIndex(), 2);
    undo();
    EXPECT_EQ(describeCell(*board, 0, 2), "");
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    EXPECT_EQ(board->getStepIndex(), 0);
    redo();
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 5");
    EXPECT_EQ(describeCell(*board, 0, 2), "");
}

TEST_F(BoardHistoryTest, UndoBringsADeletedNotesCellBackWithItsNotesInPlace)
{
    note(*board, 0, 0, 2);
    board->fillInNumber(7, true);
    board->fillInNumber(9, true);
    board->deleteNumber();
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "notes 2 7 9");
    const CellSprite* cell = board->getCell(0, 0);
    EXPECT_TRUE(cell->isEditable());
    // The children of a restored notes cell are its notes, each tagged with its digit, so the tag
    // gives the place where the note must stand.
    for (const tw::Node* child : cell->getChildren()) {
        EXPECT_EQ(child->getPosition(),
                  CellSprite::notePosition(cell->look(), child->getTag(), cell->getContentSize().height));
    }
}

TEST_F(BoardHistoryTest, UndoingTheLastNoteRebuildsTheCellThenDoublesTheNote)
{
    note(*board, 0, 0, 4);
    board->fillInNumber(4, true);
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    EXPECT_TRUE(board->isBlankSelected());
    // The steps are 4 in, 4 out, 4 out. Undoing the last one rebuilds the cell with a 4, and
    // undoing the second adds another 4. Going forward again, the first removal empties the cell
    // and the second finds nothing to remove, but still moves the index to 3.
    EXPECT_EQ(board->getSteps().size(), 3u);
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "notes 4");
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "notes 4 4");
    // Dropping a note drops every copy of it, and the cell with it.
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    redo();
    EXPECT_EQ(describeCell(*board, 0, 0), "notes 4");
    redo();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    redo();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    EXPECT_EQ(board->getStepIndex(), 3);
}

TEST_F(BoardHistoryTest, NotesThenANumberUndoInTwoSteps)
{
    note(*board, 0, 0, 1);
    board->fillInNumber(2, true);
    board->fillInNumber(3, true);
    board->fillInNumber(8, false);
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 8");
    // Entering the 8 recorded the notes cell going out and the 8 coming in. One undo therefore
    // stops between the two, with the cell empty, and the second brings the notes back.
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    undo();
    EXPECT_EQ(describeCell(*board, 0, 0), "notes 1 2 3");
}

TEST_F(BoardHistoryTest, UndoAtTheStartAndRedoAtTheEndOnlyLog)
{
    undo();
    EXPECT_EQ(board->getStepIndex(), 0);
    EXPECT_TRUE(logs.contains("后退一步"));
    enter(*board, 0, 0, 5);
    // Taking the lines empties the log, so the comparison below sees only what the redo writes.
    logs.take();
    redo();
    EXPECT_EQ(board->getStepIndex(), 1);
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 5");
    EXPECT_EQ(logs.take(), Steps{"前进一步"});
    // Directions other than 0 and 1 must leave both the index and the log alone.
    board->backAndForward(2);
    board->backAndForward(-1);
    EXPECT_EQ(board->getStepIndex(), 1);
    EXPECT_TRUE(logs.take().empty());
}

TEST_F(BoardHistoryTest, AfterUndoAndRedoTheSelectionFollowsTheCellAsItNowIs)
{
    // What the selected cell (0, 0) is after the history steps: "empty", "number N" or "notes".
    struct Case {
        const char* story;
        std::function<void(SudokuBoard&)> before;
        std::vector<int> steps; // 0 undo, 1 redo
        const char* cell;
    };
    const Case cases[] = {
        {"an entry undone", [](SudokuBoard& b) { enter(b, 0, 0, 5); }, {0}, "empty"},
        {"an entry undone and redone", [](SudokuBoard& b) { enter(b, 0, 0, 5); }, {0, 1}, "number 5"},
        {"a deletion undone",
         [](SudokuBoard& b) {
             enter(b, 0, 0, 5);
             b.deleteNumber();
         },
         {0},
         "number 5"},
        {"a number over notes undone",
         [](SudokuBoard& b) {
             note(b, 0, 0, 1);
             b.fillInNumber(5, false);
         },
         {0, 0},
         "notes"},
    };
    for (const auto& c : cases) {
        SudokuBoard* b = SudokuMatrix::create(&owner, GAME_9G, 1, level, true);
        c.before(*b);
        // The bar is read after the entries and before the history steps, so the check below shows
        // that undo and redo leave it where it was.
        const tw::Vec2 bar = b->getRowMark()->getPosition();
        for (int direction : c.steps) {
            b->backAndForward(direction);
        }
        // The cell is fetched only after the steps, since they can remove it or put one back; null
        // means empty.
        const CellSprite* cell = b->getCell(0, 0);
        const std::string is = cell == nullptr         ? "empty"
                               : cell->isNotesCell() ? "notes"
                                                     : "number " + std::to_string(cell->getNum());
        ASSERT_EQ(is, c.cell) << c.story;
        // The pads may enter into an empty cell only; notes take note digits; a number takes neither.
        EXPECT_EQ(b->isBlankSelected(), cell == nullptr) << c.story;
        EXPECT_EQ(b->isRecordBlank(), cell != nullptr && cell->isNotesCell()) << c.story;
        EXPECT_EQ(UserData::isTouchBlank(), cell == nullptr) << c.story;
        EXPECT_EQ(b->getRowMark()->getPosition(), bar) << c.story;
        // The value -1 stands for a cell that does not show a 5. Such a cell, whether empty or
        // with notes, must leave no markers on the board.
        const int fives = cell != nullptr && cell->getNum() == 5 ? markerCount(*b) : -1;
        if (fives >= 0) {
            EXPECT_GT(fives, 0) << c.story << ": the fives are marked";
        } else {
            EXPECT_EQ(markerCount(*b), 0) << c.story;
        }
    }
}

TEST_F(BoardHistoryTest, ABoardMadeFullAndRightByAHistoryStepIsJudged)
{
    struct Case {
        const char* story;
        bool wrongLast; // the last cell is entered wrong after the right value
        std::vector<int> steps;
        int successes;
    };
    const Case cases[] = {
        {"redo of the last entry", false, {0, 1}, 2},
        {"undo back to the right value", true, {0, 0}, 2},
        {"undo leaving a cell empty", false, {0}, 1},
        {"redo of a wrong entry", true, {0, 0, 1, 1}, 2},
    };
    for (const auto& c : cases) {
        // A separate owner for each case starts the success count at zero, so filling the board
        // accounts for the first success.
        CountingOwner counting;
        SudokuBoard* small = SudokuMatrix4G::create(&counting, GAME_4G, 1, 1, true);
        const auto values = solution(*small);
        const auto empty = emptyCells(*small);
        // The wrong-entry cases use the last empty cell, so there has to be one.
        ASSERT_FALSE(empty.empty());
        for (const auto& [row, col] : empty) {
            enter(*small, row, col, values[static_cast<std::size_t>(row * 4 + col)]);
        }
        ASSERT_EQ(counting.successes, 1) << c.story;
        if (c.wrongLast) {
            const auto [row, col] = empty.back();
            // The last cell filled is still selected, so this replaces its right value. The
            // formula gives another digit from 1 to 4: 3 becomes 4, and 4 becomes 1. Two undos
            // then take the wrong digit out and bring the right one back, which counts as a second
            // success; redoing the wrong one adds none.
            small->fillInNumber(values[static_cast<std::size_t>(row * 4 + col)] % 4 + 1, false);
            ASSERT_EQ(counting.successes, 1) << c.story;
        }
        for (int direction : c.steps) {
            small->backAndForward(direction);
        }
        EXPECT_EQ(counting.successes, c.successes) << c.story;
    }
}

TEST_F(BoardHistoryTest, NoteModeNeitherMarksNorMovesTheBars)
{
    enter(*board, 0, 2, 6);
    const int markers = markerCount(*board);
    touchCell(*board, 0, 0);
    // The count is taken after the touch, because selecting a cell may itself change the markers;
    // only the note's effect is compared.
    const int afterTouch = markerCount(*board);
    const tw::Vec2 bar = board->getColMark()->getPosition();
    board->fillInNumber(6, true);
    EXPECT_EQ(markerCount(*board), afterTouch);
    EXPECT_EQ(board->getColMark()->getPosition(), bar);
    // The cell still counts as a selected blank after a note is written into it, unlike a notes
    // cell brought back by undo, for which the selection test above expects false.
    EXPECT_TRUE(board->isBlankSelected());
    // Without markers from the entered 6, the unchanged count would prove little.
    EXPECT_GT(markers, 0);
}

} // namespace
