/*
 * Plays whole boards of the three sizes through their public calls: create, touch, enter, note,
 * delete, undo and hint. An action works on the cell selected by the last touch, so the tests
 * touch first and act afterwards. The results are read back from the cells, the step list, the
 * selection bars, the log and a counting owner that the board tells about changes and a solved
 * game. The fixture supplies a 9 x 9 board with known empty cells and a way to fill a board
 * rightly or with one wrong value.
 */
#include "sudoku/core/SudokuBoard.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/UserData.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"
#include "tests/sudoku/core/BoardTestUtil.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using namespace sudoku_test;

// The boards are given a pointer to owner. It is a member, so it outlives TearDown, where the
// director is reset.
class SudokuBoardTest : public SudokuTest {
protected:
    // A 9 x 9 board with (0, 0), (0, 2) and (2, 5) empty, or the given level.
    SudokuBoard* nine(int level = 0)
    {
        // 0 means any level that has the three cells empty. Tests that touch (0, 0), (0, 2) or (2,
        // 5) as blanks depend on this and must not pass a level of their own.
        if (level == 0) {
            level = levelWith(GAME_9G, {{0, 0}, {0, 2}, {2, 5}});
            EXPECT_GT(level, 0);
        }
        SudokuBoard* board = SudokuMatrix::create(&owner, GAME_9G, 1, level, true);
        // A function that returns a value cannot use the ASSERT macros, so an exception ends the
        // test before the null board is used.
        if (board == nullptr) {
            throw std::runtime_error("the 9 x 9 board of level " + std::to_string(level) + " was not made");
        }
        // An offset from the origin makes world and board coordinates differ, so a touch that
        // skips the conversion lands on the wrong cell.
        board->setPosition(25, 300);
        return board;
    }
    // The first cell whose given holds num.
    static std::pair<int, int> givenCell(const SudokuBoard& board, int num)
    {
        for (int row = 0; row < board.getSize(); ++row) {
            for (int col = 0; col < board.getSize(); ++col) {
                const CellSprite* cell = board.getCell(row, col);
                // A null cell is an empty one, and a cell that cannot be edited is a given.
                // Numbers entered by the player are passed over.
                if (cell != nullptr && !cell->isEditable() && cell->getNum() == num) {
                    return {row, col};
                }
            }
        }
        ADD_FAILURE() << "no given " << num;
        return {0, 0};
    }
    // Fills every empty cell with its solution, changing the last one's value by `wrongBy`.
    void fillAll(SudokuBoard& board, int wrongBy)
    {
        // The solution is a flat list by rows, so cell (2, 5) of a 9 x 9 board is at index 2 * 9 +
        // 5 = 23.
        const auto values = solution(board);
        const auto empty = emptyCells(board);
        for (std::size_t i = 0; i < empty.size(); ++i) {
            const auto [row, col] = empty[i];
            int value = values[static_cast<std::size_t>(row * board.getSize() + col)];
            if (i + 1 == empty.size() && wrongBy != 0) {
                // With wrongBy 1 this moves to the next digit and wraps round: on a 9 x 9 board 4
                // becomes 5 and 9 becomes 1. The result is in range and differs from the right
                // value. A larger wrongBy could leave the range, as 8 + 2 does.
                value = value % board.getSize() + wrongBy;
            }
            enter(board, row, col, value);
        }
    }

    CountingOwner owner;
};

