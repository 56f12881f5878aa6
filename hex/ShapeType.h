#pragma once
// The kinds of Hex pieces: 0 is the single cell, 1 to 24 the four-cell pieces. Where a type is
// stored, -1 means none, because 0 is a real piece.

#include <cstdint>

enum ShapeType : std::int32_t {
    SHAPE_SINGLE = 0,
    SHAPE_LAST = 24,
};

inline constexpr int kShapeTypeCount = 25;
inline constexpr int kNoShape = -1;

constexpr bool isShapeType(int value) { return value >= SHAPE_SINGLE && value <= SHAPE_LAST; }
