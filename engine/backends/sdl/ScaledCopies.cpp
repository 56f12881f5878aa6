#include "engine/backends/sdl/ScaledCopies.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <SDL.h>

namespace tw::sdl {

namespace {

SDL_Rect toSdl(const BlitRect& rect)
{
    return {rect.x, rect.y, rect.w, rect.h};
}

BlitRect fromSdl(const SDL_Rect& rect)
{
    return {rect.x, rect.y, rect.w, rect.h};
}

// The image rectangle the renderer reads, from the corners' texture coordinates, which it is given
// as fractions of the image and turns back into whole texels by truncation, in floats.
bool sourceRect(const UprightImageQuad& quad, int imageWidth, int imageHeight, SDL_Rect& source)
{
    const float width = static_cast<float>(imageWidth);
    const float height = static_cast<float>(imageHeight);
    const float u0 = quad.texelTopLeft.x / width;
    const float v0 = quad.texelTopLeft.y / height;
    const float u1 = quad.texelBottomRight.x / width;
    const float v1 = quad.texelBottomRight.y / height;
    for (const float fraction : {u0, v0, u1, v1}) {
        // The renderer refuses the whole batch then; that is left to it.
        if (!(fraction >= 0.0f && fraction <= 1.0f)) {
            return false;
        }
    }
    source.x = static_cast<int>(u0 * width);
    source.y = static_cast<int>(v0 * height);
    const float right = u1 * width;
    const float bottom = v1 * height;
    source.w = static_cast<int>(right - static_cast<float>(source.x));
    source.h = static_cast<int>(bottom - static_cast<float>(source.y));
    // An empty source is filled with the tint, a negative one flipped: both left to the renderer.
    return source.w > 0 && source.h > 0;
}

// One axis of a scaled blit: where it starts and ends in the source and in the target.
struct BlitSpan {
    double source0;
    double source1;
    double target0;
    double target1;
};

// One axis of the scaled blit's own clipping to the clip's span, in doubles.
BlitSpan clipAxis(int sourceStart, int sourceLength, int targetStart, int targetLength, int clipStart,
                  int clipLength)
{
    const double scale = static_cast<double>(targetLength) / sourceLength;
    BlitSpan span{};
    span.source0 = sourceStart;
    span.source1 = span.source0 + sourceLength;
    span.target0 = targetStart - clipStart;
    span.target1 = span.target0 + targetLength;
    if (span.target0 < 0) {
        span.source0 -= span.target0 / scale;
        span.target0 = 0;
    }
    if (span.target1 > clipLength) {
        span.source1 -= (span.target1 - clipLength) / scale;
        span.target1 = clipLength;
    }
    span.target0 += clipStart;
    span.target1 += clipStart;
    return span;
}

// The scaled blit's own clipping to the target's clip rectangle, in doubles, rounded at the end.
void clipScaled(const SDL_Rect& source, const SDL_Rect& target, const SDL_Rect& clip, SDL_Rect& clippedSource,
                SDL_Rect& clippedTarget)
{
    const BlitSpan x = clipAxis(source.x, source.w, target.x, target.w, clip.x, clip.w);
    const BlitSpan y = clipAxis(source.y, source.h, target.y, target.h, clip.y, clip.h);
    const auto rounded = [](double value) { return static_cast<int>(std::round(value)); };
    clippedSource = {rounded(x.source0), rounded(y.source0), rounded(x.source1 - x.source0), rounded(y.source1 - y.source0)};
    clippedTarget = {rounded(x.target0), rounded(y.target0), rounded(x.target1 - x.target0), rounded(y.target1 - y.target0)};
}

// Inside the target the stretch is clipped first and only what shows is stretched.
bool planClippedStretch(const SDL_Rect& source, const SDL_Rect& target, const SDL_Rect& surfaceClip,
                        const SDL_Rect& image, ScaledBlit& blit)
{
    SDL_Rect scaledSource;
    SDL_Rect scaledTarget;
    clipScaled(source, target, surfaceClip, scaledSource, scaledTarget);
    // Clipped again to the image and the clip, whatever the rounding did.
    SDL_Rect finalSource{};
    SDL_IntersectRect(&image, &scaledSource, &finalSource);
    SDL_Rect finalTarget{};
    SDL_IntersectRect(&surfaceClip, &scaledTarget, &finalTarget);
    if (finalTarget.w == 0 || finalTarget.h == 0 || finalSource.w <= 0 || finalSource.h <= 0) {
        return false;
    }
    blit.source = fromSdl(finalSource);
    blit.width = finalTarget.w;
    blit.height = finalTarget.h;
    blit.from = {0, 0, finalTarget.w, finalTarget.h};
    blit.to = fromSdl(finalTarget);
    return true;
}

// Reaching past the target's edges the whole source is stretched to the whole size, and the
// stretched copy is clipped as an unscaled blit is.
bool planWholeStretch(const SDL_Rect& source, const SDL_Rect& target, const SDL_Rect& surfaceClip, ScaledBlit& blit)
{
    int fromX = 0;
    int fromY = 0;
    SDL_Rect to = target;
    int width = target.w;
    int height = target.h;
    if (const int dx = surfaceClip.x - to.x; dx > 0) {
        width -= dx;
        to.x += dx;
        fromX += dx;
    }
    if (const int dx = to.x + width - surfaceClip.x - surfaceClip.w; dx > 0) {
        width -= dx;
    }
    if (const int dy = surfaceClip.y - to.y; dy > 0) {
        height -= dy;
        to.y += dy;
        fromY += dy;
    }
    if (const int dy = to.y + height - surfaceClip.y - surfaceClip.h; dy > 0) {
        height -= dy;
    }
    if (width <= 0 || height <= 0) {
        return false;
    }
    blit.source = fromSdl(source);
    blit.width = target.w;
    blit.height = target.h;
    blit.from = {fromX, fromY, width, height};
    blit.to = {to.x, to.y, width, height};
    return true;
}

// The per-pixel alpha blit: each byte weighted by the alpha (the fourth by 255) plus the target's
// by 255 - alpha, each product shifted down by 8, saturated; clear and opaque texels as they are.
std::uint32_t blendUntinted(std::uint32_t source, std::uint32_t target)
{
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) {
        return target;
    }
    if (alpha == 255) {
        return source;
    }
    const std::uint32_t rest = 255 - alpha;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t weight = shift == 24 ? 255 : alpha;
        const std::uint32_t value = ((((source >> shift) & 0xFF) * weight) >> 8) + ((((target >> shift) & 0xFF) * rest) >> 8);
        out |= std::min(value, 255u) << shift;
    }
    return out;
}

