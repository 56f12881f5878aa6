/*
 * Turns geometry text into points, sizes and rectangles by first flattening it to a list of
 * floats. The list must then hold exactly two or four values, and a failure at either step comes
 * back as nullopt.
 */
#include "engine/scene/GeometryStrings.h"

#include <charconv>
#include <string>
#include <vector>

namespace tw {

namespace {
// Reads every number of a "{..,..}" string, ignoring braces, commas and spaces; nullopt when a
// part is not a number or the braces do not balance.
std::optional<std::vector<float>> numbersOf(std::string_view text)
{
    std::vector<float> numbers;
    int depth = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (c == '{') {
            ++depth;
            ++pos;
        } else if (c == '}') {
            // Checked at every closing brace, so "}1,2{" fails although its counts match.
            if (--depth < 0) return std::nullopt;
            ++pos;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++pos;
        } else {
            // A token runs to the next separator or the end of the text. '{' is not a separator
            // here, so "1{2" stays one token and fails the full-match test below.
            std::size_t end = text.find_first_of(",} \t\r\n", pos);
            std::string token(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
            float value = 0.0f;
            auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
            // The whole token must be consumed: "12px" parses as 12 but stops before "px", so it
            // is rejected.
            if (error != std::errc{} || last != token.data() + token.size()) {
                return std::nullopt;
            }
            numbers.push_back(value);
            pos = end == std::string_view::npos ? text.size() : end;
        }
    }
    if (depth != 0) {
        return std::nullopt;
    }
    return numbers;
}
}  // namespace

std::optional<Vec2> pointFromString(std::string_view text)
{
    auto numbers = numbersOf(text);
    if (!numbers || numbers->size() != 2) {
        return std::nullopt;
    }
    return Vec2{(*numbers)[0], (*numbers)[1]};
}

std::optional<Size> sizeFromString(std::string_view text)
{
    auto point = pointFromString(text);
    if (!point) {
        return std::nullopt;
    }
    return Size{point->x, point->y};
}

std::optional<Rect> rectFromString(std::string_view text)
{
    auto numbers = numbersOf(text);
    if (!numbers || numbers->size() != 4) {
        return std::nullopt;
    }
    // "{{1,2},{30,40}}" flattens to 1, 2, 30, 40: the origin first, then the size.
    return Rect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

}  // namespace tw
