#pragma once
// Show-all fitting of the design area into an output of any shape: scaled uniformly, centred,
// bars on the two sides that are left over. Pure arithmetic, shared by drawing and input.

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace tw::sdl {

struct Letterbox {
    /// The design area in output pixels (origin top-left, y down).
    Rect viewport;
    /// Output pixels per design unit.
    float scale = 1.0f;
    float designHeight = 0.0f;

    /// Design point (origin bottom-left, y up) to output pixel.
    Vec2 toPixels(const Vec2& design) const;
    /// Output pixel to design point (outside the area when the pixel is on a bar).
    Vec2 toDesign(const Vec2& pixel) const;
    /// A design rectangle to the output rectangle it covers (origin top-left).
    Rect toPixels(const Rect& design) const;
};

/// The fit of `design` into `output`; a degenerate size gives a scale of 0 and an empty viewport.
Letterbox showAll(const Size& design, const Size& output);

}  // namespace tw::sdl
