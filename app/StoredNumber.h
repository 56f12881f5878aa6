#pragma once
// A count or score read back from the store: Sudoku's gold, hints and times, the tile games'
// scores. None is ever below 0, and none comes near the int limit, past which the next reward or
// drop would overflow; a stored value outside 0 ... kMax is therefore damage, not play, and reads
// as the caller's fallback (with one line naming it) so the game goes on sanely.

class StoredNumber {
public:
    StoredNumber() = delete;

    static constexpr int kMax = 1'000'000'000;

    // `value` when it lies in 0 ... kMax, else `fallback`. With `report` the fault is logged as
    // "OWNER: stored WHAT V is out of range (0 ... kMax); reading it as FALLBACK".
    static int checked(int value, int fallback, const char* owner, const char* what, bool report = true);

    // `value + delta` held to 0 ... kMax, without overflow for any int arguments.
    static int added(int value, int delta);
};
