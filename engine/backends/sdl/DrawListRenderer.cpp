#include "engine/backends/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>
#include <utility>

#include "engine/backends/sdl/LateLibraries.h"
#include "engine/backends/sdl/TextPlacement.h"
#include "engine/core/Log.h"

namespace tw::sdl {

struct DrawListRenderer::Vertex {
    float x;
    float y;
    SDL_Color color;
    float u;
    float v;
};

namespace {

// Text runs not drawn for this many frames are dropped (a clock label makes a new run each second).
constexpr std::uint64_t kTextRunLifetimeFrames = 120;
constexpr int kLargestFontPixels = 512;

// Transform arithmetic leaves whole-pixel corners a hair off (717.99994); the software renderer
// would then take an unscaled sprite for a scaled one and leave its fast blit.
float snapped(float pixel)
{
    constexpr float kSnap = 1.0f / 256.0f;
    const float whole = std::round(pixel);
    return std::fabs(pixel - whole) < kSnap ? whole : pixel;
}

SDL_Rect toSdlRect(const Rect& rect)
{
    const int left = static_cast<int>(std::floor(rect.getMinX() + 0.5f));
    const int top = static_cast<int>(std::floor(rect.getMinY() + 0.5f));
    const int right = static_cast<int>(std::floor(rect.getMaxX() + 0.5f));
    const int bottom = static_cast<int>(std::floor(rect.getMaxY() + 0.5f));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Rect intersection(const Rect& a, const Rect& b)
{
    const float left = std::max(a.getMinX(), b.getMinX());
    const float top = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::min(a.getMaxY(), b.getMaxY());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Corners bottom-left, bottom-right, top-right, top-left: upright when the edges are level.
bool isUpright(const Vec2 (&pixels)[4])
{
    return pixels[0].y == pixels[1].y && pixels[1].x == pixels[2].x && pixels[2].y == pixels[3].y &&
           pixels[3].x == pixels[0].x;
}

// The image points the corners bottom-left, bottom-right, top-right, top-left show, in texels.
void sourceCorners(const Rect& source, bool rotated, Vec2 (&texels)[4])
{
    const float left = source.getMinX();
    const float right = source.getMaxX();
    const float top = source.getMinY();
    const float bottom = source.getMaxY();
    if (rotated) {
        // Stored turned 90 degrees clockwise: the content's top edge is the image's right edge.
        texels[0] = {left, top};
        texels[1] = {left, bottom};
        texels[2] = {right, bottom};
        texels[3] = {right, top};
    } else {
        texels[0] = {left, bottom};
        texels[1] = {right, bottom};
        texels[2] = {right, top};
        texels[3] = {left, top};
    }
}

// The whole texels a source region covers, inside an image of `width` x `height`.
PixelBox texelBox(const Rect& source, int width, int height)
{
    const auto within = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    return {within(std::floor(source.getMinX()), width), within(std::floor(source.getMinY()), height),
            within(std::ceil(source.getMaxX()), width), within(std::ceil(source.getMaxY()), height)};
}

template <typename Pixel>
PixelPlane<Pixel> planeOf(const SDL_Surface* surface)
{
    return {static_cast<Pixel*>(surface->pixels), surface->w, surface->h,
            surface->pitch / static_cast<int>(sizeof(std::uint32_t))};
}

// Threads mapping a frame's images at most, one a processor: on 15 cores, 8 drew the benchmark's
// frame in two thirds of the time 4 took.
constexpr unsigned kMostThreads = 8;

// 0xAARRGGBB pixels, or 0xXXRRGGBB ones (a window's), whose unused byte the blend may fill.
bool isArgbSoftwareTarget(SDL_Renderer* renderer, const SDL_Surface* surface)
{
    SDL_RendererInfo info{};
    return surface != nullptr &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888) &&
           SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Scaled, the texture is stretched with linear filtering from pixels of the same layout as `pixels`.
bool drawsLinearFrom(SDL_Texture* texture, const SDL_Surface* pixels)
{
    Uint32 format = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && format == pixels->format->format &&
           SDL_GetTextureScaleMode(texture, &mode) == 0 && mode == SDL_ScaleModeLinear;
}

}  // namespace

bool DrawListRenderer::coversOutput(const DrawList& list, int width, int height) const
{
    if (list.commands().empty()) {
        return false;
    }
    const DrawCommand& first = list.commands().front();
    if (first.kind != DrawCommand::Kind::COLOR_QUAD || first.color.a != 255) {
        return false;
    }
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 pixel = _box.toPixels(first.corners[static_cast<std::size_t>(i)]);
        pixels[i] = {snapped(pixel.x), snapped(pixel.y)};
    }
    // The fill is clipped to the design area, so that must cover the output too.
    const auto covers = [width, height](float left, float top, float right, float bottom) {
        return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(width) && bottom >= static_cast<float>(height);
    };
    const Rect& area = _box.viewport;
    return isUpright(pixels) && covers(area.getMinX(), area.getMinY(), area.getMaxX(), area.getMaxY()) &&
           covers(std::min(pixels[0].x, pixels[1].x), std::min(pixels[0].y, pixels[3].y),
                  std::max(pixels[0].x, pixels[1].x), std::max(pixels[0].y, pixels[3].y));
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : _renderer(renderer)
{
    setSoftwareTarget(softwareTarget);
}

DrawListRenderer::~DrawListRenderer()
{
    for (auto& [path, image] : _images) {
        if (image.texture != nullptr) {
            SDL_DestroyTexture(image.texture);
        }
        SDL_FreeSurface(image.pixels);
    }
    for (auto& [key, run] : _textRuns) {
        SDL_DestroyTexture(run.texture);
    }
}

void DrawListRenderer::setSoftwareTarget(SDL_Surface* softwareTarget)
{
    _target = isArgbSoftwareTarget(_renderer, softwareTarget) ? softwareTarget : nullptr;
    _targetHasAlpha = _target != nullptr && _target->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void DrawListRenderer::render(const DrawList& list, const Size& designSize)
{
    ++_frame;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _box = showAll(designSize, Size{static_cast<float>(width), static_cast<float>(height)});

    SDL_RenderSetClipRect(_renderer, nullptr);
    // A frame that begins by filling the whole output with an opaque colour hides the black.
    if (!coversOutput(list, width, height)) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    _rendererPending = true;
    if (_box.scale <= 0.0f) {
        return;
    }
    // Nothing spills onto the bars: the design area is the outermost clip.
    _clips.assign(1, _box.viewport);
    applyClip();
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
        case DrawCommand::Kind::TEXTURED_QUAD:
        case DrawCommand::Kind::COLOR_QUAD:
            drawQuad(command);
            break;
        case DrawCommand::Kind::TEXT:
            drawText(command);
            break;
        case DrawCommand::Kind::CLIP_PUSH:
            pushClip(command.clipRect);
            break;
        case DrawCommand::Kind::CLIP_POP:
            popClip();
            break;
        }
    }
    flush();
    flushMapped();
    dropStaleTextRuns();
    _scaled.endFrame();
}

void DrawListRenderer::prepareImages(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        imageFor(path);
    }
    _fonts.prepareDigits(FontCache::Glyphs::Drawn);
    // The drawing threads too: a thread's start waits while a library loads on another thread
    // (the sound device opening), and the frame that first draws in bands would wait with it.
    rowBands();
}

RowBands& DrawListRenderer::rowBands()
{
    if (!_bands) {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
        _bands = std::make_unique<RowBands>(static_cast<int>(threads));
    }
    return *_bands;
}

const DrawListRenderer::Image* DrawListRenderer::imageFor(const std::string& path)
{
    if (auto found = _images.find(path); found != _images.end()) {
        return found->second.texture != nullptr ? &found->second : nullptr;
    }
    Image image;
    const ImageCalls* codecs = imageLibrary();
    SDL_Surface* loaded = codecs != nullptr ? codecs->IMG_Load(path.c_str()) : nullptr;
    // In the renderer's own layout the software blitter stays on its fast paths.
    SDL_Surface* converted = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (converted != nullptr) {
        image.texture = SDL_CreateTextureFromSurface(_renderer, converted);
    }
    if (image.texture == nullptr) {
        log("sdl: image \"%s\" cannot be drawn: %s", path.c_str(), SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        if (_target != nullptr) {
            std::swap(image.pixels, converted);
            image.linear = drawsLinearFrom(image.texture, image.pixels);
        }
    }
    SDL_FreeSurface(converted);
    SDL_FreeSurface(loaded);
    const Image& stored = _images.emplace(path, image).first->second;
    return stored.texture != nullptr ? &stored : nullptr;
}

void DrawListRenderer::drawQuad(const DrawCommand& command)
{
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 pixel = _box.toPixels(command.corners[static_cast<std::size_t>(i)]);
        pixels[i] = {snapped(pixel.x), snapped(pixel.y)};
    }
    if (command.kind == DrawCommand::Kind::TEXTURED_QUAD) {
        drawImage(command, pixels);
    } else if (!fillUpright(pixels, command.color)) {
        const Vec2 noTexture[4] = {};
        appendQuad(nullptr, pixels, noTexture, command.color, false);
    }
}

void DrawListRenderer::drawImage(const DrawCommand& command, const Vec2 (&pixels)[4])
{
    const Image* image = command.texture ? imageFor(command.texture->getPath()) : nullptr;
    if (image == nullptr) {
        return;
    }
    Vec2 texels[4];
    sourceCorners(command.sourceRect, command.sourceRotated, texels);
    // Upright quads stay on the software renderer's blit, which is faster still.
    if (_target != nullptr && image->pixels != nullptr && (command.sourceRotated || !isUpright(pixels))) {
        drawMapped(*image, pixels, texels, command);
        return;
    }
    if (_target != nullptr && image->linear && drawScaled(*image, pixels, texels, command.color)) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(image->texture, nullptr, nullptr, &width, &height);
    Vec2 uv[4];
    for (int i = 0; i < 4; ++i) {
        uv[i] = {texels[i].x / static_cast<float>(width), texels[i].y / static_cast<float>(height)};
    }
    appendQuad(image->texture, pixels, uv, command.color, command.sourceRotated);
}

bool DrawListRenderer::drawScaled(const Image& image, const Vec2 (&pixels)[4], const Vec2 (&texels)[4],
                                  const Color4B& tint)
{
    // Corners bottom-left, bottom-right, top-right, top-left; a flipped image is left to the renderer.
    const UprightImageQuad quad{pixels[3], pixels[1], texels[3], texels[1]};
    if (!(quad.topLeft.x < quad.bottomRight.x && quad.topLeft.y < quad.bottomRight.y)) {
        return false;
    }
    ScaledBlit blit;
    const SDL_Rect clip = toSdlRect(_clips.back());
    switch (planScaledBlit(quad, image.pixels->w, image.pixels->h, _target->w, _target->h, {clip.x, clip.y, clip.w, clip.h},
                           blit)) {
    case ScaledPlan::NOTHING:
        return true;
    case ScaledPlan::RENDERER:
        return false;
    case ScaledPlan::BLIT:
        break;
    }
    const SDL_Surface* copy = _scaled.copyOf(image.pixels, blit);
    if (copy == nullptr) {
        return false;
    }
    settleRenderer();
    MappedDraw draw{};
    draw.quad.tint = tint;
    draw.image = planeOf<const std::uint32_t>(copy);
    draw.left = static_cast<float>(blit.to.x);
    draw.top = static_cast<float>(blit.to.y);
    draw.right = static_cast<float>(blit.to.x + blit.to.w);
    draw.bottom = static_cast<float>(blit.to.y + blit.to.h);
    draw.blend = true;
    draw.from = blit.from;
    draw.to = blit.to;
    _mapped.push_back(draw);
    return true;
}

void DrawListRenderer::settleRenderer()
{
    flush();
    if (_rendererPending) {
        SDL_RenderFlush(_renderer);
        _rendererPending = false;
    }
}

void DrawListRenderer::drawMapped(const Image& image, const Vec2 (&pixels)[4], const Vec2 (&texels)[4],
                                  const DrawCommand& command)
{
    // What the renderer was given before lands on the surface first.
    settleRenderer();
    MappedQuad quad;
    std::copy(std::begin(pixels), std::end(pixels), std::begin(quad.corners));
    std::copy(std::begin(texels), std::end(texels), std::begin(quad.texels));
    quad.source = texelBox(command.sourceRect, image.pixels->w, image.pixels->h);
    quad.tint = command.color;
    const SDL_Rect clip = toSdlRect(_clips.back());
    MappedDraw draw{quad, planeOf<const std::uint32_t>(image.pixels), {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h},
                    pixels[0].x, pixels[0].y, pixels[0].x, pixels[0].y, false, {}, {}};
    for (const Vec2& corner : pixels) {
        draw.left = std::min(draw.left, corner.x);
        draw.top = std::min(draw.top, corner.y);
        draw.right = std::max(draw.right, corner.x);
        draw.bottom = std::max(draw.bottom, corner.y);
    }
    _mapped.push_back(draw);
}

void DrawListRenderer::flushMapped()
{
    if (_mapped.empty() || SDL_LockSurface(_target) != 0) {
        _mapped.clear();
        return;
    }
    const TargetPlane target = planeOf<std::uint32_t>(_target);
    // Threads pay for themselves only on a good many pixels.
    constexpr double kPixelsForThreads = 64.0 * 64.0 * 8.0;
    // Several bands a thread even out the threads' shares.
    constexpr int kBandsPerThread = 4;
    double pixels = 0.0;
    for (const MappedDraw& draw : _mapped) {
        pixels += static_cast<double>(draw.right - draw.left) * (draw.bottom - draw.top);
    }
    const int bands = pixels < kPixelsForThreads ? 1 : rowBands().threads() * kBandsPerThread;
    const auto drawBand = [&](int band) {
        const int top = target.height * band / bands;
        const int bottom = target.height * (band + 1) / bands;
        for (const MappedDraw& draw : _mapped) {
            if (draw.bottom <= static_cast<float>(top) || draw.top >= static_cast<float>(bottom)) {
                continue;
            }
            if (draw.blend) {
                blendCopy(target, top, bottom, draw.image, draw.from, draw.to, draw.quad.tint, _targetHasAlpha);
            } else {
                const PixelBox clip{draw.clip.left, std::max(draw.clip.top, top), draw.clip.right,
                                    std::min(draw.clip.bottom, bottom)};
                drawMappedQuad(target, clip, draw.image, draw.quad);
            }
        }
    };
    if (bands == 1) {
        drawBand(0);
    } else {
        rowBands().run(bands, drawBand);
    }
    SDL_UnlockSurface(_target);
    _mapped.clear();
}

void DrawListRenderer::drawText(const DrawCommand& command)
{
    if (command.text.empty() || command.fontSize <= 0.0f || command.color.a == 0) {
        return;
    }
    const AffineTransform& transform = command.transform;
    const float nodeScale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    const int pixelSize = std::clamp(static_cast<int>(std::lround(command.fontSize * nodeScale * _box.scale)), 1,
                                     kLargestFontPixels);
    const TextRun* run = textRunFor(command, pixelSize);
    if (run == nullptr) {
        return;
    }
    // The run's pixels back in the label's own units.
    const float unitsPerPixel = command.fontSize / static_cast<float>(pixelSize);
    const float width = static_cast<float>(run->width) * unitsPerPixel;
    const float height = static_cast<float>(run->height) * unitsPerPixel;
    const Size& area = command.dimensions;
    const float areaWidth = area.width > 0.0f ? area.width : width;
    const float areaHeight = area.height > 0.0f ? area.height : height;
    const float left = startOf(areaWidth, width, placeOf(command.hAlign));
    const float bottom = startOf(areaHeight, height, placeOf(command.vAlign));

    const Vec2 local[4] = {{left, bottom}, {left + width, bottom}, {left + width, bottom + height},
                           {left, bottom + height}};
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
        pixels[i] = _box.toPixels(transform.apply(local[i]));
    }
    const Vec2 uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    appendQuad(run->texture, pixels, uv, command.color, false);
}

