#pragma once
// The opening counters each game's store keeps: written when the game (or, for Sudoku, the
// application) opens, so the result and home screens know how often it was played.

#include <algorithm>

#include "engine/core/Log.h"

// Store is a class of static accessors: setInGame, setCanShowPingJia, getGameCount, setGameCount.
// The count goes up by one per opening and stops at cap. A stored count outside 0 ... cap is no
// count of openings (and one at the int limit would overflow): it is held to that range, logged.
template <class Store>
void countOpening(int cap)
{
    Store::setInGame(true);
    Store::setCanShowPingJia(true);
    const int stored = Store::getGameCount();
    const int count = std::clamp(stored, 0, cap);
    if (count != stored) {
        tw::log("countOpening: stored count %d is outside 0 ... %d; counting on from %d", stored, cap, count);
    }
    Store::setGameCount(std::min(count + 1, cap));
}
