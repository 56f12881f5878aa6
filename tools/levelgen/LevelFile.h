#pragma once

#include "tools/levelgen/Grid.h"
#include "tools/levelgen/HouseSet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace levelgen {

// Level files: a JSON array with one inner array per row, from the top row as drawn (row N-1) down
// to row 0, each holding one entry "column:row:box:value" per cell from the left. Rows count from
// the bottom as the game draws them; the box is the cell's box number in reading order as drawn;
// the value is 0 for an empty cell of a puzzle.
std::string levelFileText(const Grid& grid, const HouseSet& houses);

enum class FileRole { Puzzle, Answer };

// Reads a level file written in that exact shape; on any fault gives nothing and says why.
std::optional<Grid> parseLevelFile(std::string_view text, const HouseSet& houses, FileRole role, std::string& error);

// The same for a file on disk; a missing or unreadable file is a fault too.
std::optional<Grid> readLevelFile(const std::filesystem::path& path, const HouseSet& houses, FileRole role,
                                  std::string& error);

} // namespace levelgen
