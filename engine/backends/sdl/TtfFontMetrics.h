#pragma once
// Text measured with the real font files, so labels sized by their text fit what the renderer draws.

#include <memory>

#include "engine/backends/sdl/FontCache.h"
#include "engine/scene/FontMetrics.h"

namespace tw::sdl {

class TtfFontMetrics : public FontMetrics {
public:
    /// Installs a new instance as the engine's metrics (and returns it). The TrueType library starts
    /// with the first text measured; where it does not, or a font does not open, the approximation
    /// measures.
    static std::shared_ptr<TtfFontMetrics> installGlobally();

    Size measure(const std::string& text, const std::string& fontFile, float fontSize) const override;
    /// The digits of the fonts measured so far loaded, so that a score's new text measures at once.
    void prepareDigits() { _fonts.prepareDigits(FontCache::Glyphs::Measured); }

private:
    mutable FontCache _fonts;
};

}  // namespace tw::sdl
