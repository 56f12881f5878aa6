#pragma once
// The board of one level while it is played: the given cells of the puzzle file, selection by
// touch with the row and column bars and the same-number markers, entry of numbers and notes,
// deletion, the history with undo and redo, judging against the answer file, the hint, the one-key
// pass and the saved board. The history's steps are a StepHistory and the saved board's file a
// SavedBoard. SudokuMatrix, SudokuMatrix6G and SudokuMatrix4G are this board with their BoardLayout.
//
// Coordinates are the board's own, origin at its bottom-left corner; row 0 is the bottom row.

#include <string>
#include <vector>

#include "app/GameType.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "sudoku/core/BoardLayout.h"
#include "sudoku/core/BoardOwner.h"
#include "sudoku/core/CellSprite.h"
#include "sudoku/core/GameStep.h"
#include "sudoku/core/ObjNum.h"
#include "sudoku/core/SavedBoard.h"
#include "sudoku/core/StepHistory.h"

class SudokuBoard : public tw::Node {
public:
    static constexpr int kBarZOrder = -1;

    std::string getKind() const override { return "SudokuBoard"; }
    const BoardLayout& layout() const { return *layout_; }
    int getSize() const { return layout_->size; }

    // A touch began at `location` (world coordinates): selects the cell under it, shows the bars
    // and marks the cells holding its number. Outside the grid nothing changes.
    void onTouch(const tw::Vec2& location);
    // The cell (row, col) under a point of the board's space; may lie outside the grid.
    tw::Vec2 getIndexByTouch(const tw::Vec2& point) const;
    tw::Vec2 getPosByIndex(int row, int col) const;
    // Bars on (row, col); markers on every cell holding num when num is 1 ... N. The bool is unused.
    void tipSameNum(int row, int col, int num, bool unused);

    // Enters num into the selected cell, or with `record` toggles note num; then judges the board.
    void fillInNumber(int num, bool record);
    // Empties the selected cell (recording the step); nothing when it is empty.
    void deleteNumber();
    // The num of the selected cell when it is editable, otherwise 0.
    int canDel() const;
    // The selected cell is a notes cell.
    bool isRecordBlank() const;
    // No cell is empty (notes cells count as filled).
    bool isFilled() const;
    // Every answer record matches the cell it names.
    bool checkAnswers() const;

    // 0 undoes one step, 1 redoes one; anything else does nothing. After a step the selection is
    // taken from the selected cell as it now is (bars, markers, "user_data_blank" on 9 x 9), and a
    // board the step leaves full is judged as after entering a number.
    void backAndForward(int direction);

    // Writes the solution into the selected empty cell; false when it is occupied or has no answer.
    bool tipFill();
    // Fills every cell that is not a given with its solution and judges the board; records nothing.
    void yijianguoguan();
    // Writes the editable cells to the saved board file of the level; a board that was not built
    // (isBuilt) writes nothing, so a stored board is never replaced by what failed to load.
    void saveData(GameType kind, int difficulty, int level);
    // The puzzle file gave cells and every cell found its frames.
    bool isBuilt() const { return built_; }
    // "3_2_17data.plist": the saved board file of a level, in the writable folder.
    static std::string savedBoardFileName(int kind, int difficulty, int level);

    // State, for the play screen and tests.
    CellSprite* getCell(int row, int col) const;
    bool isBlankSelected() const { return blankSelected_; }
    int getSelRow() const { return selRow_; }
    int getSelCol() const { return selCol_; }
    const std::vector<tw::RefPtr<GameStep>>& getSteps() const { return history_.steps(); }
    int getStepIndex() const { return history_.index(); }
    tw::Sprite* getRowMark() const { return rowMark_; }
    tw::Sprite* getColMark() const { return colMark_; }
    GameType getGameType() const { return gameType_; }
    int getDifficulty() const { return difficulty_; }
    int getLevel() const { return level_; }

protected:
    explicit SudokuBoard(const BoardLayout& layout) : layout_(&layout) {}
    // Builds the givens, restores the saved board unless `fresh`, adds the bars.
    bool init(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh);

    template <class T>
    static T* make(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh)
    {
        auto* board = new T();
        const bool ready = board->init(owner, kind, difficulty, level, fresh);
        return tw::createAutoreleased(board, ready);
    }

private:
    // False when the puzzle file gives no cells.
    bool placeGivens();
    tw::Sprite* createBar(const char* frame);

    bool inGrid(int row, int col) const;
    bool inRange(int num) const { return num >= 1 && num <= layout_->size; }
    int indexOf(int row, int col) const { return row * layout_->size + col; }
    CellSprite* selected() const { return getCell(selRow_, selCol_); }
    // The number of the cell at (row, col); 0 for an empty cell.
    int numAt(int row, int col) const;
    // Creates a cell sprite and puts it at (row, col); nullptr (noted in missingArt_) when its frame
    // is missing.
    CellSprite* placeCell(int row, int col, int num, bool entered, bool editable);
    CellSprite* placeNotesCell(int row, int col, const std::vector<int>& notes);
    void removeCell(int row, int col);

    // The editable cells as the saved board holds them, in index order.
    std::vector<SavedBoard::Entry> savedEntries() const;
    void restoreSaved();
    void restoreEntry(const SavedBoard::Entry& entry);

    // Bars, markers and "user_data_blank" from the selected cell as it is.
    void reselect();
    // On 9 x 9 boards "user_data_blank" follows the selected cell: empty or not.
    void storeTouchBlank() const;

    void enterNumber(int num);
    void toggleNote(int digit);
    // Empties the selected editable cell, recording the step; tells no owner.
    void takeOutSelected();
    void changed();

    void judge();
    void reportIfSolved();
    void solved();

    void record(int num, NumStep type, bool isAdd, std::vector<int> notes = {});
    void apply(const GameStep& step, bool forwards);

    // The first record of (row, col) in a puzzle or answer list, or nullptr.
    static const ObjNum* recordOf(const ObjNumList& records, int row, int col);
    ObjNumList answers() const;
    // The level's puzzle or answer file, for log lines.
    std::string levelFile(bool answer) const;

    const BoardLayout* layout_;
    BoardOwner* owner_ = nullptr;
    std::vector<CellSprite*> cells_; // children of the board; nullptr for an empty cell
    tw::Sprite* rowMark_ = nullptr;
    tw::Sprite* colMark_ = nullptr;
    bool blankSelected_ = false;
    int selRow_ = 0;
    int selCol_ = 0;
    StepHistory history_;
    GameType gameType_ = GAME_9G;
    int difficulty_ = 1;
    int level_ = 1;
    bool missingArt_ = false;
    bool built_ = false;
};
