#pragma once
// Drawing without a display: the software renderer on a memory surface, the same pixels on every
// run. Screenshots (offscreen runs and windows alike) come from here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace tw::sdl {

class DrawListRenderer;

/// Pixels as 8-bit RGBA, rows top down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Reads a PNG (or any image the image library knows); nullopt with the reason in `error`.
std::optional<RgbaImage> loadImage(const std::string& path, std::string& error);
/// Writes a PNG; false with the reason in `error`.
bool savePng(const RgbaImage& image, const std::string& path, std::string& error);

class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// False when the surface or the renderer could not be made (the reason was logged).
    bool valid() const { return _renderer != nullptr; }
    int width() const { return _width; }
    int height() const { return _height; }

    void render(const DrawList& list, const Size& designSize);
    RgbaImage pixels() const;
    bool savePng(const std::string& path, std::string& error) const;

private:
    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<DrawListRenderer> _drawer;
};

}  // namespace tw::sdl
