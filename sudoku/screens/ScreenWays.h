#pragma once
// Where a screen's buttons lead when they leave it for a sibling (the play, result and pause
// screens). The scene that owns every screen sets them, so such a screen knows none of its
// siblings; a way that is not set leaves its button with the sound alone.

#include <functional>

#include "app/GameType.h"
#include "sudoku/screens/LevelAddress.h"

struct ScreenWays {
    // Back to the hub.
    std::function<void()> hub;
    // The level on the play screen, afresh.
    std::function<void()> playAgain;
    // Leave the play screen for the level selection of the kind.
    std::function<void(GameType kind)> chooseLevel;
    // Start that level on the play screen, its background first.
    std::function<void(const LevelAddress& level)> play;
};
