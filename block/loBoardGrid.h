#pragma once
// The rules of the 8 x 8 Block board on plain occupancy: where a piece fits, which rows and columns
// a drop completes and what they are worth. The board layer keeps sprites; these work on what the
// sprites (or the stored board) say is occupied.

#include <array>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

struct loCell {
    int i = 0; // column, 0 at the left
    int j = 0; // row, 0 at the bottom
    constexpr bool operator==(const loCell&) const = default;
};

struct loFullLines {
    // The filled cell that found each full row (or column), in the order the piece lists its cells,
    // one entry per row Y (per column X).
    std::vector<loCell> rows;
    std::vector<loCell> columns;
    bool any() const { return !rows.empty() || !columns.empty(); }
};

class loBoardGrid {
public:
    static constexpr int kSize = 8;
    // Occupied cells, indexed [i][j].
    using Occupancy = std::array<std::array<bool, kSize>, kSize>;

    loBoardGrid() = delete;

    static constexpr bool isInside(int i, int j) { return i >= 0 && i < kSize && j >= 0 && j < kSize; }
    // The board cell a piece cell lands on when the piece's reference point is on (i, j).
    static loCell target(const tw::Vec2& offset, int i, int j);

    // True when every cell of the piece, reference point on (i, j), lands inside the board on an
    // empty cell.
    static bool fits(const Occupancy& occupied, std::span<const tw::Vec2> offsets, int i, int j);
    // True when the piece fits somewhere on the board.
    static bool fitsAnywhere(const Occupancy& occupied, std::span<const tw::Vec2> offsets);
    // The full rows and columns through the cells of a piece just placed with its reference on (i, j).
    static loFullLines fullLines(const Occupancy& occupied, std::span<const tw::Vec2> offsets, int i, int j);
    // The bonus for lines cleared in one direction by one drop: 10 for one, 30 * (n - 1) for more.
    static int lineBonus(int lines);
};
