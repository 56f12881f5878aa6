#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace tw {

/// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// This transform followed by `outer` (outer applied last).
    AffineTransform then(const AffineTransform& outer) const;
    AffineTransform inverse() const;
    bool operator==(const AffineTransform& o) const = default;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise rotation by `radians` (y up).
    static AffineTransform rotation(float radians);

    static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace tw
