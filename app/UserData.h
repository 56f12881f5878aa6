#pragma once
// The Sudoku store: one getter and one setter per stored key, plus a few collection-wide flags and
// the rewarded-video type that the Block game also uses. Every getter passes its default to the
// store, so an absent key reads as the default and a read writes nothing. Per-level keys are
// formatted in the order kind (GameType value), difficulty (from 1), level (from 1).

class UserData {
public:
    UserData() = delete;

    // Collection-wide flags.
    static bool isFirstFlag();
    static void setFirstFlag(bool value);
    static bool isInGame();
    static void setInGame(bool value);
    static bool isShowPingJia();
    static void setShowPingJia(bool value);
    static bool canShowPingJia();
    static void setCanShowPingJia(bool value);
    static int getGameCount();
    static void setGameCount(int value);
    static bool isFirstNetWork();
    static void setFirstNetWork(bool value);
    // 1: the playing rewarded video pays a Sudoku hint; 2: it pays a Block game item.
    static int getVideoType();
    static void setVideoType(int value);

    // Purse (kept in step by GameData).
    static int getToolTips();
    static void setToolTios(int value);
    static int getMoney();
    static void setMoney(int value);
    static long getLastTime();
    static void setLastTime(long value);

    // Advertisement flags.
    static bool getColseOverInterAd();
    static void setColseOverInterAd(bool value);
    static bool getColseGameInterAd();
    static void setColseGameInterAd(bool value);
    static bool getShowInters();
    static void setShowInters(bool value);
    static bool getContinue();
    static void setContinue(bool value);

    // Per-level progress.
    static bool getLevelSwitch(int kind, int difficulty, int level);
    static void setLevelSwitch(int kind, int difficulty, int level, bool open);
    static bool getLevelPlay(int kind, int difficulty, int level);
    static void setLevelPlay(int kind, int difficulty, int level, bool playing);
    static int getLevelTime(int kind, int difficulty, int level);
    static void setLevelTime(int kind, int difficulty, int level, int seconds);
    static int getBestTime(int kind, int difficulty, int level);
    static void setBestTime(int kind, int difficulty, int level, int seconds);
    static bool getLevelComplete(int kind, int difficulty, int level);
    static void setLevelComplete(int kind, int difficulty, int level, bool complete);
    static int getTips(int kind, int difficulty, int level);
    static void setTips(int kind, int difficulty, int level, int count);

    // Difficulty last chosen, by index = GameType value - 1. Only the 9 x 9 kinds (2, 3, 4) are
    // read; any other index reads 1. Indexes outside 0 ... 4 are not written.
    static int getDifficult(int index);
    static void setDifficult(int index, int value);

    static bool getSoundSwitch();
    static void setSoundSwitch(bool on);

    // The current level.
    static int getCurType();
    static void setCurType(int value);
    static int getCurDiff();
    static void setCurDiff(int value);
    static int getCurLevelId();
    static void setCurLevelId(int value);

    // The last touch on a 9 x 9 board selected an empty cell.
    static bool isTouchBlank();
    static void setTouchBlank(bool value);
};
