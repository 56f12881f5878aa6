/*
 * Applies the rules of the Hex board to plain arrays of cells and tray slots and a score. A drop
 * runs through the other methods in a fixed order: fit test, landing, line search, clearing,
 * points, new deal, game over test. Steps between cells come from the unit table, while the
 * starting cells of the line search come from the board geometry. Cells and slots hold -1 or a
 * piece type from 0 to 24, and -1 is also the table's answer for no neighbour.
 */
#include "hex/SixBoardModel.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "hex/SixMyShape.h"

namespace {

struct LineSearch {
    int start;
    HeyDirector direction;
};

// Rows left to right, then from each top-row cell down-left and down-right, then from each
// bottom-row cell up-left and up-right: every line of the board, the two long diagonals twice.
const std::vector<LineSearch>& lineSearches()
{
    // Built once, on first use: 9 rows, 10 searches from the top row and 10 from the bottom row
    // make 29 searches for 27 different lines.
    static const std::vector<LineSearch> searches = [] {
        std::vector<LineSearch> list;
        for (int row = 0; row < SixBoardGeometry::kRowCount; ++row) {
            list.push_back({SixBoardGeometry::rowStart(row), HEY_RIGHT});
        }
        for (int cell = 0; cell < SixBoardGeometry::rowLength(0); ++cell) {
            list.push_back({cell, HEY_DOWN_LEFT});
            list.push_back({cell, HEY_DOWN_RIGHT});
        }
        const int bottomStart = SixBoardGeometry::rowStart(SixBoardGeometry::kRowCount - 1);
        for (int cell = bottomStart; cell < SixBoardGeometry::kCellCount; ++cell) {
            list.push_back({cell, HEY_UP_LEFT});
            list.push_back({cell, HEY_UP_RIGHT});
        }
        return list;
    }();
    return searches;
}

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Keeps outside values from reaching the arrays: 25 or -7 becomes -1, while 0 stays, being the
// single cell.
int pieceOrEmpty(int value) { return isShapeType(value) ? value : SixBoardModel::kEmpty; }

} // namespace

SixBoardModel::SixBoardModel(const SixUnitTable& table) : table_(table)
{
    cells_.fill(kEmpty);
    tray_.fill(kEmpty);
}

SixBoardModel::SixBoardModel(const SixUnitTable& table, const Cells& cells, const Tray& tray, int score)
    : table_(table), score_(std::max(score, 0))
{
    std::transform(cells.begin(), cells.end(), cells_.begin(), pieceOrEmpty);
    std::transform(tray.begin(), tray.end(), tray_.begin(), pieceOrEmpty);
}

SixBoardModel::Tray SixBoardModel::randomTray()
{
    Tray tray;
    for (int& type : tray) {
        // lrand48 never returns a negative number, so the remainder is always a valid type from 0
        // to 24.
        type = static_cast<int>(lrand48() % kShapeTypeCount);
    }
    return tray;
}

int SixBoardModel::scoreFor(int lines, int pieceCells)
{
    if (lines == 0) {
        return pieceCells > 1 ? kPieceScore : kSingleScore;
    }
    // One line gives 14, two give 30 + 4 = 34, three give 64. A long diagonal alone is counted as
    // two lines, so it gives 34. The piece's size matters only when no line is full.
    return lines == 1 ? kOneLineScore : kExtraLineScore * (lines - 1) + kPieceScore;
}

void SixBoardModel::deal(const Tray& types) { std::transform(types.begin(), types.end(), tray_.begin(), pieceOrEmpty); }

int SixBoardModel::getCell(int serial) const { return SixBoardGeometry::isCell(serial) ? cells_[at(serial)] : kEmpty; }

bool SixBoardModel::canThroughThree(int type, int start) const
{
    // Turns away an empty slot (-1) before the cast below, which lets callers pass tray values
    // unchecked.
    if (!isShapeType(type)) {
        return false;
    }
    const std::vector<HeyDirector>& steps = SixMyShape::stepsOf(static_cast<ShapeType>(type));
    const std::vector<int> covered = table_.walk(start, steps);
    // A piece of three steps must cover four cells; a shorter walk means that it ran off the
    // board.
    return covered.size() == steps.size() + 1 &&
           std::none_of(covered.begin(), covered.end(), [this](int cell) { return cells_[at(cell)] != kEmpty; });
}

bool SixBoardModel::fitsAnywhere(int type) const
{
    for (int start = 0; start < kCellCount; ++start) {
        if (canThroughThree(type, start)) {
            return true;
        }
    }
    return false;
}

bool SixBoardModel::isGameOver() const
{
    return std::none_of(tray_.begin(), tray_.end(), [this](int type) { return fitsAnywhere(type); });
}

std::vector<int> SixBoardModel::dealDirectOcuppiedWithStartUnit(int start, HeyDirector direction) const
{
    std::vector<int> line;
    // Leaving the board yields -1, which ends the loop with the full line; a single empty cell on
    // the way discards everything. No line is longer than nine cells, so a tenth means a loop.
    for (int cell = start; cell != kEmpty; cell = table_.neighbour(cell, direction)) {
        // A table that loops (it disagrees with the board) must not walk forever.
        if (getCell(cell) == kEmpty || line.size() == at(SixBoardGeometry::kRowCount)) {
            return {};
        }
        line.push_back(cell);
    }
    return line;
}

std::vector<std::vector<int>> SixBoardModel::fullLines() const
{
    std::vector<std::vector<int>> lines;
    for (const LineSearch& search : lineSearches()) {
        std::vector<int> line = dealDirectOcuppiedWithStartUnit(search.start, search.direction);
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::pair<int, std::vector<int>> SixBoardModel::checkEliminate()
{
    // All lines are collected before any cell is emptied, otherwise clearing one would break those
    // crossing it. Two full lines of five that share a cell give 2 lines and 9 cleared cells.
    const std::vector<std::vector<int>> lines = fullLines();
    std::vector<int> cleared;
    for (const std::vector<int>& line : lines) {
        for (int cell : line) {
            // A crossing, or a long diagonal found from both ends: the cell is emptied once.
            if (cells_[at(cell)] != kEmpty) {
                cells_[at(cell)] = kEmpty;
                cleared.push_back(cell);
            }
        }
    }
    return {static_cast<int>(lines.size()), cleared};
}

SixDrop SixBoardModel::drop(int slot, int start)
{
    SixDrop result;
    if (slot < 0 || slot >= kTraySlots || !canThroughThree(tray_[at(slot)], start)) {
        return result;
    }
    result.landed = true;
    result.type = tray_[at(slot)];
    result.covered = table_.walk(start, SixMyShape::stepsOf(static_cast<ShapeType>(result.type)));
    for (int cell : result.covered) {
        cells_[at(cell)] = result.type;
    }
    // The slot is emptied before the test for an empty tray below, so that the last piece triggers
    // a new deal.
    tray_[at(slot)] = kEmpty;
    std::tie(result.lines, result.cleared) = checkEliminate();
    result.points = scoreFor(result.lines, static_cast<int>(result.covered.size()));
    score_ += result.points;
    if (std::all_of(tray_.begin(), tray_.end(), [](int type) { return type == kEmpty; })) {
        deal(randomTray());
        result.dealt = true;
    }
    // Comes after the clearing and the deal: cleared cells may make room, and an empty tray would
    // count as game over.
    result.over = isGameOver();
    return result;
}
