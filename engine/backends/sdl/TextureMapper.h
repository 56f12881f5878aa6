#pragma once
// Draws a turned, scaled or faded textured quad straight into 32-bit ARGB pixels: the software
// renderer rasterises such quads as triangles several times slower. Nearest-texel sampling, the
// tint multiplying the texels and source-over alpha blending, as the renderer's blended textures.

#include <cstdint>

#include "engine/core/Color4B.h"
#include "engine/core/Vec2.h"

namespace tw::sdl {

/// 32-bit pixels, 0xAARRGGBB, rows `pitch` pixels apart.
template <typename Pixel>
struct PixelPlane {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};
using TargetPlane = PixelPlane<std::uint32_t>;
using ImagePlane = PixelPlane<const std::uint32_t>;

/// Pixel bounds, right and bottom exclusive.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct MappedQuad {
    /// Target pixels of a parallelogram in order around it (the fourth follows from the first three
    /// for the texture mapping; all four bound the covered pixels).
    Vec2 corners[4];
    /// The image point (in texels, origin top-left) each corner shows.
    Vec2 texels[4];
    /// The texels the quad may read, usually its atlas region; clamped to the image.
    PixelBox source;
    Color4B tint;
};

/// Fills the pixels whose centres lie inside the quad and inside `clip`. Degenerate, non-finite or
/// wholly clipped quads draw nothing; no texel outside `source` nor pixel outside `clip` is touched.
void drawMappedQuad(const TargetPlane& target, const PixelBox& clip, const ImagePlane& image, const MappedQuad& quad);

}  // namespace tw::sdl
