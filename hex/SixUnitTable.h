#pragma once
// The unit table: for each of the 61 cells its neighbour in each HeyDirector, or -1 where the board
// ends. Read from the text of "unitInfo.json"; a cell without a valid entry has no neighbours.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "hex/HeyDirector.h"
#include "hex/SixBoardGeometry.h"

class SixUnitTable {
public:
    using Entry = std::array<int, kHeyDirectorCount>;

    // The integers of `text` between occurrences of `separator`; empty pieces give no entry, and a
    // piece that does not start with a sign or a digit gives 0.
    static std::vector<int> split(const std::string& text, const std::string& separator);

    // Replaces the table with the elements of a JSON array of {"serialNum": N, "adjacent": "a b c d e f"}.
    // A parse error logs the parser's text and leaves the table empty; a bad element is logged and
    // skipped; a table that leaves a cell without an entry logs that it is incomplete.
    void read(const std::string& json);
    void clear() { entries_.fill(std::nullopt); }

    bool hasEntry(int cell) const;
    // -1 when the board ends there, or when the cell has no entry.
    int neighbour(int cell, HeyDirector direction) const;
    // The cells from `start` following `steps` one neighbour at a time; it stops before a step
    // that leaves the board, so it is shorter than steps + 1 then.
    std::vector<int> walk(int start, const std::vector<HeyDirector>& steps) const;

private:
    std::array<std::optional<Entry>, SixBoardGeometry::kCellCount> entries_;
};
