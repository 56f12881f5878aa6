#pragma once
// The opening counters each game's store keeps: written when the game (or, for Sudoku, the
// application) opens, so the result and home screens know how often it was played.

// Store is a class of static accessors: setInGame, setCanShowPingJia, getGameCount, setGameCount.
// The count goes up by one per opening and stops at cap.
template <class Store>
void countOpening(int cap)
{
    Store::setInGame(true);
    Store::setCanShowPingJia(true);
    Store::setGameCount(Store::getGameCount() + 1);
    if (Store::getGameCount() > cap - 1) {
        Store::setGameCount(cap);
    }
}
