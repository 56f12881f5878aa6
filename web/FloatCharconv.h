#pragma once
// The libc++ of Debian's emscripten has <charconv> for integers only; the web build force-includes
// these floating-point overloads (the shortest text that reads back the same value, as the standard
// ones give) so the engine compiles unchanged.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

namespace tw_float_charconv {

template <typename T>
inline from_chars_result parse(const char* first, const char* last, T& value)
{
    // from_chars takes no leading space or plus sign, and no hexadecimal prefix in general format.
    if (first == last || *first == ' ' || *first == '\t' || *first == '+' || *first == '\n') {
        return {first, errc::invalid_argument};
    }
    const std::string text(first, last);
    if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X' || (text.size() > 2 && (text[2] == 'x' || text[2] == 'X')))) {
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (text[zero] == '0' && (text[zero + 1] == 'x' || text[zero + 1] == 'X')) {
            value = 0;
            return {first + zero + 1, errc()};
        }
    }
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    value = static_cast<T>(parsed);
    return {first + (end - text.c_str()), errc()};
}

template <typename T>
inline to_chars_result format(char* first, char* last, T value)
{
    char buffer[40];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value) {
            break;
        }
    }
    if (length > last - first) {
        return {last, errc::value_too_large};
    }
    for (int i = 0; i < length; ++i) {
        first[i] = buffer[i];
    }
    return {first + length, errc()};
}

}  // namespace tw_float_charconv

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    return tw_float_charconv::parse(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general)
{
    return tw_float_charconv::parse(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, double value)
{
    return tw_float_charconv::format(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, float value)
{
    return tw_float_charconv::format(first, last, value);
}

}  // namespace std
