#pragma once
// Strict number reading for the command line and the driver: the whole text must be the number.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace desktop {

/// An integer in [low, high] written in decimal (a leading '+' is not accepted).
template <class T>
std::optional<T> parseInteger(std::string_view text, T low, T high)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

/// A finite decimal number.
inline std::optional<double> parseReal(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace desktop