TEST_F(SudokuBoardTest, GivensComeFromThePuzzleFileAtTheirCentres)
{
    struct Case {
        SudokuBoard* board;
        GameType kind;
    };
    const Case cases[] = {
        {SudokuMatrix::create(&owner, GAME_XG, 2, 5, true), GAME_XG},
        {SudokuMatrix6G::create(&owner, GAME_6G, 1, 14, true), GAME_6G},
        {SudokuMatrix4G::create(&owner, GAME_4G, 1, 33, true), GAME_4G},
    };
    for (const auto& c : cases) {
        SudokuBoard& board = *c.board;
        // The file is read again here, so the cells are compared with the puzzle and not with what
        // the board made of it.
        const auto puzzle = LevelData::getInstance()->parseJsonFile(c.kind, board.getDifficulty(), board.getLevel());
        ASSERT_FALSE(puzzle.empty());
        int givens = 0;
        for (int row = 0; row < board.getSize(); ++row) {
            for (int col = 0; col < board.getSize(); ++col) {
                int expected = 0;
                for (const auto& record : puzzle) {
                    if (record->row == row && record->col == col) {
                        expected = record->num;
                        // If a cell is listed twice, the first record counts. A cell that is not
                        // listed, or is listed with 0, is expected to be empty.
                        break;
                    }
                }
                const CellSprite* cell = board.getCell(row, col);
                ASSERT_EQ(cell != nullptr, expected != 0) << c.kind << " " << row << "," << col;
                if (cell != nullptr) {
                    ++givens;
                    EXPECT_EQ(describeCell(board, row, col), "given " + std::to_string(expected));
                    EXPECT_EQ(cell->getPosition(), board.getPosByIndex(row, col));
                    EXPECT_EQ(cell->getParent(), &board);
                }
            }
        }
        // Without at least one given, a puzzle made only of zeros would pass the loop above.
        EXPECT_GT(givens, 0);
        EXPECT_FALSE(board.getRowMark()->isVisible());
        EXPECT_FALSE(board.getColMark()->isVisible());
        // The order of -1 puts the bar behind children of order 0 and above.
        EXPECT_EQ(board.getRowMark()->getLocalZOrder(), -1);
        EXPECT_TRUE(board.getSteps().empty());
    }
}

TEST_F(SudokuBoardTest, CellCentresAndBarFramesPerSize)
{
    SudokuBoard* boards[] = {nine(), SudokuMatrix6G::create(&owner, GAME_6G, 1, 1, true),
                             SudokuMatrix4G::create(&owner, GAME_4G, 1, 1, true)};
    // These are the centres of the last cell in board coordinates. On the 9 x 9 board the first
    // centre is at 42, so the eight steps to 674 average 79.
    const tw::Vec2 lastCentre[] = {{674, 674}, {650, 650}, {619, 619}};
    const char* rowBars[] = {"pic/select_row9.png", "pic/select_row6.png", "pic/select_row4.png"};
    const char* colBars[] = {"pic/select_col9.png", "pic/select_col6.png", "pic/select_col4.png"};
    for (int i = 0; i < 3; ++i) {
        const int last = boards[i]->getSize() - 1;
        EXPECT_EQ(boards[i]->getPosByIndex(last, last), lastCentre[i]);
        // Moving along a row changes x only, so the first argument has to decide y.
        EXPECT_EQ(boards[i]->getPosByIndex(0, last).y, boards[i]->getPosByIndex(0, 0).y);
        EXPECT_EQ(boards[i]->getRowMark()->getImageName(), rowBars[i]);
        EXPECT_EQ(boards[i]->getColMark()->getImageName(), colBars[i]);
    }
}

