/*
 * Takes the outermost edges of both rectangles and converts them back to origin and size, even for
 * empty rectangles.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace tw {

Rect Rect::unionWithRect(const Rect& o) const
{
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace tw
