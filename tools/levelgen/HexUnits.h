#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace levelgen::hex {

// The hex board: 61 cells in 9 rows of 5, 6, 7, 8, 9, 8, 7, 6, 5, numbered row by row from the top
// row, left to right.
inline constexpr int kCellCount = 61;
inline constexpr int kRowCount = 9;
inline constexpr int kDirectionCount = 6;

int rowLength(int row);
int firstOfRow(int row);
int rowOf(int serial);

struct Offset {
    int x;
    int y;
    bool operator==(const Offset&) const = default;
};

// Centre of a cell relative to cell 0, y up: rows 68 apart, cells 78 apart, each row shifted by half
// a cell against its neighbours.
Offset centre(int serial);

// The six directions in their numeric order: up-left, up-right, right, down-right, down-left, left.
const std::array<Offset, kDirectionCount>& directionOffsets();

// For every cell, its neighbour in each direction, -1 where the board ends.
using UnitTable = std::array<std::array<int, kDirectionCount>, kCellCount>;

UnitTable unitTableFromGeometry();

// "unitInfo.json": an array of {"serialNum": n, "adjacent": "a b c d e f"}, one element per cell.
std::string unitTableJson(const UnitTable& table);

// Reads a unit table file as the game does (the "adjacent" string split at spaces, empty pieces
// skipped), and refuses files that do not describe all 61 cells with six neighbours each.
std::optional<UnitTable> parseUnitTable(std::string_view json, std::string& error);

} // namespace levelgen::hex