struct Modulation {
    std::uint32_t r, g, b, a;
    bool color;
    bool alpha;
    bool targetHasAlpha;
};

// The generic blit: tint, premultiply unless opaque, source over, each step divided by 255.
std::uint32_t blendTinted(std::uint32_t source, std::uint32_t target, const Modulation& tint)
{
    std::uint32_t r = (source >> 16) & 0xFF;
    std::uint32_t g = (source >> 8) & 0xFF;
    std::uint32_t b = source & 0xFF;
    std::uint32_t a = source >> 24;
    if (tint.color) {
        r = r * tint.r / 255;
        g = g * tint.g / 255;
        b = b * tint.b / 255;
    }
    if (tint.alpha) {
        a = a * tint.a / 255;
    }
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const std::uint32_t rest = 255 - a;
    const std::uint32_t outR = r + rest * ((target >> 16) & 0xFF) / 255;
    const std::uint32_t outG = g + rest * ((target >> 8) & 0xFF) / 255;
    const std::uint32_t outB = b + rest * (target & 0xFF) / 255;
    const std::uint32_t outA = tint.targetHasAlpha ? a + rest * (target >> 24) / 255 : 0;
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

}  // namespace

void blendCopy(const TargetPlane& target, int top, int bottom, const ImagePlane& copy, const BlitRect& from,
               const BlitRect& to, const Color4B& tint, bool targetHasAlpha)
{
    const int first = std::max(top, to.y);
    const int last = std::min(bottom, to.y + to.h);
    const Modulation modulation{tint.r, tint.g, tint.b, tint.a, tint.r != 255 || tint.g != 255 || tint.b != 255,
                                tint.a != 255, targetHasAlpha};
    const bool tinted = modulation.color || modulation.alpha;
    for (int y = first; y < last; ++y) {
        const std::uint32_t* source = copy.pixels + static_cast<std::ptrdiff_t>(from.y + y - to.y) * copy.pitch + from.x;
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + to.x;
        if (tinted) {
            for (int x = 0; x < to.w; ++x) {
                row[x] = blendTinted(source[x], row[x], modulation);
            }
        } else {
            for (int x = 0; x < to.w; ++x) {
                row[x] = blendUntinted(source[x], row[x]);
            }
        }
    }
}

