#pragma once
// The eleven piece shapes as plain data: the cell offsets of each TetrisType and the sprite frame
// of its cells. The board model fits and drops on these; the piece node draws them.

#include <span>

#include "block/TetrisType.h"
#include "engine/core/Vec2.h"

class loShape {
public:
    loShape() = delete;

    // The cell offsets of a type, in cells, x right and y up, in the order the piece lists them;
    // none outside 1 ... 11.
    static std::span<const tw::Vec2> cellsOf(TetrisType type);
    // The cell image of a type ("10res/1.png" ... "10res/7.png"); empty outside 1 ... 11.
    static const char* frameOf(TetrisType type);
};
