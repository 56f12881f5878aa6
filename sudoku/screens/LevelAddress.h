#pragma once
// A level as the screens address it: board kind, difficulty (from 1) and level (from 1).

#include "app/GameType.h"

struct LevelAddress {
    GameType kind = GAME_9G;
    int difficulty = 1;
    int level = 1;

    // The level the scene falls back to when the stored current level does not exist.
    static LevelAddress first() { return {}; }

    // A level that ships: kind 1 ... 5, difficulty 1 ... 3 (only 1 for the 4 x 4 and 6 x 6 kinds),
    // level 1 ... the last level of the kind.
    static bool isPlayable(int kind, int difficulty, int level);

    bool operator==(const LevelAddress&) const = default;
};
