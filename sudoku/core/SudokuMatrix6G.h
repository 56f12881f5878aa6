#pragma once
// The 6 x 6 board (layout: BoardLayout::six()).

#include "sudoku/core/SudokuBoard.h"

class SudokuMatrix6G : public SudokuBoard {
public:
    // fresh: start from the puzzle alone; otherwise also restore the saved board. nullptr when the
    // node cannot be made.
    static SudokuMatrix6G* create(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh)
    {
        return make<SudokuMatrix6G>(owner, kind, difficulty, level, fresh);
    }

private:
    friend class SudokuBoard;
    SudokuMatrix6G() : SudokuBoard(BoardLayout::six()) {}
};
