/*
 * Maps a board kind to its size, level directory and last level; three kinds share size 9 but read
 * different directories.
 */
#include "sudoku/core/BoardKind.h"

BoardKind BoardKind::of(int kind)
{
    switch (kind) {
    case GAME_4G: return {4, "json_g4", kLastLevelSmallBoards};
    case GAME_6G: return {6, "json_g6", kLastLevelSmallBoards};
    case GAME_9G: return {9, "json_g9", kLastLevelNineByNine};
    case GAME_PG: return {9, "json_g9_p", kLastLevelNineByNine};
    case GAME_XG: return {9, "json_g9_x", kLastLevelNineByNine};
    default: return {};
    }
}
