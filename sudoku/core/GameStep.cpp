/*
 * Fills a history step field by field and hands it out autoreleased, so a holder must retain it.
 */
#include "sudoku/core/GameStep.h"

#include <utility>

GameStep* GameStep::create(int row, int col, int num, NumStep type, bool isAdd, std::vector<int> records)
{
    auto* step = new GameStep();
    step->row = row;
    step->col = col;
    step->num = num;
    step->type = type;
    step->isAdd = isAdd;
    step->records = std::move(records);
    return tw::createAutoreleased(step, true);
}
