/*
 * Compares text from a font cache whose digits were prepared with text from one that never was,
 * first by measured size and then byte by byte. The plain cache is the reference, so a difference
 * points to prepareDigits().
 */
#include "engine/backends/sdl/FontCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sdl/LateLibraries.h"

namespace tw::sdl {
namespace {

// The pixels of `text` set in `font` the way the renderer sets a label's run.
std::string runPixels(TTF_Font* font, const char* text)
{
    SDL_Surface* surface = ttfLibrary()->TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        ADD_FAILURE() << "no run for " << text;
        return {};
    }
    // Copied row by row, because the pitch may exceed the four bytes per pixel of the width, and
    // stray padding would make equal pictures differ.
    std::string pixels;
    for (int row = 0; row < surface->h; ++row) {
        pixels.append(static_cast<const char*>(surface->pixels) + row * surface->pitch,
                      static_cast<std::size_t>(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(FontCache, PreparedDigitsMeasureAndDrawAsTheyWouldHaveUnprepared)
{
    // Mixed with letters, several lines, at a size and in a font opened after an earlier prepare.
    const char* const texts[] = {"1234567890", "Best 409\n+81"};
    for (const FontCache::Glyphs glyphs : {FontCache::Glyphs::Measured, FontCache::Glyphs::Drawn}) {
        FontCache plain;
        FontCache prepared;
        // Size 17 is not compared; it gives the first prepare a font to work on, so the sizes
        // below are opened in a cache already prepared once.
        prepared.get(FontCache::kDefaultFaces[0], 17);
        prepared.prepareDigits(glyphs);
        for (const int size : {23, 61}) {
            TTF_Font* fresh = plain.get(FontCache::kDefaultFaces[0], size);
            TTF_Font* warmed = prepared.get(FontCache::kDefaultFaces[0], size);
            ASSERT_NE(fresh, nullptr);
            ASSERT_NE(warmed, nullptr);
            prepared.prepareDigits(glyphs);
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
                EXPECT_EQ(FontCache::measureLines(warmed, text), FontCache::measureLines(fresh, text));
                EXPECT_EQ(runPixels(warmed, text), runPixels(fresh, text));
            }
        }
    }
}

}  // namespace
}  // namespace tw::sdl
