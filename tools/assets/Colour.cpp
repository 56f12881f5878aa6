/*
 * Converts between hex text and channels from 0 to 1, measures contrast and blends colours.
 * Contrast goes through relativeLuminance, which first undoes the sRGB encoding with linear. The
 * blends work on the encoded values: shade and tint are mix with black or white as one end, so
 * they share its clamping.
 */
#include "tools/assets/Colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace tw::assets {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for negative char values other than EOF.
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

std::optional<Rgb> parseColour(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 3) return std::nullopt;
    int values[6] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        values[i] = hexDigit(text[i]);
        if (values[i] < 0) return std::nullopt;
    }
    if (text.size() == 3) {
        // Multiplying by 17 repeats the digit, as d * 16 + d: "A" is 10, and 10 * 17 = 170 = 0xAA.
        return Rgb{values[0] * 17 / 255.0, values[1] * 17 / 255.0, values[2] * 17 / 255.0};
    }
    return Rgb{(values[0] * 16 + values[1]) / 255.0, (values[2] * 16 + values[3]) / 255.0,
               (values[4] * 16 + values[5]) / 255.0};
}

std::string toHex(const Rgb& colour) {
    // Room for "#", six digits and the terminating zero. Clamping each channel keeps it to two
    // digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<int>(std::lround(clamp01(colour.r) * 255)),
                  static_cast<int>(std::lround(clamp01(colour.g) * 255)),
                  static_cast<int>(std::lround(clamp01(colour.b) * 255)));
    return buffer;
}

double relativeLuminance(const Rgb& colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter. White on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {clamp01(a.r + (b.r - a.r) * t), clamp01(a.g + (b.g - a.g) * t), clamp01(a.b + (b.b - a.b) * t)};
}

// Blending starts at black, so t is the share kept: a channel of 0.5 with keep 0.8 becomes 0.4.
Rgb shade(const Rgb& colour, double keep) { return mix(Rgb{}, colour, keep); }

Rgb tint(const Rgb& colour, double t) { return mix(colour, Rgb{1, 1, 1}, t); }

}  // namespace tw::assets
