/*
 * Converts between design units and output pixels with one uniform scale and an offset, flipping
 * the vertical axis on the way. showAll works out the scale and the viewport, and the conversions
 * only read them.
 */
#include "engine/backends/sdl/Letterbox.h"

#include <algorithm>

namespace tw::sdl {

Vec2 Letterbox::toPixels(const Vec2& design) const
{
    return {viewport.origin.x + design.x * scale, viewport.origin.y + (designHeight - design.y) * scale};
}

Vec2 Letterbox::toDesign(const Vec2& pixel) const
{
    // showAll gives a degenerate size the scale 0, which the division below could not take.
    if (scale <= 0.0f) {
        return Vec2::ZERO;
    }
    return {(pixel.x - viewport.origin.x) / scale, designHeight - (pixel.y - viewport.origin.y) / scale};
}

Rect Letterbox::toPixels(const Rect& design) const
{
    // Design y grows upwards, so the top edge in pixels comes from the largest design y.
    const Vec2 topLeft = toPixels(Vec2{design.getMinX(), design.getMaxY()});
    return {topLeft, Size{design.size.width * scale, design.size.height * scale}};
}

Letterbox showAll(const Size& design, const Size& output)
{
    Letterbox box;
    box.designHeight = design.height;
    if (design.width <= 0.0f || design.height <= 0.0f || output.width <= 0.0f || output.height <= 0.0f) {
        box.scale = 0.0f;
        return box;
    }
    // The tighter axis decides: a 100 x 200 design in a 400 x 400 output gets min(4, 2) = 2, so it
    // covers 200 x 400 and starts at x = 100.
    box.scale = std::min(output.width / design.width, output.height / design.height);
    const Size fitted = design * box.scale;
    box.viewport = Rect{(output.width - fitted.width) * 0.5f, (output.height - fitted.height) * 0.5f, fitted.width,
                        fitted.height};
    return box;
}

}  // namespace tw::sdl
