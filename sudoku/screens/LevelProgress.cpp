/*
 * Turns entering and solving a level into stored data, through UserData, GameData and LastGame. A
 * solve writes the level's own record first, then the best time and the play flags, and only then
 * looks for a level to open, because that search reads the records back. Nothing is kept here
 * between calls.
 */
#include "sudoku/screens/LevelProgress.h"

#include "app/GameData.h"
#include "app/LevelInfo.h"
#include "app/UserData.h"
#include "engine/core/RefPtr.h"
#include "engine/storage/Settings.h"
#include "sudoku/core/BoardKind.h"
#include "sudoku/core/LastGame.h"

namespace {

// Levels above this one open one at a time; the nine below it must be complete as a group before
// this one opens.
constexpr int kFirstLockedLevel = 10;

void storeCurrentLevel(GameType kind, int difficulty, int level)
{
    // The batch lasts until the function returns, so the three settings that together name one
    // level belong to the same batch.
    const tw::Settings::Batch batch;
    UserData::setCurType(kind);
    UserData::setCurDiff(difficulty);
    UserData::setCurLevelId(level);
}

} // namespace

void LevelProgress::storeEntered(GameType kind, int difficulty, int level)
{
    storeCurrentLevel(kind, difficulty, level);
    LastGame::save(kind, difficulty, level);
}

int LevelProgress::rewardFor(GameType kind, int difficulty)
{
    switch (kind) {
    case GAME_4G: return 2;
    case GAME_6G: return 3;
    // GAME_9G pays 4, 5 and 6 for difficulties 1, 2 and 3, while difficulty 4 pays 0. GAME_4G and
    // GAME_6G pay the same at whatever difficulty.
    case GAME_9G: return difficulty >= 1 && difficulty <= 3 ? 3 + difficulty : 0;
    case GAME_PG: return difficulty >= 1 && difficulty <= 3 ? 6 + difficulty : 0;
    case GAME_XG: return difficulty >= 1 && difficulty <= 3 ? 4 + difficulty : 0;
    default: return 0;
    }
}

void LevelProgress::storeRecord(GameType kind, int difficulty, int level, int seconds, bool complete)
{
    tw::RefPtr<LevelInfo> info = LevelInfo::create(true, seconds, complete);
    GameData::getInstance()->saveLevelInfo(kind, difficulty, level, info);
}

void LevelProgress::openFurtherLevel(GameType kind, int difficulty, int level, int elapsed)
{
    GameData* data = GameData::getInstance();
    const auto openIfLocked = [&](int further) {
        tw::RefPtr<LevelInfo> info = data->getLevelInfo(kind, difficulty, further);
        if (!info->open) {
            storeRecord(kind, difficulty, further, 0, false);
        }
    };
    const int last = BoardKind::of(kind).lastLevel;
    // Solving level 4 opens level 10 only if the other eight levels below 10 are complete too;
    // solving level 12, when it is not the last, opens 13 directly.
    if (level < kFirstLockedLevel) {
        for (int earlier = 1; earlier < kFirstLockedLevel; ++earlier) {
            tw::RefPtr<LevelInfo> info = data->getLevelInfo(kind, difficulty, earlier);
            if (!info->complete) {
                return;
            }
        }
        openIfLocked(kFirstLockedLevel);
    } else if (level < last) {
        openIfLocked(level + 1);
    } else {
        storeRecord(kind, difficulty, last, elapsed, true);
    }
}

LevelProgress::Solve LevelProgress::storeSolve(GameType kind, int difficulty, int level, int elapsed)
{
    const tw::Settings::Batch batch;
    storeRecord(kind, difficulty, level, elapsed, true);
    // The time as the record holds it (capped past a day), so the best time matches what shows.
    const int seconds = GameData::getInstance()->getLevelInfo(kind, difficulty, level)->totalSeconds();
    const int best = UserData::getBestTime(kind, difficulty, level);
    Solve solve;
    solve.seconds = seconds;
    // A best time of 0 means that none is stored yet. With 80 stored, a solve in 95 keeps 80, and
    // another 80 is no new record.
    solve.newRecord = best == 0 || seconds < best;
    solve.bestSeconds = solve.newRecord ? seconds : best;
    if (solve.newRecord) {
        UserData::setBestTime(kind, difficulty, level, seconds);
    }
    UserData::setContinue(false);
    UserData::setLevelPlay(kind, difficulty, level, false);
    openFurtherLevel(kind, difficulty, level, elapsed);
    solve.reward = rewardFor(kind, difficulty);
    GameData::getInstance()->onMoneyChange(solve.reward);
    return solve;
}

LevelProgress::Solve LevelProgress::storedSolve(GameType kind, int difficulty, int level)
{
    Solve solve;
    solve.seconds = GameData::getInstance()->getLevelInfo(kind, difficulty, level)->totalSeconds();
    solve.bestSeconds = UserData::getBestTime(kind, difficulty, level);
    // The reward is only worked out for display here: the purse is not changed, and newRecord
    // stays false.
    solve.reward = rewardFor(kind, difficulty);
    return solve;
}
