#pragma once
// Where a label's text run goes: its wrapping, its place inside the label's area and the key it is
// kept under. Pure functions of the draw command, apart from measuring with the font.

#include <string>

#include "engine/scene/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace tw::sdl {

/// Where a block sits along one axis of its area, from the low end (left, or bottom with y up).
enum class Place { LOW, MIDDLE, HIGH };

Place placeOf(TextHAlignment alignment);
Place placeOf(TextVAlignment alignment);
/// The offset from the low end of a block `extent` long in `space`.
float startOf(float space, float extent, Place place);
/// The font engine's alignment of wrapped lines.
int wrappedAlign(TextHAlignment alignment);
/// The width to wrap at in pixels, 0 for none.
int wrapWidth(TTF_Font* font, const DrawCommand& command, int pixelSize);
/// The key a rendered run is kept under: what changes its pixels.
std::string textRunKey(const DrawCommand& command, int pixelSize, int areaPixels);

}  // namespace tw::sdl
