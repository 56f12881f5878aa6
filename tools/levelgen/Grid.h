#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace levelgen {

inline constexpr int kMaxSize = 9;
inline constexpr int kMaxCells = kMaxSize * kMaxSize;

// Candidate digits of a cell: bit d - 1 stands for digit d.
using Mask = std::uint16_t;

constexpr Mask digitBit(int digit) { return static_cast<Mask>(1u << (digit - 1)); }

// The values of a board, 0 for an empty cell. Cells run in reading order as drawn: the top row first,
// left to right (the level files count rows from the bottom; LevelFile converts).
struct Grid {
    int size = 9;
    std::array<std::uint8_t, kMaxCells> cells{};

    int cellCount() const { return size * size; }
    int givens() const;
    bool operator==(const Grid&) const = default;

    // The common one-line form: digits, with '.' for empty cells.
    std::string toLine() const;
    // Reads the common form (16, 36 or 81 characters of digits, '.' or '0'); nothing on a bad line.
    static std::optional<Grid> fromLine(std::string_view line, std::string* error = nullptr);
};

} // namespace levelgen
