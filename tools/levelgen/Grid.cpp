/*
 * Counts the givens of a board and converts it to and from its one-line text form. Both
 * conversions walk the cells in the same order, so a line from toLine reads back as the same
 * board.
 */
#include "tools/levelgen/Grid.h"

namespace levelgen {

int Grid::givens() const {
    int n = 0;
    for (int i = 0; i < cellCount(); ++i) {
        n += cells[i] != 0;
    }
    return n;
}

std::string Grid::toLine() const {
    std::string line;
    for (int i = 0; i < cellCount(); ++i) {
        line += cells[i] ? static_cast<char>('0' + cells[i]) : '.';
    }
    return line;
}

std::optional<Grid> Grid::fromLine(std::string_view line, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<Grid> {
        if (error) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    Grid grid;
    // The length alone decides the board size, which in turn limits the digits accepted below.
    switch (line.size()) {
    case 16: grid.size = 4; break;
    case 36: grid.size = 6; break;
    case 81: grid.size = 9; break;
    default:
        return fail(std::to_string(line.size()) + " cells; a puzzle has 16, 36 or 81");
    }
    for (int i = 0; i < grid.cellCount(); ++i) {
        const char c = line[static_cast<std::size_t>(i)];
        if (c == '.' || c == '0') {
            // Cells start at 0, so an empty one needs no write.
            continue;
        }
        // The upper limit follows the size: a line of 36 characters takes '6' but refuses '7'.
        if (c < '1' || c > '0' + grid.size) {
            return fail(std::string("character '") + c + "' at " + std::to_string(i + 1) + " is not a digit 1 to " +
                        std::to_string(grid.size) + ", '.' or '0'");
        }
        grid.cells[i] = static_cast<std::uint8_t>(c - '0');
    }
    return grid;
}

} // namespace levelgen
