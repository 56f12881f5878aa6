#include "engine/backends/sdl/TextureMapper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tw::sdl {

namespace {

// Texture coordinates step along a row in 16.16 fixed point.
constexpr int kFractionBits = 16;
constexpr double kFixedOne = 1 << kFractionBits;

struct Span {
    int first = 0;
    int end = 0;  // exclusive
};

// The texel position at a target point: an affine map fixed by three corners of the parallelogram.
struct TexelMap {
    double originX, originY;
    double u0, v0;
    double dudx, dudy, dvdx, dvdy;

    double u(double x, double y) const { return u0 + dudx * (x - originX) + dudy * (y - originY); }
    double v(double x, double y) const { return v0 + dvdx * (x - originX) + dvdy * (y - originY); }
};

TexelMap texelMapOf(const MappedQuad& quad, double det)
{
    const Vec2& p0 = quad.corners[0];
    const Vec2 e1 = quad.corners[1] - p0;
    const Vec2 e3 = quad.corners[3] - p0;
    const Vec2 t1 = quad.texels[1] - quad.texels[0];
    const Vec2 t3 = quad.texels[3] - quad.texels[0];
    TexelMap map{};
    map.originX = p0.x;
    map.originY = p0.y;
    map.u0 = quad.texels[0].x;
    map.v0 = quad.texels[0].y;
    map.dudx = (static_cast<double>(e3.y) * t1.x - static_cast<double>(e1.y) * t3.x) / det;
    map.dudy = (static_cast<double>(e1.x) * t3.x - static_cast<double>(e3.x) * t1.x) / det;
    map.dvdx = (static_cast<double>(e3.y) * t1.y - static_cast<double>(e1.y) * t3.y) / det;
    map.dvdy = (static_cast<double>(e1.x) * t3.y - static_cast<double>(e3.x) * t1.y) / det;
    return map;
}

bool allFinite(const MappedQuad& quad)
{
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(quad.corners[i].x) || !std::isfinite(quad.corners[i].y) ||
            !std::isfinite(quad.texels[i].x) || !std::isfinite(quad.texels[i].y)) {
            return false;
        }
    }
    return true;
}

