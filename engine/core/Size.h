/*
 * Plain width and height arithmetic, done per component with no clamping, so a difference may be
 * negative and division by zero is not caught.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace tw {

/// A width and a height (content sizes, frame and design sizes).
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, so that a point does not silently pass for a size.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const = default;
    bool equals(const Size& o) const { return *this == o; }
    constexpr Vec2 toVec2() const { return {width, height}; }

    static const Size ZERO;
};

// Defined outside the struct because Size is still incomplete inside it.
inline const Size Size::ZERO{0.0f, 0.0f};

}  // namespace tw
