#pragma once
// The Sudoku board kinds. The numeric values appear in stored keys and file names.

enum GameType {
    GAME_4G = 1,
    GAME_6G = 2,
    GAME_9G = 3, // 9 x 9, standard set
    GAME_PG = 4, // 9 x 9, pg set
    GAME_XG = 5, // 9 x 9, xg set
};

// The last level of a difficulty: the limit of the store's level records and of unlocking.
inline constexpr int kLastLevelSmallBoards = 60; // 4 x 4 and 6 x 6
inline constexpr int kLastLevelNineByNine = 30;  // each 9 x 9 set
