#pragma once
// What the play screen stores of a level's progress: the level entered, the record when it is left,
// and everything a solve stores (completion, time, best time, the continue flag, further levels,
// the reward), at the moment of solving and in one settings batch, so that no tap and no kill can
// lose part of it.

#include "app/GameType.h"

class LevelProgress {
public:
    // What a solve stored, for the result screen to show.
    struct Solve {
        int seconds = 0;
        int bestSeconds = 0; // the best time after this solve
        bool newRecord = false;
        int reward = 0;
    };

    LevelProgress() = delete;

    // The level entered becomes the current level (in one settings batch) and the last game: the
    // scene opens on the level entered last, however it was chosen, so a player who goes to another
    // game (or whose process dies) comes back to the level they left.
    static void storeEntered(GameType kind, int difficulty, int level);
    // The gold for solving a level of the kind at the difficulty (0 for what is not a level).
    static int rewardFor(GameType kind, int difficulty);
    // The level's record: open, `seconds`, `complete`.
    static void storeRecord(GameType kind, int difficulty, int level, int seconds, bool complete);
    // What solving (kind, difficulty, level) opens: level 10 once levels 1 ... 9 are complete; the
    // next level from level 10 on; at the last level, the last level's record again as solved.
    // Only a locked level is opened (with 0 seconds, not complete): an open one keeps its record.
    static void openFurtherLevel(GameType kind, int difficulty, int level, int elapsed);
    // The level solved in `elapsed` seconds: its record complete, its best time when this one is
    // the first or faster, no longer in play nor to be continued, further levels opened, and the
    // reward added to the purse.
    static Solve storeSolve(GameType kind, int difficulty, int level, int elapsed);
    // What the store holds of the level's last solve, for a result screen reached without a solve
    // in this run of the play screen.
    static Solve storedSolve(GameType kind, int difficulty, int level);
};
