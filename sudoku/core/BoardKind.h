#pragma once
// What the level files and the store need to know of each board kind.

#include <string_view>

#include "app/GameType.h"

struct BoardKind {
    int size = 0;               // N; 0 for an unknown kind
    std::string_view directory; // under "sd/"; empty for an unknown kind
    int lastLevel = 0;          // of each difficulty

    // The row of the table for a GameType value; an unknown value gives the empty kind.
    static BoardKind of(int kind);
    bool isKnown() const { return size != 0; }
};
