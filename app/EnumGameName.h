#pragma once
// The four games of the collection, in the order the hub lists them.

enum EnumGameName : int {
    GAME_NAME_SUDOKU = 0,
    GAME_NAME_BLOCK = 1,
    GAME_NAME_TWENTY = 2,
    GAME_NAME_HEXAGON = 3,
};