TEST_F(SudokuBoardTest, TouchesMapToCells)
{
    struct Case {
        int size;
        float x, y;
        bool selects;
        int row, col;
    };
    // x picks the column and y the row: (620, 610) on the 9 x 9 board is row 7, column 8. The two
    // directions have different limits, as on the 4 x 4 board x = 702 still selects column 3 while
    // y = 702 selects nothing. Row and column are not compared where no selection is expected.
    const Case cases[] = {
        {9, 3, 0, true, 0, 0},     {9, 0, 0, true, 0, 0},      {9, 80, 74, true, 1, 1},
        {9, 700, 700, false, 0, 0}, {9, 699, 300, false, 0, 0}, {9, 300, 690, false, 0, 0},
        {9, -1, 50, false, 0, 0},  {9, 50, 700.5f, false, 0, 0}, {9, 620, 610, true, 7, 8},
        {6, 120, 114, true, 1, 1}, {6, 703, 703, false, 0, 0},  {6, 590, 580, true, 4, 5},
        {4, 178, 172, true, 1, 1}, {4, 702, 702, false, 0, 0}, {4, 703, 10, false, 0, 0}, {4, 702, 10, true, 0, 3}, {4, 530, 520, true, 2, 3},
    };
    for (const auto& c : cases) {
        // A new board for each case starts with its bars hidden, so a visible bar can only come
        // from this touch. The cast gives the conditional a common pointer type.
        SudokuBoard* board = c.size == 9   ? nine()
                             : c.size == 6 ? static_cast<SudokuBoard*>(SudokuMatrix6G::create(&owner, GAME_6G, 1, 1, true))
                                           : SudokuMatrix4G::create(&owner, GAME_4G, 1, 1, true);
        ASSERT_NE(board, nullptr) << c.size;
        board->setPosition(25, 300);
        board->onTouch(board->convertToWorldSpace({c.x, c.y}));
        EXPECT_EQ(board->getRowMark()->isVisible(), c.selects) << c.size << " (" << c.x << ", " << c.y << ")";
        if (c.selects) {
            EXPECT_EQ(board->getSelRow(), c.row) << c.size << " (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(board->getSelCol(), c.col) << c.size << " (" << c.x << ", " << c.y << ")";
        }
    }
}

TEST_F(SudokuBoardTest, TouchOnAnEmptyCellWaitsForANumber)
{
    SudokuBoard* board = nine();
    // Set to the opposite of the expected value, so that the touch itself must be what turns it
    // on.
    UserData::setTouchBlank(false);
    touchCell(*board, 0, 0);
    EXPECT_TRUE(board->isBlankSelected());
    EXPECT_TRUE(UserData::isTouchBlank());
    EXPECT_TRUE(board->getRowMark()->isVisible());
    EXPECT_TRUE(board->getColMark()->isVisible());
    // The row bar keeps its x and follows the row in y. The column bar does the reverse.
    EXPECT_EQ(board->getRowMark()->getPosition(), tw::Vec2(358, 40));
    EXPECT_EQ(board->getColMark()->getPosition(), tw::Vec2(40, 360));
    EXPECT_EQ(markerCount(*board), 0);
    EXPECT_TRUE(logs.contains("i = 0, j = 0, num = 0"));
}

TEST_F(SudokuBoardTest, TouchOnAGivenMarksEveryCellWithItsNumber)
{
    SudokuBoard* board = nine();
    const auto [row, col] = givenCell(*board, 5);
    int fives = 0;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // Counts the touched cell as well, since it carries a marker like the others.
            fives += describeCell(*board, r, c) == "given 5" ? 1 : 0;
        }
    }
    UserData::setTouchBlank(true);
    touchCell(*board, row, col);
    EXPECT_FALSE(board->isBlankSelected());
    EXPECT_FALSE(UserData::isTouchBlank());
    EXPECT_EQ(markerCount(*board), fives);
    EXPECT_NE(board->getCell(row, col)->getChildByTag(CellSprite::kMarkerTag), nullptr);
    const tw::Vec2 centre = board->getPosByIndex(row, col);
    // The bars sit 2 below and 2 to the left of the cell's centre, which for row 0 gives the 40
    // seen in the test above.
    EXPECT_EQ(board->getRowMark()->getPosition(), tw::Vec2(358, centre.y - 2));
    EXPECT_EQ(board->getColMark()->getPosition(), tw::Vec2(centre.x - 2, 360));
    EXPECT_TRUE(logs.contains("i = " + std::to_string(row) + ", j = " + std::to_string(col) + ", num = 5"));

    // Another touch moves the markers; they never pile up.
    touchCell(*board, 0, 0);
    EXPECT_EQ(markerCount(*board), 0);
    touchCell(*board, row, col);
    // The second touch on the same cell matters: tipSameNum adds a marker on each call, so the
    // count stays right only if the board removes the old markers first.
    touchCell(*board, row, col);
    EXPECT_EQ(markerCount(*board), fives);
}

