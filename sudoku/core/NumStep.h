#pragma once
// What one step of a board's history concerns.

enum NumStep {
    NUMBER = 0, // the whole content of a cell: a number, or a notes cell with its notes
    RECORD = 1, // one note digit of a cell
};
