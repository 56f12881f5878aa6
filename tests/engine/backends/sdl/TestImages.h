#pragma once
// Small images the drawing tests make for themselves, and the pixel checks they share.

#include <string>

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/core/Color4B.h"

namespace tw::sdl::testing {

/// A fresh folder for this test program's files.
std::string scratchFolder(const std::string& name);

/// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
std::string writeQuadrantsPng(const std::string& path, int size);
/// A checker of 16-pixel squares, ink and paper, with an accent frame two pixels wide.
std::string writeCheckerPng(const std::string& path, int width, int height);
/// `count` glyph cells of `cell` x `cell` pixels in one row; cell i has i + 1 ink bars on clear.
std::string writeCharMapPng(const std::string& path, int count, int cell);

Color4B pixelAt(const RgbaImage& image, int x, int y);

struct Difference {
    /// Mean absolute difference per channel, 0 to 255.
    double mean = 0.0;
    /// Share of pixels where some channel differs by more than the threshold.
    double shareOff = 0.0;
    bool sameSize = false;
};
Difference compareImages(const RgbaImage& a, const RgbaImage& b, int threshold);

}  // namespace tw::sdl::testing
