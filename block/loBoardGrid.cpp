/*
 * Works on a piece as a list of offsets, which target turns into board cells for a given reference
 * cell. Ask fits before a piece is placed and fullLines after, since a line only counts as full
 * with the new cells already in the grid. Nothing is kept between calls.
 */
#include "block/loBoardGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOneLineBonus = 10;
constexpr int kMoreLinesBonus = 30;

bool rowFull(const loBoardGrid::Occupancy& occupied, int j)
{
    for (int i = 0; i < loBoardGrid::kSize; ++i) {
        if (!occupied[i][j]) {
            return false;
        }
    }
    return true;
}

bool columnFull(const loBoardGrid::Occupancy& occupied, int i)
{
    return std::all_of(occupied[i].begin(), occupied[i].end(), [](bool cell) { return cell; });
}

} // namespace

loCell loBoardGrid::target(const tw::Vec2& offset, int i, int j)
{
    // Rounding to the nearest integer keeps an offset such as 0.9999 at 1, where a plain cast
    // would cut it to 0.
    return {i + static_cast<int>(std::lround(offset.x)), j + static_cast<int>(std::lround(offset.y))};
}

bool loBoardGrid::fits(const Occupancy& occupied, std::span<const tw::Vec2> offsets, int i, int j)
{
    return std::all_of(offsets.begin(), offsets.end(), [&](const tw::Vec2& offset) {
        const loCell cell = target(offset, i, j);
        // The inside test must come first, since the array lookup has no bounds check.
        return isInside(cell.i, cell.j) && !occupied[cell.i][cell.j];
    });
}

bool loBoardGrid::fitsAnywhere(const Occupancy& occupied, std::span<const tw::Vec2> offsets)
{
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            if (fits(occupied, offsets, i, j)) {
                return true;
            }
        }
    }
    return false;
}

loFullLines loBoardGrid::fullLines(const Occupancy& occupied, std::span<const tw::Vec2> offsets, int i, int j)
{
    loFullLines lines;
    for (const tw::Vec2& offset : offsets) {
        const loCell cell = target(offset, i, j);
        if (!isInside(cell.i, cell.j)) {
            continue;
        }
        const auto sameRow = [&](const loCell& found) { return found.j == cell.j; };
        // A bar lying in a full row meets that row once per cell; listing it once keeps the line
        // count, and so the bonus, right.
        if (rowFull(occupied, cell.j) && std::none_of(lines.rows.begin(), lines.rows.end(), sameRow)) {
            lines.rows.push_back(cell);
        }
        const auto sameColumn = [&](const loCell& found) { return found.i == cell.i; };
        if (columnFull(occupied, cell.i) && std::none_of(lines.columns.begin(), lines.columns.end(), sameColumn)) {
            lines.columns.push_back(cell);
        }
    }
    return lines;
}

int loBoardGrid::lineBonus(int lines)
{
    if (lines <= 0) {
        return 0;
    }
    // Three lines give 30 * 2 = 60.
    return lines == 1 ? kOneLineBonus : kMoreLinesBonus * (lines - 1);
}
