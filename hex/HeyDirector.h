#pragma once
// The six directions from a hex cell to its neighbours, and the offset between the two centres.

#include <cstdint>

#include "engine/core/Vec2.h"

enum HeyDirector : std::int32_t {
    HEY_UP_LEFT = 0,
    HEY_UP_RIGHT = 1,
    HEY_RIGHT = 2,
    HEY_DOWN_RIGHT = 3,
    HEY_DOWN_LEFT = 4,
    HEY_LEFT = 5,
};

inline constexpr int kHeyDirectorCount = 6;

// Neighbours in a row are 78 apart, rows 68 apart, each row shifted by half a cell.
constexpr tw::Vec2 heyDirectorOffset(HeyDirector direction)
{
    constexpr tw::Vec2 offsets[kHeyDirectorCount] = {{-39.0f, 68.0f}, {39.0f, 68.0f},   {78.0f, 0.0f},
                                                     {39.0f, -68.0f}, {-39.0f, -68.0f}, {-78.0f, 0.0f}};
    return offsets[direction];
}
