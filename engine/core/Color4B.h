/*
 * Adds alpha to the RGB colour and multiplies colours channel by channel. The two colour overloads
 * of modulate both rest on the single-channel one, so its rounding applies to alpha as well as to
 * red, green and blue.
 */
#pragma once

#include <cstdint>

#include "engine/core/Color3B.h"

namespace tw {

/// An 8-bit RGBA colour (layer colours, text colours, draw commands).
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    // Explicit, so an RGB colour never turns into an opaque RGBA one unnoticed.
    constexpr explicit Color4B(const Color3B& c) : Color4B(c, 255) {}
    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B& o) const = default;

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, MAGENTA, GRAY;
};

/// Channel product of two colours (tinting and cascading): 255 is neutral.
constexpr std::uint8_t modulate(std::uint8_t x, std::uint8_t y)
{
    // The product is formed in a wider type, as it can reach 65025, and the division rounds down:
    // 128 with 128 gives 16384 / 255 = 64. Repeated products therefore drift darker: 254 with 254
    // gives 253.
    return static_cast<std::uint8_t>(static_cast<unsigned>(x) * y / 255u);
}
constexpr Color3B modulate(const Color3B& x, const Color3B& y)
{
    return {modulate(x.r, y.r), modulate(x.g, y.g), modulate(x.b, y.b)};
}
constexpr Color4B modulate(const Color4B& x, const Color4B& y)
{
    return {modulate(x.r, y.r), modulate(x.g, y.g), modulate(x.b, y.b), modulate(x.a, y.a)};
}

inline const Color4B Color4B::WHITE{255, 255, 255, 255};
inline const Color4B Color4B::BLACK{0, 0, 0, 255};
inline const Color4B Color4B::RED{255, 0, 0, 255};
inline const Color4B Color4B::GREEN{0, 255, 0, 255};
inline const Color4B Color4B::BLUE{0, 0, 255, 255};
inline const Color4B Color4B::YELLOW{255, 255, 0, 255};
inline const Color4B Color4B::ORANGE{255, 127, 0, 255};
inline const Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline const Color4B Color4B::GRAY{166, 166, 166, 255};

}  // namespace tw
