#pragma once
// The Block game's store: one accessor per stored key (suffix "lo", infix "lodata"). Every getter
// passes its default to the store, so an absent key reads as the default and a read writes nothing.

#include <string>

class loUserData {
public:
    loUserData() = delete;

    // Opening counters, written by the hub when it starts the game.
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

    // The stored game: the TetrisType on board cell (column i, row j), 0 when empty ...
    static int getDataByIndex(int i, int j);
    static void setDataByIndex(int i, int j, int value);
    // ... and in tray slot 0 (left) to 2 (right).
    static int getBottomTetris(int slot);
    static void setBottomTetris(int slot, int type);

    static int getBestScore();
    static void setBestScore(int value);
    // The running game's score.
    static int getSocre();
    static void setScore(int value);
    // The score when the board was last stored; 0 after a reset.
    static int getLastSocre();
    static void setLastScore(int value);

    // Kept for the store's layout; the video button writes the shared type of UserData instead.
    static int getVideoType();
    static void setVideoType(int value);

    static bool getSoundSwitch();
    static void setSoundSwitch(bool value);

    // The stored keys, for the tests and the driver scripts that read them.
    static constexpr const char* kShowPingJiaKey = "user_data_game_pingjialo";
    static constexpr const char* kCanShowPingJiaKey = "user_data_game_CANPINGJIAlo";
    static constexpr const char* kGameCountKey = "user_data_game_countlo";
    static constexpr const char* kFirstNetWorkKey = "user_data_first_networklo";
    static constexpr const char* kFirstFlagKey = "user_data_game_firstflaglo";
    static constexpr const char* kInGameKey = "user_data_game_ingamelo";
    static constexpr const char* kBestScoreKey = "user_data_best_scorelo";
    static constexpr const char* kScoreKey = "usaer_data_scorelo";
    static constexpr const char* kLastScoreKey = "usaer_data_last_scorelo";
    static constexpr const char* kVideoTypeKey = "user_data_video_typelo";
    static constexpr const char* kSoundSwitchKey = "user_data_sound_switchlo";
    // "user_lodata_game_%d_%d" with column then row.
    static std::string cellKey(int i, int j);
    // "user_lodata_bottom_%d" with the slot.
    static std::string slotKey(int slot);
};
