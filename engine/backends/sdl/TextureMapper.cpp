#include "engine/backends/sdl/TextureMapper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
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

PixelBox intersected(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// A product of two bytes divided by 255, rounded; in 16-bit arithmetic, which vectorises widest.
std::uint8_t div255(std::uint16_t product)
{
    const auto biased = static_cast<std::uint16_t>(product + 128);
    return static_cast<std::uint8_t>((biased + (biased >> 8)) >> 8);
}

// The passes over a run are most of a frame's time: on processors with wider vector units they run
// in copies compiled for them (the integer results are the same).
#if defined(__x86_64__) && defined(__ELF__)
#define TW_WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define TW_WIDEST_VECTORS
#endif

// Texels are gathered a run at a time, then handled byte by byte in passes the compiler vectorises
// (a byte's products fit 16-bit lanes): the tint multiplied in, then source over destination,
// colour src * a + dst * (1 - a) and alpha a + dst alpha * (1 - a), each rounded. a = 0 and
// a = 255 come out exact.
constexpr int kRun = 256;
constexpr int kBlock = 16;

struct RunBuffers {
    alignas(kBlock) std::uint32_t texels[kRun];
    alignas(kBlock) std::uint32_t alphas[kRun];
    alignas(kBlock) std::int32_t offsets[kRun];
};

// Where a run starts in the image and how far each pixel steps, in fixed point.
struct Steps {
    std::int64_t u, v, du, dv;
};

// The texels of a run: their offsets first, in a pass that vectorises (images are at most 4096
// texels a side, so 16.16 coordinates fit 32 bits), then the reads.
TW_WIDEST_VECTORS void gatherRun(RunBuffers& run, int count, const ImagePlane& image, const Steps& steps)
{
    auto u = static_cast<std::int32_t>(steps.u);
    auto v = static_cast<std::int32_t>(steps.v);
    const auto du = static_cast<std::int32_t>(steps.du);
    const auto dv = static_cast<std::int32_t>(steps.dv);
    const std::int32_t pitch = image.pitch;
    for (int i = 0; i < count; ++i) {
        run.offsets[i] = (v >> kFractionBits) * pitch + (u >> kFractionBits);
        u += du;
        v += dv;
    }
    for (int i = 0; i < count; ++i) {
        run.texels[i] = image.pixels[run.offsets[i]];
    }
}

// The tint as one factor for each byte of four 0xAARRGGBB pixels in memory order. A white tint
// (the usual fade) only scales the alpha, which the alpha pass does on its way.
struct TintBytes {
    alignas(kBlock) std::uint8_t factors[kBlock];
    std::uint32_t fade;
    bool coloured;

    explicit TintBytes(const Color4B& tint)
        : factors{}, fade(tint.a), coloured(tint.r != 255 || tint.g != 255 || tint.b != 255)
    {
        for (int i = 0; i < kBlock; i += 4) {
            const std::uint32_t pixel = std::uint32_t{tint.a} << 24 | std::uint32_t{tint.r} << 16 |
                                        std::uint32_t{tint.g} << 8 | tint.b;
            std::memcpy(factors + i, &pixel, sizeof pixel);
        }
    }
};

void tintRun(std::uint32_t* texels, int count, const TintBytes& tint)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(texels);
    const int blocks = (count * 4 + kBlock - 1) / kBlock;
    for (int block = 0; block < blocks; ++block) {
        std::uint8_t* at = bytes + block * kBlock;
        for (int k = 0; k < kBlock; ++k) {
            at[k] = div255(static_cast<std::uint16_t>(at[k] * tint.factors[k]));
        }
    }
}

// Each texel's alpha, faded by a white tint, in all four bytes of `alphas`; the texel's own alpha
// byte set full, so that the blend's alpha comes out a + da * (1 - a).
void alphaRun(RunBuffers& run, int count, std::uint32_t fade)
{
    for (int i = 0; i < count; ++i) {
        const std::uint32_t faded = (run.texels[i] >> 24) * fade + 128;
        const std::uint32_t alpha = (faded + (faded >> 8)) >> 8 << 24;
        run.alphas[i] = alpha | alpha >> 8 | alpha >> 16 | alpha >> 24;
        run.texels[i] |= 0xFF000000u;
    }
}

TW_WIDEST_VECTORS void blendRun(std::uint32_t* out, RunBuffers& run, int count, const TintBytes& tint)
{
    if (tint.coloured) {
        tintRun(run.texels, count, tint);
    }
    alphaRun(run, count, tint.coloured ? 255 : tint.fade);
    // Clear texels at the ends (a round sprite's corners) leave the pixels as they are. The start
    // stays on a whole vector of pixels: reads that straddle the passes' wide writes wait for them.
    constexpr int kPixelsPerVector = 8;
    int first = 0;
    while (first < count && run.alphas[first] == 0) {
        ++first;
    }
    first -= first % kPixelsPerVector;
    while (count > first && run.alphas[count - 1] == 0) {
        --count;
    }
    auto* dst = reinterpret_cast<std::uint8_t*>(out + first);
    const auto* src = reinterpret_cast<const std::uint8_t*>(run.texels + first);
    const auto* alpha = reinterpret_cast<const std::uint8_t*>(run.alphas + first);
    for (int j = 0; j < (count - first) * 4; ++j) {
        const auto a = static_cast<std::uint16_t>(alpha[j]);
        dst[j] = div255(static_cast<std::uint16_t>(src[j] * a + dst[j] * (255 - a)));
    }
}

void drawRow(const TargetPlane& target, const ImagePlane& image, const PixelBox& source, const TexelMap& map,
             const TintBytes& tint, int y, Span span)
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
    RunBuffers run;
    for (int x = span.first; x < span.end; x += kRun) {
        const int count = std::min(kRun, span.end - x);
        gatherRun(run, count, image, Steps{u, v, du, dv});
        u += du * count;
        v += dv * count;
        blendRun(out + x, run, count, tint);
    }
}

// Asks for the target pixels a few rows on while this row is drawn: the rows of a sprite lie a
// whole target row apart, too far for the processor to guess, and waiting for them took a quarter
// of the time.
void prefetchAhead(const TargetPlane& target, int y, Span span, int lastRow)
{
    constexpr int kRowsAhead = 8;
    constexpr int kPixelsPerLine = 16;
    if (y + kRowsAhead >= lastRow) {
        return;
    }
    const std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y + kRowsAhead) * target.pitch;
    const int first = std::max(0, span.first - kPixelsPerLine);
    const int end = std::min(target.width, span.end + kPixelsPerLine);
    for (int x = first; x < end; x += kPixelsPerLine) {
        __builtin_prefetch(row + x, 1);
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
    const TintBytes tint(quad.tint);
    const Edges edges = edgesOf(quad.corners, area);
    for (int y = rows.first; y < rows.end; ++y) {
        const Span span = rowSpan(edges, y + 0.5, bounds);
        if (span.first >= span.end) {
            continue;
        }
        prefetchAhead(target, y, span, rows.end);
        drawRow(target, image, source, map, tint, y, span);
    }
}

}  // namespace tw::sdl
