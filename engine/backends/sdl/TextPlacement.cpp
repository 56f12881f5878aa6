#include "engine/backends/sdl/TextPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/FontCache.h"
#include "engine/backends/sdl/LateLibraries.h"

namespace tw::sdl {

int wrappedAlign(TextHAlignment alignment)
{
    switch (alignment) {
    case TextHAlignment::CENTER:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::RIGHT:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextHAlignment::LEFT:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

Place placeOf(TextHAlignment alignment)
{
    switch (alignment) {
    case TextHAlignment::CENTER:
        return Place::MIDDLE;
    case TextHAlignment::RIGHT:
        return Place::HIGH;
    case TextHAlignment::LEFT:
        break;
    }
    return Place::LOW;
}

Place placeOf(TextVAlignment alignment)
{
    switch (alignment) {
    case TextVAlignment::TOP:
        return Place::HIGH;
    case TextVAlignment::CENTER:
        return Place::MIDDLE;
    case TextVAlignment::BOTTOM:
        break;
    }
    return Place::LOW;
}

float startOf(float space, float extent, Place place)
{
    switch (place) {
    case Place::MIDDLE:
        return (space - extent) * 0.5f;
    case Place::HIGH:
        return space - extent;
    case Place::LOW:
        break;
    }
    return 0.0f;
}

// A label sized to its own text gets an area as wide as the text measured at the design size;
// whole-pixel hinting at the drawn size may come out a hair wider, which must not push the last
// word onto a new line.
int wrapWidth(TTF_Font* font, const DrawCommand& command, int pixelSize)
{
    if (command.dimensions.width <= 0.0f) {
        return 0;
    }
    const float area = command.dimensions.width * static_cast<float>(pixelSize) / command.fontSize;
    constexpr float kHintingSlack = 1.04f;
    constexpr float kSlackPixels = 2.0f;
    if (FontCache::measureLines(font, command.text).width <= area * kHintingSlack + kSlackPixels) {
        return 0;
    }
    return std::max(1, static_cast<int>(std::lround(area)));
}

std::string textRunKey(const DrawCommand& command, int pixelSize, int areaPixels)
{
    std::string key = command.font;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += std::to_string(areaPixels);
    key += '\x1f';
    key += std::to_string(static_cast<int>(command.hAlign));
    key += '\x1f';
    key += command.text;
    return key;
}

}  // namespace tw::sdl
