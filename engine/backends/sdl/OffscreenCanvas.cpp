/*
 * Draws a draw list into a memory surface with SDL's software renderer, and carries pictures
 * between surfaces, packed RGBA arrays and image files. Surface, renderer and drawer are made in
 * that order, each needing the one before. When the surface or the renderer cannot be made, the
 * canvas stays usable but inert: rendering does nothing and reading gives an empty picture.
 * Decoding and encoding go through the late-loaded image library, so drawing itself does not ask
 * for it.
 */
#include "engine/backends/sdl/OffscreenCanvas.h"

#include <cstring>

#include "engine/backends/sdl/DrawListRenderer.h"
#include "engine/backends/sdl/LateLibraries.h"
#include "engine/core/Log.h"

namespace tw::sdl {

namespace {

// The caller owns the surface returned and frees it. The image must hold height rows of width * 4
// bytes, which is not checked here.
SDL_Surface* surfaceOf(const RgbaImage& image)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because a surface's pitch may be larger than its visible row, while
        // the image has no padding.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return surface;
}

// Leaves the given surface to its owner; a failed conversion gives an image of 0 x 0.
RgbaImage imageOf(SDL_Surface* surface)
{
    RgbaImage image;
    // SDL makes a new surface here even when the format already matches, so this one is freed
    // below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool writePng(SDL_Surface* surface, const std::string& path, std::string& error)
{
    const ImageCalls* codecs = imageLibrary();
    // SDL's image library reports through SDL's own error string, which is why SDL_GetError serves
    // here too.
    if (codecs == nullptr || codecs->IMG_SavePNG(surface, path.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

std::optional<RgbaImage> loadImage(const std::string& path, std::string& error)
{
    const ImageCalls* codecs = imageLibrary();
    SDL_Surface* surface = codecs != nullptr ? codecs->IMG_Load(path.c_str()) : nullptr;
    if (surface == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image = imageOf(surface);
    SDL_FreeSurface(surface);
    return image;
}

bool savePng(const RgbaImage& image, const std::string& path, std::string& error)
{
    SDL_Surface* surface = surfaceOf(image);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const bool saved = writePng(surface, path, error);
    SDL_FreeSurface(surface);
    return saved;
}

OffscreenCanvas::OffscreenCanvas(int width, int height) : _width(width), _height(height)
{
    // The software renderer's native layout; pixels() converts to RGBA.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr) {
        log("sdl: no %d x %d surface to draw on: %s", width, height, SDL_GetError());
        return;
    }
    // Reached only with a surface, so valid() need test nothing but the renderer.
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
        log("sdl: no software renderer: %s", SDL_GetError());
        return;
    }
    _drawer = std::make_unique<DrawListRenderer>(_renderer, _surface);
}

OffscreenCanvas::~OffscreenCanvas()
{
    // Taken down in reverse order of making: the drawer was given the renderer and the surface,
    // and the renderer draws into the surface's memory.
    _drawer.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
}

void OffscreenCanvas::render(const DrawList& list, const Size& designSize)
{
    if (valid()) {
        _drawer->render(list, designSize);
        // SDL may hold draw commands back in a batch; flushing runs them, so that the surface has
        // the whole picture before pixels() or savePng() reads it.
        SDL_RenderFlush(_renderer);
    }
}

RgbaImage OffscreenCanvas::pixels() const
{
    return valid() ? imageOf(_surface) : RgbaImage{};
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const
{
    if (!valid()) {
        error = "nothing to draw on";
        return false;
    }
    return writePng(_surface, path, error);
}

}  // namespace tw::sdl
