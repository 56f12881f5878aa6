/*
 * Turns the JSON text of the unit table into one optional entry of six neighbours per cell, and
 * answers questions about neighbours and paths from it. read passes each array element to
 * readElement, which takes the numbers apart with split and returns a reason when it rejects the
 * element; only accepted entries are stored. neighbour answers -1 for whatever it cannot look up
 * and walk stops at the first -1, so a damaged table gives shorter paths, not a bad index.
 */
#include "hex/SixUnitTable.h"

#include <climits>
#include <cstddef>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/core/Log.h"

namespace {

// An optional sign and the leading digits; anything else gives 0. Saturates instead of overflowing.
int parseLeadingInteger(std::string_view piece)
{
    std::size_t at = 0;
    const bool negative = at < piece.size() && piece[at] == '-';
    if (at < piece.size() && (piece[at] == '-' || piece[at] == '+')) {
        ++at;
    }
    long long value = 0;
    for (; at < piece.size() && piece[at] >= '0' && piece[at] <= '9'; ++at) {
        value = value * 10 + (piece[at] - '0');
        // Tested after each digit, so value never grows far past INT_MAX and the wider type cannot
        // overflow. "12x" gives 12, "-" gives 0, and -2147483648 stops here with INT_MIN, which is
        // its exact value.
        if (value > INT_MAX) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

bool isNeighbourValue(int value) { return value == -1 || SixBoardGeometry::isCell(value); }

// The entry of one array element, or the reason it is rejected.
std::optional<std::string> readElement(const rapidjson::Value& element, int& serial, SixUnitTable::Entry& entry)
{
    if (!element.IsObject()) {
        return "it is not an object";
    }
    const auto serialMember = element.FindMember("serialNum");
    if (serialMember == element.MemberEnd() || !serialMember->value.IsInt()) {
        return "\"serialNum\" is missing or not an integer";
    }
    // Written before the range test, so after a rejection serial may hold a number off the board;
    // the caller uses it only when no reason came back.
    serial = serialMember->value.GetInt();
    if (!SixBoardGeometry::isCell(serial)) {
        return "\"serialNum\" " + std::to_string(serial) + " is outside 0 ... 60";
    }
    const auto adjacentMember = element.FindMember("adjacent");
    if (adjacentMember == element.MemberEnd() || !adjacentMember->value.IsString()) {
        return "\"adjacent\" is missing or not a string";
    }
    const std::vector<int> numbers = SixUnitTable::split(adjacentMember->value.GetString(), " ");
    // Too few numbers reject the element; numbers after the sixth are ignored.
    if (numbers.size() < entry.size()) {
        return "\"adjacent\" holds " + std::to_string(numbers.size()) + " numbers, not six";
    }
    for (std::size_t d = 0; d < entry.size(); ++d) {
        if (!isNeighbourValue(numbers[d])) {
            return "\"adjacent\" names cell " + std::to_string(numbers[d]) + ", which is not on the board";
        }
        // A bad number later in the list leaves the entry half filled. That does no harm because
        // read drops the entry of a rejected element.
        entry[d] = numbers[d];
    }
    return std::nullopt;
}

} // namespace

std::vector<int> SixUnitTable::split(const std::string& text, const std::string& separator)
{
    std::vector<int> numbers;
    const auto take = [&numbers](std::string_view piece) {
        if (!piece.empty()) {
            numbers.push_back(parseLeadingInteger(piece));
        }
    };
    std::size_t begin = 0;
    // An empty separator is found at every position, so the loop would cut nothing but empty
    // pieces. Without the loop the whole text is one piece: "12 5" gives 12.
    if (!separator.empty()) {
        for (std::size_t found = text.find(separator); found != std::string::npos;
             found = text.find(separator, begin)) {
            take(std::string_view(text).substr(begin, found - begin));
            begin = found + 1;
        }
    }
    // The rest after the last separator, or the whole text when there was none. A text that ends
    // in a separator leaves an empty rest, which take skips.
    take(std::string_view(text).substr(begin));
    return numbers;
}

void SixUnitTable::read(const std::string& json)
{
    // Cleared first, so a text that does not parse leaves an empty table and not the previous one.
    clear();
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        tw::log("GetParseError %s\n", rapidjson::GetParseError_En(document.GetParseError()));
        return;
    }
    // Valid JSON that is not an array stores nothing and shows up only in the log below, with all
    // the cells listed as missing.
    if (document.IsArray()) {
        for (rapidjson::SizeType index = 0; index < document.Size(); ++index) {
            int serial = -1;
            Entry entry{};
            if (const auto fault = readElement(document[index], serial, entry)) {
                tw::log("unitInfo.json: element %u rejected: %s", index, fault->c_str());
                continue;
            }
            // The elements may come in any order; of two valid ones with the same serialNum the
            // later one stays.
            entries_[static_cast<std::size_t>(serial)] = entry;
        }
    }
    std::string missing;
    for (int cell = 0; cell < SixBoardGeometry::kCellCount; ++cell) {
        if (!hasEntry(cell)) {
            missing += missing.empty() ? "" : " ";
            missing += std::to_string(cell);
        }
    }
    if (!missing.empty()) {
        tw::log("unitInfo.json: the table is incomplete; no valid entry for cells %s", missing.c_str());
    }
}

bool SixUnitTable::hasEntry(int cell) const
{
    return SixBoardGeometry::isCell(cell) && entries_[static_cast<std::size_t>(cell)].has_value();
}

int SixUnitTable::neighbour(int cell, HeyDirector direction) const
{
    if (!hasEntry(cell) || direction < 0 || direction >= kHeyDirectorCount) {
        return -1;
    }
    return (*entries_[static_cast<std::size_t>(cell)])[static_cast<std::size_t>(direction)];
}

// The start counts as the first cell, so two steps give three cells when the whole path is on the
// board, and a shorter result tells the caller that it is not. A start off the board gives no
// cells at all.
std::vector<int> SixUnitTable::walk(int start, const std::vector<HeyDirector>& steps) const
{
    std::vector<int> cells;
    if (!SixBoardGeometry::isCell(start)) {
        return cells;
    }
    cells.push_back(start);
    for (HeyDirector step : steps) {
        const int next = neighbour(cells.back(), step);
        if (next < 0) {
            break;
        }
        cells.push_back(next);
    }
    return cells;
}
