/*
 * A small RGB value type, usable in constant expressions, that starts out white.
 */
#pragma once

#include <cstdint>

namespace tw {

/// An opaque 8-bit RGB colour (node colours, tints).
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const = default;

    // Only declared here because the type is still incomplete inside its own body; the definitions
    // follow the struct. They are inline so that several source files can include this header
    // without duplicate definitions.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, MAGENTA, GRAY;
};

inline const Color3B Color3B::WHITE{255, 255, 255};
inline const Color3B Color3B::BLACK{0, 0, 0};
inline const Color3B Color3B::RED{255, 0, 0};
inline const Color3B Color3B::GREEN{0, 255, 0};
inline const Color3B Color3B::BLUE{0, 0, 255};
inline const Color3B Color3B::YELLOW{255, 255, 0};
inline const Color3B Color3B::ORANGE{255, 127, 0};
inline const Color3B Color3B::MAGENTA{255, 0, 255};
inline const Color3B Color3B::GRAY{166, 166, 166};

}  // namespace tw
