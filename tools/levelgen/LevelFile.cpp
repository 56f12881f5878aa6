/*
 * Writes a board as level-file text and reads such text back with strict checks. Both directions
 * walk the cells from the top left, count rows from the bottom and take box numbers from the
 * HouseSet, so parseLevelFile expects the layout that levelFileText writes. Reading goes from disk
 * to JSON to single entries, and the first fault fills the error string and ends it. Digits
 * repeated in a house are not looked for here.
 */
#include "tools/levelgen/LevelFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

// Each number takes one character, so it must lie in 0 to 9; boards up to 9 x 9 keep to that.
// Column 2, row 6, box 0, value 5 gives "2:6:0:5".
std::string entryText(int col, int row, int box, int value) {
    std::string text = "0:0:0:0";
    text[0] = static_cast<char>('0' + col);
    text[2] = static_cast<char>('0' + row);
    text[4] = static_cast<char>('0' + box);
    text[6] = static_cast<char>('0' + value);
    return text;
}

// Even positions hold digits, odd ones colons. readEntry calls this first because it then picks
// characters 0, 2, 4 and 6 without looking at the length.
bool isEntryShape(std::string_view text) {
    if (text.size() != 7) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (i % 2 == 0 ? !digit : text[i] != ':') {
            return false;
        }
    }
    return true;
}

std::string quoted(std::string_view text) { return "entry \"" + std::string(text) + "\""; }

// Checks one entry against the cell it stands for; writes its value to the grid.
bool readEntry(std::string_view text, int cell, const HouseSet& houses, FileRole role, Grid& grid, std::string& error) {
    const int n = houses.size();
    if (!isEntryShape(text)) {
        error = quoted(text) + " is not four digits separated by ':'";
        return false;
    }
    const int col = text[0] - '0';
    const int row = text[2] - '0';
    const int box = text[4] - '0';
    const int value = text[6] - '0';
    const int wantCol = cell % n;
    // Cells count from the top but rows from the bottom: on a 9 x 9 board cell 20 is column 2, row
    // 8 - 2 = 6.
    const int wantRow = n - 1 - cell / n;
    if (col != wantCol || row != wantRow) {
        error = quoted(text) + " is out of place: expected column " + std::to_string(wantCol) + ", row " +
                std::to_string(wantRow);
        return false;
    }
    if (box != houses.boxOf(cell)) {
        error = quoted(text) + " has box " + std::to_string(box) + "; the cell is in box " +
                std::to_string(houses.boxOf(cell));
        return false;
    }
    // An answer has no empty cells, so 0 passes only in a puzzle.
    const int lowest = role == FileRole::Answer ? 1 : 0;
    if (value < lowest || value > n) {
        error = quoted(text) + " has value " + std::to_string(value) + "; " +
                (role == FileRole::Answer ? "an answer holds 1 to " : "a puzzle holds 0 to ") + std::to_string(n);
        return false;
    }
    grid.cells[cell] = static_cast<std::uint8_t>(value);
    return true;
}

} // namespace

std::string levelFileText(const Grid& grid, const HouseSet& houses) {
    const int n = houses.size();
    std::string text = "[\n";
    for (int r = 0; r < n; ++r) {
        text += "  [";
        for (int c = 0; c < n; ++c) {
            const int cell = r * n + c;
            text += (c ? ", \"" : "\"") + entryText(c, n - 1 - r, houses.boxOf(cell), grid.cells[cell]) + "\"";
        }
        text += r + 1 < n ? "],\n" : "]\n";
    }
    return text + "]\n";
}

std::optional<Grid> parseLevelFile(std::string_view text, const HouseSet& houses, FileRole role, std::string& error) {
    rapidjson::Document doc;
    // The length is passed because a string_view need not end in a null character.
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                std::to_string(doc.GetErrorOffset());
        return std::nullopt;
    }
    const int n = houses.size();
    if (!doc.IsArray()) {
        error = "the root is not an array";
        return std::nullopt;
    }
    if (static_cast<int>(doc.Size()) != n) {
        error = "the root holds " + std::to_string(doc.Size()) + " rows; the board has " + std::to_string(n);
        return std::nullopt;
    }
    Grid grid;
    grid.size = n;
    for (int r = 0; r < n; ++r) {
        const auto& row = doc[static_cast<rapidjson::SizeType>(r)];
        const std::string where = "inner array " + std::to_string(r + 1);
        // With n rows already checked, n entries in each make sure that every cell of the board
        // gets a value.
        if (!row.IsArray() || static_cast<int>(row.Size()) != n) {
            error = where + " is not an array of " + std::to_string(n) + " entries";
            return std::nullopt;
        }
        for (int c = 0; c < n; ++c) {
            const auto& entry = row[static_cast<rapidjson::SizeType>(c)];
            if (!entry.IsString()) {
                error = where + ", entry " + std::to_string(c + 1) + " is not a string";
                return std::nullopt;
            }
            // A failed entry has already set the error; the partly filled grid is dropped.
            if (!readEntry({entry.GetString(), entry.GetStringLength()}, r * n + c, houses, role, grid, error)) {
                return std::nullopt;
            }
        }
    }
    return grid;
}

std::optional<Grid> readLevelFile(const std::filesystem::path& path, const HouseSet& houses, FileRole role,
                                  std::string& error) {
    // Binary mode hands over the bytes unchanged, so the parser's error offset is a position in
    // the file on any platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevelFile(text.str(), houses, role, error);
}

} // namespace levelgen