TEST_F(SudokuBoardTest, SmallBoardsPlaceTheirBarsAndLeaveTheBlankFlagAlone)
{
    struct Case {
        SudokuBoard* board;
        tw::Vec2 rowBar, colBar;
    };
    const Case cases[] = {
        {SudokuMatrix6G::create(&owner, GAME_6G, 1, 1, true), {349.5f, 48}, {48, 351.5f}},
        {SudokuMatrix4G::create(&owner, GAME_4G, 1, 2, true), {349, 80}, {80, 351}},
    };
    for (const auto& c : cases) {
        // Both values are tried, since a board that wrote the flag would be noticed for only one
        // of them.
        UserData::setTouchBlank(true);
        touchCell(*c.board, 0, 0);
        EXPECT_TRUE(UserData::isTouchBlank());
        UserData::setTouchBlank(false);
        touchCell(*c.board, 0, 0);
        EXPECT_FALSE(UserData::isTouchBlank());
        EXPECT_EQ(c.board->getRowMark()->getPosition(), c.rowBar);
        EXPECT_EQ(c.board->getColMark()->getPosition(), c.colBar);
    }
}

TEST_F(SudokuBoardTest, EnteringMarksTheSameNumbersAndRecordsOneStep)
{
    SudokuBoard* board = nine();
    const auto [row, col] = givenCell(*board, 4);
    // The level already has a 4 among its givens. The entry is taken without regard to whether it
    // is right, and both cells must then be marked.
    enter(*board, 0, 0, 4);
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 4");
    EXPECT_EQ(board->getCell(0, 0)->getPosition(), board->getPosByIndex(0, 0));
    EXPECT_FALSE(board->isBlankSelected());
    EXPECT_NE(board->getCell(0, 0)->getChildByTag(CellSprite::kMarkerTag), nullptr);
    EXPECT_NE(board->getCell(row, col)->getChildByTag(CellSprite::kMarkerTag), nullptr);
    EXPECT_EQ(describeSteps(*board), std::vector<std::string>{"0,0 NUMBER 4 in"});
    EXPECT_EQ(board->getStepIndex(), 1);
    // After an entry the board looks whether it is full and logs this line while empty cells
    // remain.
    EXPECT_TRUE(logs.contains("还有没填de"));
}

TEST_F(SudokuBoardTest, DeletingEmptiesTheCellAndKeepsTheMarks)
{
    SudokuBoard* board = nine();
    enter(*board, 0, 0, 4);
    const int markers = markerCount(*board);
    board->deleteNumber();
    EXPECT_EQ(describeCell(*board, 0, 0), "");
    EXPECT_TRUE(board->isBlankSelected());
    // Only the marker on the deleted cell goes, together with the cell. Those on the other 4s stay
    // until the next touch.
    EXPECT_EQ(markerCount(*board), markers - 1);
    EXPECT_TRUE(board->getRowMark()->isVisible());
    // A deletion is added as a step of its own and does not take back the entry's step, so that it
    // can be undone too.
    EXPECT_EQ(describeSteps(*board), (std::vector<std::string>{"0,0 NUMBER 4 in", "0,0 NUMBER 4 out"}));
    // The cell is empty by now, so a second deletion must add no step.
    board->deleteNumber();
    EXPECT_EQ(board->getSteps().size(), 2u);
}

TEST_F(SudokuBoardTest, CanDelNamesOnlyWhatThePlayerMade)
{
    SudokuBoard* board = nine();
    const auto given = givenCell(*board, 3);
    enter(*board, 0, 0, 7);
    note(*board, 2, 5, 1);
    struct Case {
        int row, col, canDel;
        bool notes;
    };
    // canDel gives 0 for an empty cell or a given, the number itself for an entry, and 10 for a
    // notes cell. It speaks of the selected cell, which is why each case is touched first.
    const Case cases[] = {{0, 2, 0, false}, {given.first, given.second, 0, false}, {0, 0, 7, false}, {2, 5, 10, true}};
    ASSERT_EQ(describeCell(*board, 0, 2), "");
    for (const auto& c : cases) {
        touchCell(*board, c.row, c.col);
        EXPECT_EQ(board->canDel(), c.canDel) << c.row << "," << c.col;
        EXPECT_EQ(board->isRecordBlank(), c.notes) << c.row << "," << c.col;
    }
}

