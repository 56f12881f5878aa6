#pragma once
// The eleven piece kinds of the Block game. The value is what the stored tray and board keep and
// the tag of every placed cell; 0 stands for no piece where a type is stored.

#include <cstdint>

enum TetrisType : std::int32_t {
    TETRIS_NONE = 0,
    TETRIS_BIG_CORNER = 1,   // top row of three and right column of three; nothing at the reference
    TETRIS_SQUARE = 2,       // 2 x 2
    TETRIS_SINGLE = 3,       // one cell
    TETRIS_BIG_SQUARE = 4,   // 3 x 3
    TETRIS_SMALL_CORNER = 5, // three cells in an L
    TETRIS_BAR4_VERTICAL = 6,
    TETRIS_BAR5_HORIZONTAL = 7,
    TETRIS_BAR3_HORIZONTAL = 8,
    TETRIS_HOOK = 9,         // bar of three with a cell above its left end
    TETRIS_PAIR_VERTICAL = 10,
    TETRIS_TEE = 11,         // bar of three with a cell above its middle
};

inline constexpr int kTetrisTypeCount = 11;

// True for the values 1 to 11.
constexpr bool isTetrisType(int value) { return value >= TETRIS_BIG_CORNER && value <= TETRIS_TEE; }
