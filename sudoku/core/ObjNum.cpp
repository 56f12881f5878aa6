/*
 * Builds one cell record field by field and hands it back autoreleased.
 */
#include "sudoku/core/ObjNum.h"

ObjNum* ObjNum::create(int col, int row, int spare, int num)
{
    auto* record = new ObjNum();
    record->col = col;
    record->row = row;
    record->spare = spare;
    record->num = num;
    return tw::createAutoreleased(record, true);
}
