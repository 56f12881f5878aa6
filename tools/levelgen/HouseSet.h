#pragma once

#include "tools/levelgen/CellSet.h"
#include "tools/levelgen/Grid.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace levelgen {

// The rule sets of the packs: which groups of cells must hold every digit once.
enum class SetKind { Standard, X, Percent };

enum class HouseKind { Row, Column, Box, Diagonal, Window };

std::string_view setKindName(SetKind kind);
std::optional<SetKind> setKindFromName(std::string_view name);

// One group of N cells that holds each digit 1 ... N exactly once.
struct House {
    HouseKind kind;
    std::array<std::uint8_t, kMaxSize> cells{};
    CellSet set;
};

// Two houses that share at least two cells: where a digit of one is confined to the shared cells,
// it leaves the rest of the other.
struct HouseOverlap {
    int a;
    int b;
    CellSet shared;
};

// The board of one size with the houses of one rule set. Cells are numbered in reading order as
// drawn (top row first); the percent set's diagonal runs from the bottom-left to the top-right
// corner and its windows cover drawn rows 2-4 / columns 2-4 and rows 6-8 / columns 6-8 (1-based).
class HouseSet {
public:
    // Sizes 4 (boxes 2 x 2), 6 (boxes of 2 rows by 3 columns) and 9 (boxes 3 x 3); the X and
    // percent sets exist only on 9 x 9.
    static std::optional<HouseSet> make(int size, SetKind kind);

    int size() const { return size_; }
    int cellCount() const { return size_ * size_; }
    SetKind kind() const { return kind_; }
    Mask allDigits() const { return static_cast<Mask>((1u << size_) - 1); }
    int boxRows() const { return boxRows_; }
    int boxCols() const { return boxCols_; }
    // Box number of a cell, 0 ... N-1, boxes counted in reading order as drawn.
    int boxOf(int cell) const;

    const std::vector<House>& houses() const { return houses_; }
    const std::vector<HouseOverlap>& overlaps() const { return overlaps_; }
    std::span<const std::uint8_t> peers(int cell) const;
    const CellSet& peerSet(int cell) const { return peerSets_[cell]; }
    // Indices into houses() of the houses that hold the cell.
    std::span<const std::uint8_t> housesOf(int cell) const;

    // True when every cell holds 1 ... N and no house repeats a digit.
    bool isSolution(const Grid& grid) const;
    // The first house that repeats a digit, or -1.
    int firstBrokenHouse(const Grid& grid) const;

private:
    HouseSet(int size, SetKind kind);
    void addHouse(HouseKind kind, const std::vector<int>& cells);
    void link();

    int size_;
    SetKind kind_;
    int boxRows_;
    int boxCols_;
    std::vector<House> houses_;
    std::vector<HouseOverlap> overlaps_;
    std::vector<std::uint8_t> peerList_;
    std::vector<int> peerStart_;
    std::vector<CellSet> peerSets_;
    std::vector<std::vector<std::uint8_t>> housesOf_;
};

} // namespace levelgen