// Twice the signed area; its sign tells the winding.
double doubleArea(const Vec2 (&corners)[4])
{
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = corners[i];
        const Vec2& b = corners[(i + 1) % 4];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

// The pixels whose centres fall in [low, high) along one axis, kept inside [min, max).
Span centresWithin(double low, double high, int min, int max)
{
    const double first = std::ceil(std::clamp(low - 0.5, static_cast<double>(min), static_cast<double>(max)));
    const double end = std::ceil(std::clamp(high - 0.5, static_cast<double>(min), static_cast<double>(max)));
    return {static_cast<int>(first), static_cast<int>(end)};
}

// The sloped edges of the quad, each bounding rows on the left or on the right. Level edges bound
// the rows only.
struct Edges {
    struct Edge {
        double x, y, slope;
        bool bindsLeft;
    };
    Edge edges[4];
    int count = 0;
};

Edges edgesOf(const Vec2 (&corners)[4], double winding)
{
    Edges result;
    for (int i = 0; i < 4; ++i) {
        const Vec2& a = corners[i];
        const Vec2& b = corners[(i + 1) % 4];
        const double dy = static_cast<double>(b.y) - a.y;
        if (dy != 0.0) {
            // Inside lies where the edge's cross product has the winding's sign; it falls with x
            // when the edge runs downwards in a positive winding.
            result.edges[result.count++] = {a.x, a.y, (static_cast<double>(b.x) - a.x) / dy, winding * dy < 0.0};
        }
    }
    return result;
}

// The pixels of row centre `y` inside every edge's half-plane.
Span rowSpan(const Edges& edges, double y, const PixelBox& clip)
{
    double left = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
    for (int i = 0; i < edges.count; ++i) {
        const Edges::Edge& edge = edges.edges[i];
        const double crossing = edge.x + edge.slope * (y - edge.y);
        if (edge.bindsLeft) {
            left = std::max(left, crossing);
        } else {
            right = std::min(right, crossing);
        }
    }
    if (!(left < right)) {
        return {};
    }
    return centresWithin(left, right, clip.left, clip.right);
}

// A texel coordinate in fixed point, held inside [low, high) whatever the rounding.
std::int64_t fixedWithin(double texel, int low, int high)
{
    const double held = std::clamp(texel, static_cast<double>(low), static_cast<double>(high));
    const auto fixed = static_cast<std::int64_t>(held * kFixedOne);
    return std::min(fixed, (static_cast<std::int64_t>(high) << kFractionBits) - 1);
}

// Two 8-bit channels at a time, 16 bits apart: their products with an alpha cannot meet.
constexpr std::uint32_t kLanes = 0x00FF00FFu;

// Each lane divided by 255, rounded.
std::uint32_t lanesDiv255(std::uint32_t lanes)
{
    const std::uint32_t biased = lanes + 0x00800080u;
    return ((biased + ((biased >> 8) & kLanes)) >> 8) & kLanes;
}

std::uint32_t div255(std::uint32_t value)
{
    return lanesDiv255(value) & 0xFFu;
}

// The texel with the tint multiplied in; white tints leave the colour as it is.
template <bool Tinted>
std::uint32_t tinted(std::uint32_t texel, const Color4B& tint)
{
    const std::uint32_t alpha = div255((texel >> 24) * tint.a) << 24;
    if constexpr (Tinted) {
        const std::uint32_t red = div255(((texel >> 16) & 0xFFu) * tint.r);
        const std::uint32_t green = div255(((texel >> 8) & 0xFFu) * tint.g);
        const std::uint32_t blue = div255((texel & 0xFFu) * tint.b);
        return alpha | (red << 16) | (green << 8) | blue;
    }
    return alpha | (texel & 0x00FFFFFFu);
}

// Source over destination: colour src * a + dst * (1 - a), alpha a + dst alpha * (1 - a). Exact
// for a = 0 and a = 255, and free of branches so that rows of it vectorise.
std::uint32_t blended(std::uint32_t dst, std::uint32_t src)
{
    const std::uint32_t alpha = src >> 24;
    const std::uint32_t keep = 255u - alpha;
    const std::uint32_t redBlue = (src & kLanes) * alpha + (dst & kLanes) * keep;
    // The source's alpha lane counts as full so the result's alpha comes out a + da * (1 - a).
    const std::uint32_t alphaGreen = (0x00FF0000u | ((src >> 8) & 0xFFu)) * alpha + ((dst >> 8) & kLanes) * keep;
    return (lanesDiv255(alphaGreen) << 8) | lanesDiv255(redBlue);
}

PixelBox intersected(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Texels are gathered a run at a time, then tinted and blended in passes the compiler vectorises.
constexpr int kRun = 256;

template <bool Tinted>
void blendRun(std::uint32_t* out, std::uint32_t (&texels)[kRun], int count, const Color4B& tint)
{
    for (int i = 0; i < count; ++i) {
        texels[i] = tinted<Tinted>(texels[i], tint);
    }
    for (int i = 0; i < count; ++i) {
        out[i] = blended(out[i], texels[i]);
    }
}

template <bool Tinted>
void drawRow(const TargetPlane& target, const ImagePlane& image, const PixelBox& source, const TexelMap& map,
             const Color4B& tint, int y, Span span)
{
    const double centreY = y + 0.5;
    const double firstX = span.first + 0.5;
    const double lastX = span.end - 0.5;
    std::int64_t u = fixedWithin(map.u(firstX, centreY), source.left, source.right);
    std::int64_t v = fixedWithin(map.v(firstX, centreY), source.top, source.bottom);
    // Steps from the row's two clamped ends, rounded towards zero: every texel in between stays
    // inside the source. (The quotients are far inside double precision, so they truncate exactly.)
    const double steps = span.end - span.first - 1;
    const auto stepTo = [steps](std::int64_t from, std::int64_t to) {
        return steps > 0.0 ? static_cast<std::int64_t>(static_cast<double>(to - from) / steps) : 0;
    };
    const std::int64_t du = stepTo(u, fixedWithin(map.u(lastX, centreY), source.left, source.right));
    const std::int64_t dv = stepTo(v, fixedWithin(map.v(lastX, centreY), source.top, source.bottom));
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    const std::ptrdiff_t pitch = image.pitch;
    std::uint32_t texels[kRun];
    for (int x = span.first; x < span.end; x += kRun) {
        const int count = std::min(kRun, span.end - x);
        for (int i = 0; i < count; ++i) {
            texels[i] = image.pixels[(v >> kFractionBits) * pitch + (u >> kFractionBits)];
            u += du;
            v += dv;
        }
        blendRun<Tinted>(out + x, texels, count, tint);
    }
}

}  // namespace

void drawMappedQuad(const TargetPlane& target, const PixelBox& clip, const ImagePlane& image, const MappedQuad& quad)
{
    const PixelBox bounds = intersected(clip, PixelBox{0, 0, target.width, target.height});
    const PixelBox source = intersected(quad.source, PixelBox{0, 0, image.width, image.height});
    if (target.pixels == nullptr || image.pixels == nullptr || bounds.left >= bounds.right ||
        bounds.top >= bounds.bottom || source.left >= source.right || source.top >= source.bottom ||
        !allFinite(quad)) {
        return;
    }
    const double area = doubleArea(quad.corners);
    const double mapDet = static_cast<double>((quad.corners[1] - quad.corners[0]).cross(quad.corners[3] - quad.corners[0]));
    constexpr double kTooThin = 1e-6;
    if (std::fabs(area) < kTooThin || std::fabs(mapDet) < kTooThin) {
        return;
    }
    const TexelMap map = texelMapOf(quad, mapDet);
    double top = quad.corners[0].y;
    double bottom = quad.corners[0].y;
    for (const Vec2& corner : quad.corners) {
        top = std::min(top, static_cast<double>(corner.y));
        bottom = std::max(bottom, static_cast<double>(corner.y));
    }
    const Span rows = centresWithin(top, bottom, bounds.top, bounds.bottom);
    const bool white = quad.tint.r == 255 && quad.tint.g == 255 && quad.tint.b == 255;
    const Edges edges = edgesOf(quad.corners, area);
    for (int y = rows.first; y < rows.end; ++y) {
        const Span span = rowSpan(edges, y + 0.5, bounds);
        if (span.first >= span.end) {
            continue;
        }
        if (white) {
            drawRow<false>(target, image, source, map, quad.tint, y, span);
        } else {
            drawRow<true>(target, image, source, map, quad.tint, y, span);
        }
    }
}

}  // namespace tw::sdl
