#pragma once
// The 4 x 4 board (layout: BoardLayout::four()).

#include "sudoku/core/SudokuBoard.h"

class SudokuMatrix4G : public SudokuBoard {
public:
    // fresh: start from the puzzle alone; otherwise also restore the saved board. nullptr when the
    // node cannot be made.
    static SudokuMatrix4G* create(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh)
    {
        return make<SudokuMatrix4G>(owner, kind, difficulty, level, fresh);
    }

private:
    friend class SudokuBoard;
    SudokuMatrix4G() : SudokuBoard(BoardLayout::four()) {}
};