TEST_F(SudokuBoardTest, ANumberIntoANotesCellRecordsItsRemovalFirst)
{
    SudokuBoard* board = nine();
    note(*board, 0, 0, 2);
    // The second argument chooses between a note (true) and a number (false). The call works on
    // the cell that the note above left selected.
    board->fillInNumber(7, true);
    board->fillInNumber(8, false);
    EXPECT_EQ(describeCell(*board, 0, 0), "entered 8");
    // The removal step carries the notes it took away, [2 7], under the notes number 10. Two
    // notes, one removal and one number make four steps.
    EXPECT_EQ(describeSteps(*board), (std::vector<std::string>{"0,0 RECORD 2 in", "0,0 RECORD 7 in",
                                                                "0,0 NUMBER 10 out [2 7]", "0,0 NUMBER 8 in"}));
    EXPECT_EQ(board->getStepIndex(), 4);
}

TEST_F(SudokuBoardTest, AFullCorrectBoardIsReportedOnce)
{
    SudokuBoard* board = nine();
    // Has to be counted before filling, as no empty cell is left afterwards.
    const auto entries = static_cast<int>(emptyCells(*board).size());
    fillAll(*board, 0);
    EXPECT_TRUE(board->isFilled());
    EXPECT_TRUE(board->checkAnswers());
    EXPECT_EQ(owner.successes, 1);
    // The owner copies its change count when told of the success. It equals the number of entries
    // only if the last change was reported first.
    EXPECT_EQ(owner.changesAtSuccess, entries) << "the last entry is told before the solve";
    EXPECT_TRUE(logs.contains("填满了"));
    EXPECT_TRUE(logs.contains("过关"));
    EXPECT_FALSE(logs.contains("失败"));
}

// The play screen stores the board at each change, so every change must be told, once, and
// nothing that leaves the cells as they were.
TEST_F(SudokuBoardTest, EachChangeTellsTheOwnerOnceAndNothingElseDoes)
{
    SudokuBoard* board = nine();
    struct Case {
        const char* what;
        std::function<void()> act;
        int changes;
    };
    // The rows share one board and depend on their order. The deletion empties (0, 2), the undo
    // brings its 4 back, the redo removes it again, and so the last row finds the cell empty. A
    // number put into the notes cell makes two steps but must be told as one change.
    const Case cases[] = {
        {"a touch", [&] { touchCell(*board, 0, 0); }, 0},
        {"an entry", [&] { enter(*board, 0, 0, 5); }, 1},
        {"a number over a number", [&] { board->fillInNumber(6, false); }, 1},
        {"a note", [&] { note(*board, 0, 2, 3); }, 1},
        {"a number into the notes cell", [&] { board->fillInNumber(4, false); }, 1},
        {"a deletion", [&] { board->deleteNumber(); }, 1},
        {"a deletion of nothing", [&] { board->deleteNumber(); }, 0},
        {"an undo", [&] { board->backAndForward(0); }, 1},
        {"a redo", [&] { board->backAndForward(1); }, 1},
        {"a redo past the end", [&] { board->backAndForward(1); }, 0},
        {"a hint", [&] {
             // A touch alone counts 0, as the first row shows, so the one change belongs to the
             // hint.
             touchCell(*board, 2, 5);
             board->tipFill();
         }, 1},
        {"a hint on a taken cell", [&] { board->tipFill(); }, 0},
        {"a number outside the board", [&] {
             touchCell(*board, 0, 2);
             // 10 marks a notes cell and is no digit of the board, so it must be refused without a
             // report.
             board->fillInNumber(10, false);
         }, 0},
    };
    for (const Case& c : cases) {
        const int before = owner.changes;
        c.act();
        EXPECT_EQ(owner.changes - before, c.changes) << c.what;
    }
}

