#pragma once
// An independent picture of the Hex board for the tests: neighbours found by matching cell
// centres, the 27 lines grouped by hex coordinates, footprints by adding step offsets. The game
// walks its unit table instead; the tests compare the two.

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Size.h"
#include "hex/HeyDirector.h"
#include "hex/ShapeType.h"
#include "hex/SixBoardGeometry.h"
#include "hex/SixMyShape.h"

namespace hextest {

inline constexpr int kCells = SixBoardGeometry::kCellCount;
inline const tw::Size kPhone{750.0f, 1334.0f};

// The cell whose centre is at `point` (within a pixel), if any.
inline std::optional<int> cellAt(const tw::Vec2& point, const tw::Size& window = kPhone)
{
    for (int cell = 0; cell < kCells; ++cell) {
        if (SixBoardGeometry::cellCentre(cell, window).fuzzyEquals(point, 1.0f)) {
            return cell;
        }
    }
    return std::nullopt;
}

inline int neighbourOf(int cell, HeyDirector direction)
{
    const auto next = cellAt(SixBoardGeometry::cellCentre(cell, kPhone) + heyDirectorOffset(direction));
    return next ? *next : -1;
}

// Hex coordinates from the centre cell: a counts half cells to the right, b rows down.
struct HexCoord {
    int a;
    int b;
};
inline HexCoord coordOf(int cell)
{
    const tw::Vec2 centre = SixBoardGeometry::cellCentre(cell, kPhone);
    const tw::Vec2 middle = SixBoardGeometry::cellCentre(30, kPhone);
    return {static_cast<int>(std::lround((centre.x - middle.x) / 39.0f)),
            static_cast<int>(std::lround((middle.y - centre.y) / 68.0f))};
}

// The 27 lines: 9 rows, 9 lines down-right (a - b constant), 9 lines down-left (a + b constant).
inline std::vector<std::vector<int>> allLines()
{
    std::vector<std::vector<int>> lines(27);
    for (int cell = 0; cell < kCells; ++cell) {
        const HexCoord c = coordOf(cell);
        lines[static_cast<std::size_t>(c.b + 4)].push_back(cell);
        lines[static_cast<std::size_t>(9 + (c.a - c.b) / 2 + 4)].push_back(cell);
        lines[static_cast<std::size_t>(18 + (c.a + c.b) / 2 + 4)].push_back(cell);
    }
    return lines;
}

using Board = std::array<int, kCells>; // the ShapeType of each cell, -1 when empty

inline Board emptyBoard()
{
    Board board;
    board.fill(-1);
    return board;
}

// Full lines after a drop, as the game counts them: a full corner-to-corner diagonal counts twice.
inline int countFullLines(const Board& board)
{
    const auto lines = allLines();
    int count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool full = true;
        for (int cell : lines[i]) {
            full = full && board[static_cast<std::size_t>(cell)] != -1;
        }
        const bool longDiagonal = i >= 9 && lines[i].size() == 9;
        if (full) {
            count += longDiagonal ? 2 : 1;
        }
    }
    return count;
}

// Clears every full line.
inline void clearFullLines(Board& board)
{
    std::vector<int> gone;
    for (const auto& line : allLines()) {
        bool full = true;
        for (int cell : line) {
            full = full && board[static_cast<std::size_t>(cell)] != -1;
        }
        if (full) {
            gone.insert(gone.end(), line.begin(), line.end());
        }
    }
    for (int cell : gone) {
        board[static_cast<std::size_t>(cell)] = -1;
    }
}

inline int scoreFor(int lines, int pieceCells)
{
    if (lines == 0) {
        return pieceCells == 1 ? 1 : 4;
    }
    return lines == 1 ? 14 : 30 * (lines - 1) + 4;
}

// The cells a piece covers with its first cell on `start`, or nothing when it leaves the board.
inline std::optional<std::vector<int>> footprint(ShapeType type, int start)
{
    std::vector<int> cells{start};
    tw::Vec2 at = SixBoardGeometry::cellCentre(start, kPhone);
    for (HeyDirector step : SixMyShape::stepsOf(type)) {
        at += heyDirectorOffset(step);
        const auto next = cellAt(at);
        if (!next) {
            return std::nullopt;
        }
        cells.push_back(*next);
    }
    return cells;
}

inline bool fits(const Board& board, ShapeType type, int start)
{
    const auto cells = footprint(type, start);
    if (!cells) {
        return false;
    }
    for (int cell : *cells) {
        if (board[static_cast<std::size_t>(cell)] != -1) {
            return false;
        }
    }
    return true;
}

inline bool fitsAnywhere(const Board& board, ShapeType type)
{
    for (int cell = 0; cell < kCells; ++cell) {
        if (fits(board, type, cell)) {
            return true;
        }
    }
    return false;
}

// A third of the cells, no two of them neighbours, and some in every line: leaving these empty
// and filling the rest gives a board with no full line on which only single cells fit.
inline bool isSparseCell(int cell)
{
    const HexCoord c = coordOf(cell);
    return (((c.a - 3 * c.b) / 2) % 3 + 3) % 3 == 0;
}

} // namespace hextest
