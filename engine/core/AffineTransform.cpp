/*
 * Builds, composes and inverts 2D affine maps, and bounds a mapped rectangle by mapping its
 * corners with the point overload of apply.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace tw {

// A rotation or negative scale can make any corner the extreme one, so all four are mapped before
// taking the minima and maxima.
Rect AffineTransform::apply(const Rect& r) const
{
    Vec2 corners[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                       apply(Vec2{r.getMaxX(), r.getMaxY()}), apply(Vec2{r.getMinX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The outer map also acts on this one's translation: translation(1, 0).then(scaling(2, 2)) gives
// tx = 2, while the reverse order gives 1.
AffineTransform AffineTransform::then(const AffineTransform& o) const
{
    return {o.a * a + o.c * b,         o.b * a + o.d * b,         o.a * c + o.c * d, o.b * c + o.d * d,
            o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

AffineTransform AffineTransform::inverse() const
{
    float det = a * d - b * c;
    if (det == 0.0f) {
        // A collapsed transform (scale 0) has no inverse; the identity keeps callers finite.
        return IDENTITY;
    }
    float inv = 1.0f / det;
    // The last two terms are the negated translation passed through the inverted linear part.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotation(float radians)
{
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

}  // namespace tw
