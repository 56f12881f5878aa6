#pragma once
// The Hex game's store: one accessor per stored key ("...SIX", "user_SIXdata_..."). Every call
// reads or writes the store at once; an absent key reads as its default and a read writes nothing.

#include <string>

class SixUserData {
public:
    SixUserData() = delete;

    static bool isShowPingJia();
    static void setShowPingJia(bool value);
    static bool canShowPingJia();
    static void setCanShowPingJia(bool value);
    static int getGameCount();
    static void setGameCount(int value);
    static bool isFirstNetWork();
    static void setFirstNetWork(bool value);
    static bool isFirstFlag();
    static void setFirstFlag(bool value);
    static bool isInGame();
    static void setInGame(bool value);

    // The stored board: the ShapeType of cell 0 ... 60, -1 when empty.
    static int getDataByIndex(int cell);
    static void setDataByIndex(int cell, int value);
    // The stored tray: the ShapeType in slot 0 ... 2, -1 when empty.
    static int getBottomTetris(int slot);
    static void setBottomTetris(int slot, int type);

    static int getBestScore();
    static void setBestScore(int value);
    static int getSocre();
    static void setScore(int value);
    // The score at the last save of the board; 0 after a reset.
    static int getLastSocre();
    static void setLastScore(int value);

    static bool getSoundSwitch();
    static void setSoundSwitch(bool value);

    // The stored keys, for the tests and the driver scripts that read them.
    static constexpr const char* kShowPingJiaKey = "user_data_game_pingjiaSIX";
    static constexpr const char* kCanShowPingJiaKey = "user_data_game_CANPINGJIASIX";
    static constexpr const char* kGameCountKey = "user_data_game_countSIX";
    static constexpr const char* kFirstNetWorkKey = "user_data_first_networkSIX";
    static constexpr const char* kFirstFlagKey = "user_data_game_firstflagSIX";
    static constexpr const char* kInGameKey = "user_data_game_ingameSIX";
    static constexpr const char* kBestScoreKey = "user_data_best_scoreSIX";
    static constexpr const char* kScoreKey = "usaer_data_scoreSIX";
    static constexpr const char* kLastScoreKey = "usaer_data_last_scoreSIX";
    static constexpr const char* kSoundSwitchKey = "user_data_sound_switchSIX";
    static std::string cellKey(int cell);
    static std::string bottomKey(int slot);
};
