#pragma once
// The board of the three 9 x 9 kinds (layout: BoardLayout::nine()).

#include "sudoku/core/SudokuBoard.h"

class SudokuMatrix : public SudokuBoard {
public:
    // fresh: start from the puzzle alone; otherwise also restore the saved board. nullptr when the
    // node cannot be made.
    static SudokuMatrix* create(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh)
    {
        return make<SudokuMatrix>(owner, kind, difficulty, level, fresh);
    }

private:
    friend class SudokuBoard;
    SudokuMatrix() : SudokuBoard(BoardLayout::nine()) {}
};
