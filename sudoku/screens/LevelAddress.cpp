/*
 * Checks level numbers read from storage or picked on screen against the board kind's limits
 * before a game is entered.
 */
#include "sudoku/screens/LevelAddress.h"

#include "sudoku/core/BoardKind.h"

bool LevelAddress::isPlayable(int kind, int difficulty, int level)
{
    const BoardKind board = BoardKind::of(kind);
    if (!board.isKnown()) {
        return false;
    }
    const int lastDifficulty = board.size == 9 ? 3 : 1;
    return difficulty >= 1 && difficulty <= lastDifficulty && level >= 1 && level <= board.lastLevel;
}
