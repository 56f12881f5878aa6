#pragma once
// The last level the play screen entered, kept in "lastgame.plist" of the writable folder with the
// integer entries "type", "diff" and "level", so the home screen can continue it.

#include <optional>

#include "app/GameType.h"

struct LastGame {
    static constexpr const char* kFileName = "lastgame.plist";

    int type = 0;
    int diff = 0;
    int level = 0;

    static void save(GameType kind, int difficulty, int level);
    // nullopt when the file is missing, or (with a log line) when it does not name a level.
    static std::optional<LastGame> load();
};