ScaledPlan planScaledBlit(const UprightImageQuad& quad, int imageWidth, int imageHeight, int targetWidth,
                          int targetHeight, const BlitRect& clip, ScaledBlit& blit)
{
    SDL_Rect requested{};
    if (!sourceRect(quad, imageWidth, imageHeight, requested)) {
        return ScaledPlan::RENDERER;
    }
    const SDL_Rect image{0, 0, imageWidth, imageHeight};
    SDL_Rect source{};
    if (SDL_IntersectRect(&requested, &image, &source) == SDL_FALSE) {
        return ScaledPlan::NOTHING;
    }
    const SDL_FRect corners{quad.topLeft.x, quad.topLeft.y, quad.bottomRight.x - quad.topLeft.x,
                            quad.bottomRight.y - quad.topLeft.y};
    const SDL_FRect output{0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    if (SDL_HasIntersectionF(&corners, &output) == SDL_FALSE) {
        return ScaledPlan::NOTHING;
    }
    // The renderer's copy command keeps whole pixels, each of the four truncated on its own.
    const SDL_Rect target{static_cast<int>(corners.x), static_cast<int>(corners.y), static_cast<int>(corners.w),
                          static_cast<int>(corners.h)};
    const bool unscaled = source.w == target.w && source.h == target.h;
    if (unscaled || target.w <= 0 || target.h <= 0) {
        return ScaledPlan::RENDERER;
    }
    const SDL_Rect whole{0, 0, targetWidth, targetHeight};
    const SDL_Rect requestedClip = toSdl(clip);
    SDL_Rect surfaceClip{};
    if (SDL_IntersectRect(&requestedClip, &whole, &surfaceClip) == SDL_FALSE) {
        return ScaledPlan::NOTHING;
    }
    const bool offEdges = target.x < 0 || target.y < 0 || target.x + target.w > targetWidth ||
                          target.y + target.h > targetHeight;
    const bool drawn = offEdges ? planWholeStretch(source, target, surfaceClip, blit)
                                : planClippedStretch(source, target, surfaceClip, image, blit);
    return drawn ? ScaledPlan::BLIT : ScaledPlan::NOTHING;
}

ScaledCopies::~ScaledCopies()
{
    for (auto& [key, copy] : _copies) {
        SDL_FreeSurface(copy.surface);
    }
}

const SDL_Surface* ScaledCopies::copyOf(SDL_Surface* image, const ScaledBlit& blit)
{
    const Key key{image, blit.source.x, blit.source.y, blit.source.w, blit.source.h, blit.width, blit.height};
    auto found = _copies.find(key);
    if (found == _copies.end()) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, blit.width, blit.height, 0, image->format->format);
        SDL_Rect source = toSdl(blit.source);
        if (surface == nullptr || SDL_SoftStretchLinear(image, &source, surface, nullptr) != 0) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        found = _copies.emplace(key, Copy{surface, false}).first;
    }
    found->second.drawn = true;
    return found->second.surface;
}

void ScaledCopies::endFrame()
{
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (!it->second.drawn) {
            SDL_FreeSurface(it->second.surface);
            it = _copies.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

std::size_t ScaledCopies::bytes() const
{
    std::size_t total = 0;
    for (const auto& [key, copy] : _copies) {
        total += static_cast<std::size_t>(copy.surface->pitch) * static_cast<std::size_t>(copy.surface->h);
    }
    return total;
}

}  // namespace tw::sdl
