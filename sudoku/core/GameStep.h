#pragma once
// One recorded change of a board, replayed forwards by redo and backwards by undo.

#include <vector>

#include "engine/core/Ref.h"
#include "sudoku/core/NumStep.h"

class GameStep : public tw::Ref {
public:
    // records: the note digits of a notes cell that a NUMBER step took out, in child order.
    static GameStep* create(int row, int col, int num, NumStep type, bool isAdd, std::vector<int> records);

    int row = 0;
    int col = 0;
    int num = 0; // NUMBER: the cell's number, 10 for a notes cell; RECORD: the note digit
    NumStep type = NUMBER;
    bool isAdd = false; // the change put the content in (true) or took it out (false)
    std::vector<int> records;

private:
    GameStep() = default;
};
