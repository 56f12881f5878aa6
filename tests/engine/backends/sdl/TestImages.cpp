/*
 * Builds small test pictures in memory, writes them as PNG files and measures how far two images
 * differ. A writer starts from an all-zero RGBA buffer, sets pixels by coordinate and hands the
 * result to one saving helper, which returns the path or throws. Pixels are stored row by row,
 * four channels each, and both setting and reading a pixel rely on that layout without checking
 * bounds.
 */
#include "TestImages.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace tw::sdl::testing {

namespace {

const Color4B kInk{0x1F, 0x2A, 0x44, 255};

void put(RgbaImage& image, int x, int y, const Color4B& color)
{
    // Widening before multiplying keeps the offset out of int range limits. In a 10-pixel-wide
    // image, (3, 2) gives (2 * 10 + 3) * 4 = 92. An x equal to the width would land on the next
    // row.
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    image.pixels[at] = color.r;
    image.pixels[at + 1] = color.g;
    image.pixels[at + 2] = color.b;
    image.pixels[at + 3] = color.a;
}

RgbaImage blank(int width, int height)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Zero in all four channels is fully transparent, so pixels that a writer skips stay clear.
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return image;
}

std::string save(const RgbaImage& image, const std::string& path)
{
    std::string error;
    if (!savePng(image, path, error)) {
        throw std::runtime_error("cannot write " + path + ": " + error);
    }
    return path;
}

}  // namespace

std::string scratchFolder(const std::string& name)
{
    // The process id keeps test programs running at the same time apart.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tw-" + name + "-" + std::to_string(static_cast<long>(getpid())));
    // Clears what an earlier run with the same id left behind. A second call with the same name in
    // one process also deletes the files made since the first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string writeQuadrantsPng(const std::string& path, int size)
{
    RgbaImage image = blank(size, size);
    // With an odd size the right and bottom parts get the extra pixel: size 5 splits into 2 and 3.
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool right = x >= half;
            const bool bottom = y >= half;
            put(image, x, y,
                bottom ? (right ? Color4B::WHITE : Color4B::BLUE) : (right ? Color4B::GREEN : Color4B::RED));
        }
    }
    return save(image, path);
}

std::string writeCheckerPng(const std::string& path, int width, int height)
{
    constexpr int kSquare = 16;
    constexpr int kFrame = 2;
    const Color4B paper{0xFA, 0xF6, 0xEE, 255};
    const Color4B accent{0xE6, 0x9F, 0x00, 255};
    RgbaImage image = blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The frame wins over the squares, so the corner square shows only 14 of its 16 ink
            // columns and rows.
            const bool frame = x < kFrame || y < kFrame || x >= width - kFrame || y >= height - kFrame;
            const bool dark = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            put(image, x, y, frame ? accent : (dark ? kInk : paper));
        }
    }
    return save(image, path);
}

std::string writeCharMapPng(const std::string& path, int count, int cell)
{
    RgbaImage image = blank(count * cell, cell);
    for (int glyph = 0; glyph < count; ++glyph) {
        const int bars = glyph + 1;
        // Spreads the bars evenly inside the cell: with cell 32, glyph 2 has 3 bars at a pitch of
        // 8, starting at 8, 16 and 24. Bars are two pixels wide, so they stay apart only while the
        // pitch is at least 3.
        const int pitch = cell / (bars + 1);
        for (int bar = 1; bar <= bars; ++bar) {
            const int x = glyph * cell + bar * pitch;
            for (int y = cell / 8; y < cell - cell / 8; ++y) {
                put(image, x, y, kInk);
                put(image, x + 1, y, kInk);
            }
        }
    }
    return save(image, path);
}

Color4B pixelAt(const RgbaImage& image, int x, int y)
{
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

Difference compareImages(const RgbaImage& a, const RgbaImage& b, int threshold)
{
    Difference difference;
    difference.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
    // Both shares stay 0 for images of different size, so a caller must look at sameSize before
    // trusting them. Two empty images count as the same and skip the divisions by zero below.
    if (!difference.sameSize || a.pixels.empty()) {
        return difference;
    }
    double total = 0.0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        bool pixelOff = false;
        for (std::size_t c = 0; c < 4; ++c) {
            const int delta = std::abs(static_cast<int>(a.pixels[i + c]) - static_cast<int>(b.pixels[i + c]));
            total += delta;
            // A difference equal to the threshold still passes, and several channels off count as
            // one pixel.
            pixelOff = pixelOff || delta > threshold;
        }
        off += pixelOff ? 1 : 0;
    }
    // The mean is per channel, the share per pixel: two pixels with a single channel off by 40
    // give 40 / 8 = 5 and, at threshold 10, 1 / 2.
    difference.mean = total / static_cast<double>(a.pixels.size());
    difference.shareOff = static_cast<double>(off) / static_cast<double>(a.pixels.size() / 4);
    return difference;
}

}  // namespace tw::sdl::testing
