/*
 * Converts a cell's serial number into the point of its centre, by way of its row and its column
 * in that row.
 */
#include "hex/SixBoardGeometry.h"

#include <algorithm>

namespace {

constexpr float kFirstCellLeft = 156.0f;
constexpr float kFirstCellAbove = 372.0f;
constexpr float kRowShift = 39.0f;

} // namespace

tw::Vec2 SixBoardGeometry::cellCentre(int serial, const tw::Size& window)
{
    const int row = rowOf(serial);
    const int column = serial - rowStart(row);
    const tw::Vec2 origin{window.width / 2.0f - kFirstCellLeft, window.height / 2.0f + kFirstCellAbove};
    // Rows indent by half a cell each towards the middle row. In a 750 by 1334 window cell 26 (row
    // 4) shifts by 156, from x 219 to 63, at y 767.
    const float shift = kRowShift * static_cast<float>(std::min(row, kRowCount - 1 - row));
    return {origin.x - shift + kCellPitch * static_cast<float>(column),
            origin.y - kRowPitch * static_cast<float>(row)};
}

std::array<tw::Vec2, SixBoardGeometry::kCellCount> SixBoardGeometry::cellCentres(const tw::Size& window)
{
    std::array<tw::Vec2, kCellCount> centres;
    for (int serial = 0; serial < kCellCount; ++serial) {
        centres[static_cast<std::size_t>(serial)] = cellCentre(serial, window);
    }
    return centres;
}