TEST_F(SudokuBoardTest, AFullWrongBoardFailsAndPlayGoesOn)
{
    struct Case {
        SudokuBoard* board;
    };
    // The three boards share the owner, so its successes add up over the loop and are compared
    // with a running count.
    const Case cases[] = {{nine(3)}, {SudokuMatrix6G::create(&owner, GAME_6G, 1, 20, true)},
                          {SudokuMatrix4G::create(&owner, GAME_4G, 1, 2, true)}};
    int solved = 0;
    for (const auto& c : cases) {
        fillAll(*c.board, 1);
        EXPECT_TRUE(c.board->isFilled());
        EXPECT_FALSE(c.board->checkAnswers());
        EXPECT_EQ(owner.successes, solved);
        // The failure must be the last line logged, after whatever the earlier entries wrote.
        EXPECT_TRUE(logs.take().back() == "失败");
        // Correcting the wrong cell solves it.
        const auto values = solution(*c.board);
        // The wrong value went in last, so the selection still rests on that cell and no touch is
        // needed to correct it.
        const int row = c.board->getSelRow();
        const int col = c.board->getSelCol();
        c.board->deleteNumber();
        c.board->fillInNumber(values[static_cast<std::size_t>(row * c.board->getSize() + col)], false);
        EXPECT_EQ(owner.successes, ++solved);
    }
}

TEST_F(SudokuBoardTest, ABoardEndingInANotesCellIsFullButNeverCorrect)
{
    SudokuBoard* board = nine();
    const auto values = solution(*board);
    const auto empty = emptyCells(*board);
    // Leaves the last empty cell for the note. Comparing i + 1 avoids subtracting from an unsigned
    // size.
    for (std::size_t i = 0; i + 1 < empty.size(); ++i) {
        enter(*board, empty[i].first, empty[i].second, values[static_cast<std::size_t>(empty[i].first * 9 + empty[i].second)]);
    }
    const auto [row, col] = empty.back();
    note(*board, row, col, values[static_cast<std::size_t>(row * 9 + col)]);
    // A notes cell counts as taken, so the board is full, yet the check fails even though its
    // single note is the right digit.
    EXPECT_TRUE(board->isFilled());
    EXPECT_FALSE(board->checkAnswers());
    EXPECT_EQ(owner.successes, 0);
    EXPECT_TRUE(logs.contains("失败"));
}

TEST_F(SudokuBoardTest, AnEmptyAnswerListMakesEveryFullBoardCorrect)
{
    tw::testing::TempFolder res;
    // Only the puzzle is written, with (3, 3) left out. The answer file is absent from this root,
    // so the answer list comes back empty.
    res.write("sd/json_g4/4_0_1.json", R"([["0:0:0:1", "1:0:0:2", "2:0:0:3", "3:0:0:4", "0:1:0:3", "1:1:0:4",
        "2:1:0:1", "3:1:0:2", "0:2:0:2", "1:2:0:1", "2:2:0:4", "3:2:0:3", "0:3:0:4", "1:3:0:3", "2:3:0:2"]])");
    useResources(res.path());
    SudokuBoard* board = SudokuMatrix4G::create(&owner, GAME_4G, 1, 1, true);
    // Row 3 already holds 4, 3 and 2, so this 2 repeats a digit. The board still reports success
    // because there is no answer to compare it with.
    enter(*board, 3, 3, 2);
    EXPECT_EQ(owner.successes, 1);
}

TEST_F(SudokuBoardTest, MissingPuzzleGivesAnEmptyBoard)
{
    // A missing puzzle does not make create fail. The caller gets a board on which all 9 * 9 = 81
    // cells are empty.
    SudokuBoard* board = SudokuMatrix::create(&owner, GAME_9G, 1, 99, true);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(emptyCells(*board).size(), 81u);
}

} // namespace
