#pragma once
// The Hex board: 61 cells in nine rows of 5, 6, 7, 8, 9, 8, 7, 6, 5, numbered row by row from the
// top row, left to right. Cell centres are in the board layer's space for a window of a given size.

#include <array>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

class SixBoardGeometry {
public:
    SixBoardGeometry() = delete;

    static constexpr int kCellCount = 61;
    static constexpr int kRowCount = 9;
    // Neighbours in a row are this far apart; rows are kRowPitch apart.
    static constexpr float kCellPitch = 78.0f;
    static constexpr float kRowPitch = 68.0f;

    static constexpr bool isCell(int serial) { return serial >= 0 && serial < kCellCount; }
    static constexpr int rowLength(int row) { return kRowCount - (row < 4 ? 4 - row : row - 4); }
    // The serial number of the first cell of each row: 0, 5, 11, 18, 26, 35, 43, 50, 56.
    static constexpr int rowStart(int row)
    {
        int start = 0;
        for (int r = 0; r < row; ++r) {
            start += rowLength(r);
        }
        return start;
    }
    static constexpr int rowOf(int serial)
    {
        int row = 0;
        while (row + 1 < kRowCount && rowStart(row + 1) <= serial) {
            ++row;
        }
        return row;
    }

    // Cell 0 sits at (W / 2 - 156, H / 2 + 372); the board's centre is (W / 2, H / 2 + 100).
    static tw::Vec2 cellCentre(int serial, const tw::Size& window);
    static std::array<tw::Vec2, kCellCount> cellCentres(const tw::Size& window);
};
