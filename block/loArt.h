#pragma once
// Sprites of the Block art that never fail. A missing file or frame has been logged by the engine;
// it stands in as an empty sprite of the art's size, so positions and the game itself still work.

#include <string>

#include "engine/core/Size.h"

namespace tw {
class Sprite;
}

class loArt {
public:
    loArt() = delete;

    // A sprite of a frame of the game's atlas.
    static tw::Sprite* frame(const std::string& frameName, const tw::Size& size);
    // A sprite of an image file found through the search paths.
    static tw::Sprite* file(const std::string& fileName, const tw::Size& size);

    // The font of the scores on the top bar and the result panel.
    static constexpr const char* kNumberFont = "num.ttf";

    // The sizes the art is drawn at.
    static constexpr tw::Size kCell{89.0f, 89.0f};
    static constexpr tw::Size kBoard{726.0f, 727.0f};
    static constexpr tw::Size kTray{726.0f, 236.0f};
    static constexpr tw::Size kVideoPanel{220.0f, 110.0f};
    static constexpr tw::Size kTopBar{750.0f, 104.0f};
    static constexpr tw::Size kOverPanel{600.0f, 720.0f};
    static constexpr tw::Size kPausePanel{600.0f, 520.0f};
    static constexpr tw::Size kBackground{750.0f, 1334.0f};
    static constexpr tw::Size kBestCaption{120.0f, 40.0f};
    static constexpr tw::Size kScoreCaption{200.0f, 56.0f};
};
