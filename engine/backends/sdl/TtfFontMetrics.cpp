#include "engine/backends/sdl/TtfFontMetrics.h"

#include <cmath>

namespace tw::sdl {

std::shared_ptr<TtfFontMetrics> TtfFontMetrics::installGlobally()
{
    auto metrics = std::make_shared<TtfFontMetrics>();
    FontMetrics::install(metrics);
    return metrics;
}

Size TtfFontMetrics::measure(const std::string& text, const std::string& fontFile, float fontSize) const
{
    const int pixelSize = static_cast<int>(std::lround(fontSize));
    TTF_Font* font = pixelSize > 0 ? _fonts.get(fontFile, pixelSize) : nullptr;
    if (font == nullptr) {
        return ApproximateFontMetrics().measure(text, fontFile, fontSize);
    }
    // Measured at the whole pixel size, then scaled to the size asked for.
    return FontCache::measureLines(font, text) * (fontSize / static_cast<float>(pixelSize));
}

}  // namespace tw::sdl
