/*
 * Derives the neighbour table of the hex board from the positions of its cells, writes it as JSON
 * and reads such JSON back with checks. The geometry side steps from a cell's centre along each
 * direction and looks for the cell centred there, so the direction offsets and centre must use the
 * same spacing. The reading side hands the array elements one by one to readElement, which fills
 * the table and marks the cell as seen; the first problem ends the parse with a reason.
 */
#include "tools/levelgen/HexUnits.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace levelgen::hex {

namespace {

// The index here is also the column in UnitTable and the position in the "adjacent" string.
// Directions d and (d + 3) % 6 are opposite, as with 0 at (-39, 68) and 3 at (39, -68).
constexpr std::array<Offset, kDirectionCount> kDirections{{{-39, 68}, {39, 68}, {78, 0}, {39, -68}, {-39, -68}, {-78, 0}}};

// The game's reading of "adjacent": pieces between single-space separators, empty ones skipped,
// each read as a leading signed decimal number (0 when there is none).
std::vector<int> splitNumbers(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    // The limit is inclusive, so a start equal to the size gives one empty last piece, which is
    // skipped, and then start passes the size and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // Stays 0 when from_chars finds no number or one too large for int. Characters after
            // the number are ignored, so "7a" reads as 7.
            int value = 0;
            // from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over.
            const char* first = piece.data() + (piece.front() == '+' ? 1 : 0);
            std::from_chars(first, piece.data() + piece.size(), value);
            numbers.push_back(value);
        }
        start = end + 1;
    }
    return numbers;
}

bool readElement(const rapidjson::Value& element, UnitTable& table, std::array<bool, kCellCount>& seen,
                 std::string& error) {
    // HasMember comes before the lookup because rapidjson's operator[] asserts on a missing
    // member.
    if (!element.IsObject() || !element.HasMember("serialNum") || !element["serialNum"].IsInt()) {
        error = "an element has no integer \"serialNum\"";
        return false;
    }
    const int serial = element["serialNum"].GetInt();
    const std::string where = "serialNum " + std::to_string(serial);
    // The range is checked before serial is used as an index into seen and table.
    if (serial < 0 || serial >= kCellCount) {
        error = where + " is outside 0 to 60";
        return false;
    }
    if (seen[static_cast<std::size_t>(serial)]) {
        error = where + " is listed twice";
        return false;
    }
    if (!element.HasMember("adjacent") || !element["adjacent"].IsString()) {
        error = where + " has no string \"adjacent\"";
        return false;
    }
    const auto numbers = splitNumbers({element["adjacent"].GetString(), element["adjacent"].GetStringLength()});
    if (numbers.size() != kDirectionCount) {
        error = where + ": \"adjacent\" holds " + std::to_string(numbers.size()) + " numbers, not 6";
        return false;
    }
    for (int d = 0; d < kDirectionCount; ++d) {
        const int n = numbers[static_cast<std::size_t>(d)];
        if (n < -1 || n >= kCellCount) {
            error = where + ": neighbour " + std::to_string(n) + " is not a cell or -1";
            return false;
        }
        // A later bad number can leave this row half filled; parseUnitTable then returns nothing
        // and the table is dropped.
        table[static_cast<std::size_t>(serial)][static_cast<std::size_t>(d)] = n;
    }
    seen[static_cast<std::size_t>(serial)] = true;
    return true;
}

} // namespace

// Row 0 gives 9 - 4 = 5, row 4 gives 9 and row 8 gives 5 again.
int rowLength(int row) { return kRowCount - std::abs(row - kRowCount / 2); }

// Adds up the rows above: row 4 starts at 5 + 6 + 7 + 8 = 26.
int firstOfRow(int row) {
    int first = 0;
    for (int r = 0; r < row; ++r) {
        first += rowLength(r);
    }
    return first;
}

// Finds the last row that starts at or before the cell. Cell 30 lies in row 4, since that row
// starts at 26 and row 5 at 35. Numbers are not range-checked: one past the board ends up in the
// last row.
int rowOf(int serial) {
    int row = 0;
    while (row + 1 < kRowCount && firstOfRow(row + 1) <= serial) {
        ++row;
    }
    return row;
}

Offset centre(int serial) {
    const int row = rowOf(serial);
    const int k = serial - firstOfRow(row);
    // Rows move left by 39 down to the middle row and back right after it, which the min
    // expresses. Cell 30 has row 4 and k = 4, so x is -156 + 312 = 156 and y is -272.
    return {-39 * std::min(row, kRowCount - 1 - row) + 78 * k, -68 * row};
}

const std::array<Offset, kDirectionCount>& directionOffsets() { return kDirections; }

// Cell 0 gets -1 -1 1 6 5 -1: nothing above or to the left, cell 1 at (78, 0), cell 6 at (39, -68)
// and cell 5 at (-39, -68). Coordinates are integers, so centres can be compared exactly.
UnitTable unitTableFromGeometry() {
    UnitTable table{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Offset from = centre(cell);
        for (int d = 0; d < kDirectionCount; ++d) {
            const Offset to{from.x + kDirections[static_cast<std::size_t>(d)].x,
                            from.y + kDirections[static_cast<std::size_t>(d)].y};
            int found = -1;
            for (int other = 0; other < kCellCount && found < 0; ++other) {
                found = centre(other) == to ? other : -1;
            }
            table[static_cast<std::size_t>(cell)][static_cast<std::size_t>(d)] = found;
        }
    }
    return table;
}

std::string unitTableJson(const UnitTable& table) {
    std::string text = "[\n";
    for (int cell = 0; cell < kCellCount; ++cell) {
        std::string adjacent;
        for (int n : table[static_cast<std::size_t>(cell)]) {
            if (!adjacent.empty()) {
                adjacent += ' ';
            }
            adjacent += std::to_string(n);
        }
        text += "  {\"serialNum\": " + std::to_string(cell) + ", \"adjacent\": \"" + adjacent + "\"}";
        // JSON allows no comma after the last element.
        text += cell + 1 < kCellCount ? ",\n" : "\n";
    }
    return text + "]\n";
}

std::optional<UnitTable> parseUnitTable(std::string_view json, std::string& error) {
    rapidjson::Document doc;
    // The length is passed along because a string_view need not end in a null character.
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError());
        return std::nullopt;
    }
    if (!doc.IsArray()) {
        error = "the root is not an array";
        return std::nullopt;
    }
    UnitTable table{};
    std::array<bool, kCellCount> seen{};
    for (const auto& element : doc.GetArray()) {
        if (!readElement(element, table, seen, error)) {
            return std::nullopt;
        }
    }
    // Elements may come in any order. Duplicates and numbers off the board were refused above, so
    // one look for an unmarked cell proves the table complete; an empty array fails here with cell
    // 0.
    const auto missing = std::find(seen.begin(), seen.end(), false);
    if (missing != seen.end()) {
        error = "serialNum " + std::to_string(missing - seen.begin()) + " is missing";
        return std::nullopt;
    }
    return table;
}

} // namespace levelgen::hex
