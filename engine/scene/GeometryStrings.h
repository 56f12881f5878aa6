#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace tw {

/// Parses the geometry strings of property-list atlases: "{x,y}", "{w,h}" and "{{x,y},{w,h}}"
/// (spaces allowed). nullopt when malformed.
std::optional<Vec2> pointFromString(std::string_view text);
std::optional<Size> sizeFromString(std::string_view text);
std::optional<Rect> rectFromString(std::string_view text);

}  // namespace tw
