#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"

namespace tw {

/// A floating-point RGBA colour, components 0..1.
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr Color4F(const Color3B& c, float alpha) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
    constexpr bool operator==(const Color4F& o) const = default;
    /// Rounded to the nearest 8-bit value, clamped to 0..255.
    Color4B toColor4B() const;
};

}  // namespace tw
