#pragma once
// Sprites of the Block art that never fail. A missing file or frame has been logged by the engine;
// it stands in as an empty sprite of the art's size, so positions and the game itself still work.

#include <string>

#include "engine/core/Color4B.h"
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
    // The result card is white: its score in ink, its best in the deep gold of every best score.
    static constexpr tw::Color4B kInk{0x1F, 0x2A, 0x44, 0xFF};
    static constexpr tw::Color4B kGoldDeep{0xB8, 0x7A, 0x0C, 0xFF};

    // The sizes the art is drawn at.
    static constexpr tw::Size kCell{89.0f, 89.0f};
    static constexpr tw::Size kBoard{726.0f, 727.0f};
    static constexpr tw::Size kTray{726.0f, 236.0f};
    static constexpr tw::Size kVideoPanel{220.0f, 110.0f};
    static constexpr tw::Size kTopBar{750.0f, 104.0f};
    static constexpr tw::Size kOverPanel{660.0f, 700.0f};
    static constexpr tw::Size kPausePanel{600.0f, 520.0f};
    static constexpr tw::Size kBackground{750.0f, 1334.0f};
    static constexpr tw::Size kBestCaption{120.0f, 40.0f};
    static constexpr tw::Size kScoreCaption{200.0f, 40.0f};
};
