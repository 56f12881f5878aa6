#pragma once
// sRGB colours as the art sources write them ("#RRGGBB"), with the WCAG contrast measure that the
// style rules are checked against.

#include <optional>
#include <string>
#include <string_view>

namespace tw::assets {

struct Rgb {
    double r = 0;  // each channel 0 ... 1, gamma-encoded sRGB
    double g = 0;
    double b = 0;
};

/// "#RRGGBB" or "#RGB"; nullopt for anything else.
std::optional<Rgb> parseColour(std::string_view text);
/// "#RRGGBB", upper case.
std::string toHex(const Rgb& colour);

/// WCAG 2 relative luminance, 0 (black) ... 1 (white).
double relativeLuminance(const Rgb& colour);
/// WCAG 2 contrast ratio, 1 ... 21, symmetric in its arguments.
double contrastRatio(const Rgb& a, const Rgb& b);

/// Linear blend in sRGB: t = 0 gives a, t = 1 gives b.
Rgb mix(const Rgb& a, const Rgb& b, double t);
/// Darker by the factor (0.8 keeps 80 % of each channel): pressed states.
Rgb shade(const Rgb& colour, double keep);
/// Lighter: t of the way towards white.
Rgb tint(const Rgb& colour, double t);

}  // namespace tw::assets
