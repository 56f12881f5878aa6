#pragma once
// Upright, scaled, blended images with linear filtering, drawn as SDL's software renderer draws them
// but faster. The renderer stretches the image into a new surface of the drawn size and blends that
// onto the target, every time it is drawn; at a large window's scale the stretch is most of a
// frame. Here the stretched surface is kept while the image is drawn at that size frame after
// frame (a board's cells, its buttons), and only the blend is done again, in bands of rows on the
// texture mapper's threads. The rectangles are worked out as the renderer works them out, the
// stretch is SDL's own and the blend repeats its arithmetic, so the pixels are the same.

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/backends/sdl/TextureMapper.h"
#include "engine/core/Color4B.h"
#include "engine/core/Vec2.h"

struct SDL_Surface;

namespace tw::sdl {

/// A rectangle of whole pixels, as SDL's.
struct BlitRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// An upright image quad as the renderer is given it: pixel corners and the texels they show.
struct UprightImageQuad {
    Vec2 topLeft;
    Vec2 bottomRight;
    Vec2 texelTopLeft;
    Vec2 texelBottomRight;
};

/// A linear scaled blit as the renderer does it: the image's `source` stretched to `width` x
/// `height`, and of that stretched copy the rectangle `from` blended onto `to` in the target.
struct ScaledBlit {
    BlitRect source;
    int width = 0;
    int height = 0;
    BlitRect from;
    BlitRect to;
};

enum class ScaledPlan {
    BLIT,      // a scaled blit of the rectangles found
    NOTHING,   // the renderer draws nothing
    RENDERER,  // a case left to the renderer (unscaled, flipped, empty)
};

/// What the software renderer does with `quad` of an image `imageWidth` x `imageHeight` on a
/// target of `targetWidth` x `targetHeight` clipped to `clip`.
ScaledPlan planScaledBlit(const UprightImageQuad& quad, int imageWidth, int imageHeight, int targetWidth,
                          int targetHeight, const BlitRect& clip, ScaledBlit& blit);

/// Blends the rows `top` to `bottom` (exclusive) of the `from` rectangle of a stretched copy onto
/// its `to` rectangle, as SDL's blit of a blended 0xAARRGGBB surface does: tinted, its generic
/// modulating blit (which writes the target's alpha, or 0 where the target has none); untinted,
/// its per-pixel alpha blit, which rounds otherwise and writes the fourth byte as a colour.
void blendCopy(const TargetPlane& target, int top, int bottom, const ImagePlane& copy, const BlitRect& from,
               const BlitRect& to, const Color4B& tint, bool targetHasAlpha);

class ScaledCopies {
public:
    ScaledCopies() = default;
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    /// `image` (0xAARRGGBB) stretched as `blit` says, made with SDL's own stretch the first time;
    /// null when SDL cannot make it.
    const SDL_Surface* copyOf(SDL_Surface* image, const ScaledBlit& blit);
    /// Drops the copies not asked for since the last call: an image drawn at changing sizes (a
    /// bounce) keeps none of its passing sizes.
    void endFrame();

    std::size_t copies() const { return _copies.size(); }
    std::size_t bytes() const;

private:
    using Key = std::tuple<const SDL_Surface*, int, int, int, int, int, int>;
    struct Copy {
        SDL_Surface* surface = nullptr;
        bool drawn = false;
    };
    std::map<Key, Copy> _copies;
};

}  // namespace tw::sdl
