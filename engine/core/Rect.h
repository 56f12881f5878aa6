#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace tw {

/// An axis-aligned rectangle: origin (bottom-left in design space; top-left in texture pixels) and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /// Inclusive of the edges.
    bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// True when the two rectangles overlap or touch.
    bool intersectsRect(const Rect& o) const
    {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    bool intersects(const Rect& o) const { return intersectsRect(o); }
    /// The smallest rectangle holding both.
    Rect unionWithRect(const Rect& o) const;
    constexpr bool operator==(const Rect& o) const = default;
    bool equals(const Rect& o) const { return *this == o; }

    static const Rect ZERO;
};

inline const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace tw
