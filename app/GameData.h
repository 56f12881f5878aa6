#pragma once
// The purse of the Sudoku game (gold and hints, mirrored in memory and stored on every change), its
// level records, and the Twenty game's score and best score. A process-wide singleton. The game that
// shows the purse hears of its changes through an observer it registers, so the purse knows no game.

#include <string>

#include "app/LevelInfo.h"

class GameData {
public:
    // Told of every gold and hint change once the new value is stored.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void moneyChanged(int delta) = 0;
        virtual void tipsChanged(int delta) = 0;
    };

    // Created on first use: reads gold, hints and the Twenty scores and stores each back, so the
    // defaults are written on the first run. A Twenty score outside StoredNumber's range reads as 0
    // with one line. Never destroyed.
    static GameData* getInstance();

    int getMoney() const { return money_; }
    int getToolTips() const { return tips_; }
    int getLevelTips() const { return levelTips_; }
    int getBestScore() const { return bestScore_; }
    int getScore() const { return score_; }

    // One observer at a time (nullptr for none); it must outlive its registration.
    void setObserver(Observer* observer) { observer_ = observer; }

    void setMoney(int money);
    void setToolTips(int tips);
    // Both add `delta` held to StoredNumber's range (a price never takes the purse below 0, a
    // reward never past the top); the observer hears the delta as asked.
    void onMoneyChange(int delta);
    void onTipsChange(int delta);

    // A new record from the level's stored keys. Levels past the last level of the 4 x 4, 6 x 6 and
    // standard 9 x 9 kinds read as locked and unsolved (their time is still read).
    LevelInfo* getLevelInfo(int kind, int difficulty, int level);
    // Writes open, the total seconds and complete, in that order.
    void saveLevelInfo(int kind, int difficulty, int level, const LevelInfo* info);

    // The Twenty game's score; onScoreChange raises "ZOEVENT_GAME_SCORE_CHANGE".
    void setBestScore(int bestScore);
    void setScore(int score);
    void onScoreChange(int delta);

    // The per-level hint count ("tip_num_%d_%d_%d", default 3), also kept in levelTips.
    int getTipNum(int kind, int difficulty, int level);
    void setTipNum(int kind, int difficulty, int level, int count);
    // Adds delta and stores the result clamped to 0 ... 3.
    void tipChange(int kind, int difficulty, int level, int delta);

    // The value under key in the shipped "packageExample.plist" as text; "" when absent.
    std::string getPackageConfig(const std::string& key);

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

private:
    GameData();

    int money_ = 0;
    int tips_ = 0;
    int levelTips_ = 0;
    int bestScore_ = 0;
    int score_ = 0;
    Observer* observer_ = nullptr;
};
