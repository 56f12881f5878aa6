#pragma once
// Internal to tw_ui: turns the image names that widgets are given into sprite frames.

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// The frame for `name`: the whole image of a file (LOCAL) or a frame of the sprite-frame cache
/// (PLIST). nullptr and a log line when it cannot be found (starting with `owner` for frames).
SpriteFrame* findImageFrame(const std::string& name, TextureResType type, const char* owner);

/// Shows `frame` on `renderer` (nothing when null), centred in `area`, stretched to it and then
/// scaled by `zoom`.
void fitRenderer(Sprite& renderer, SpriteFrame* frame, const Size& area, float zoom = 1.0f);

}  // namespace tw::ui
