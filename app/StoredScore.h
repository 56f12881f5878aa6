#pragma once
// A score read back from the store by the tile games. No game scores below 0, and none comes near
// the int limit, past which the next drop's points would overflow; a stored score outside 0 ... kMax
// is therefore damage, not play, and reads as 0 (with one line naming it) so the game goes on sanely.

class StoredScore {
public:
    StoredScore() = delete;

    static constexpr int kMax = 1'000'000'000;

    // `value` when it lies in 0 ... kMax, else 0. With `report` the fault is logged as
    // "OWNER: stored WHAT V is out of range (0 ... kMax); reading it as 0".
    static int checked(int value, const char* owner, const char* what, bool report = true);
};