bool DrawListRenderer::fillUpright(const Vec2 (&pixels)[4], const Color4B& color)
{
    if (!isUpright(pixels)) {
        return false;
    }
    // A plain rectangle fill: the software renderer rasterises a full-screen pair of triangles
    // several times slower.
    flushMapped();
    flush();
    const float left = std::min(pixels[0].x, pixels[1].x);
    const float top = std::min(pixels[0].y, pixels[3].y);
    const SDL_FRect rect{left, top, std::fabs(pixels[1].x - pixels[0].x), std::fabs(pixels[3].y - pixels[0].y)};
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_renderer, &rect);
    _rendererPending = true;
    return true;
}

const DrawListRenderer::TextRun* DrawListRenderer::textRunFor(const DrawCommand& command, int pixelSize)
{
    TTF_Font* font = _fonts.get(command.font, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    const auto areaPixels = std::lround(command.dimensions.width * static_cast<float>(pixelSize) / command.fontSize);
    const std::string key = textRunKey(command, pixelSize, static_cast<int>(areaPixels));
    if (auto found = _textRuns.find(key); found != _textRuns.end()) {
        found->second.lastUsed = _frame;
        return &found->second;
    }
    const int wrapPixels = wrapWidth(font, command, pixelSize);
    const TtfCalls* ttf = ttfLibrary();
    ttf->TTF_SetFontWrappedAlign(font, wrappedAlign(command.hAlign));
    // White glyphs: the command's colour tints them like any other quad.
    SDL_Surface* surface = ttf->TTF_RenderUTF8_Blended_Wrapped(font, command.text.c_str(),
                                                               SDL_Color{255, 255, 255, 255},
                                                               static_cast<Uint32>(wrapPixels));
    if (surface == nullptr) {
        log("sdl: text \"%s\" cannot be rendered: %s", command.text.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    TextRun run{texture, surface->w, surface->h, _frame};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &_textRuns.emplace(key, run).first->second;
}

void DrawListRenderer::pushClip(const Rect& designRect)
{
    _clips.push_back(intersection(_clips.back(), _box.toPixels(designRect)));
    applyClip();
}

void DrawListRenderer::popClip()
{
    // The viewport clip stays: an unbalanced pop cannot open the bars.
    if (_clips.size() > 1) {
        _clips.pop_back();
        applyClip();
    }
}

void DrawListRenderer::applyClip()
{
    flush();
    const SDL_Rect clip = toSdlRect(_clips.back());
    SDL_RenderSetClipRect(_renderer, &clip);
}

void DrawListRenderer::appendQuad(SDL_Texture* texture, const Vec2 (&pixels)[4], const Vec2 (&uv)[4],
                                  const Color4B& color, bool turnedSource)
{
    flushMapped();
    if (texture != _batchTexture) {
        flush();
        _batchTexture = texture;
    }
    _batchOpaque = _batchOpaque && color.a == 255;
    const int first = static_cast<int>(_vertices.size());
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back(Vertex{snapped(pixels[i].x), snapped(pixels[i].y), tint, uv[i].x, uv[i].y});
    }
    // Split along the bottom-right to top-left diagonal, the software renderer recognises such a
    // pair of triangles as a rectangle and blits it instead of rasterising it. It gets turned
    // sources wrong, so those are split along the other diagonal and rasterised.
    static constexpr int kBlitted[] = {0, 1, 3, 1, 2, 3};
    static constexpr int kRasterised[] = {0, 1, 2, 0, 2, 3};
    for (int corner : turnedSource ? kRasterised : kBlitted) {
        _indices.push_back(first + corner);
    }
}

void DrawListRenderer::flush()
{
    if (!_vertices.empty()) {
        // Colour quads have no texture to carry a blend mode; they use the renderer's. Opaque ones
        // look the same unblended and fill much faster.
        SDL_SetRenderDrawBlendMode(_renderer, _batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const Vertex& head = _vertices.front();
        const int stride = static_cast<int>(sizeof(Vertex));
        SDL_RenderGeometryRaw(_renderer, _batchTexture, &head.x, stride, &head.color, stride,
                              _batchTexture != nullptr ? &head.u : nullptr, stride,
                              static_cast<int>(_vertices.size()), _indices.data(), static_cast<int>(_indices.size()),
                              static_cast<int>(sizeof(int)));
        _vertices.clear();
        _indices.clear();
        _rendererPending = true;
    }
    _batchTexture = nullptr;
    _batchOpaque = true;
}

void DrawListRenderer::dropStaleTextRuns()
{
    for (auto it = _textRuns.begin(); it != _textRuns.end();) {
        if (_frame - it->second.lastUsed > kTextRunLifetimeFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _textRuns.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw::sdl
