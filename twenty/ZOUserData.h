#pragma once
// The Twenty game's store: one accessor per stored key ("...ZO"). Every getter passes its default
// to the store, so an absent key reads as the default and a read writes nothing.

namespace tw {
class Data;
}

class ZOUserData {
public:
    ZOUserData() = delete;

    // Opening counters, written by the hub when it starts the game.
    static void setInGame(bool value);
    static bool isShowPingJia();
    static bool canShowPingJia();
    static void setCanShowPingJia(bool value);
    static int getGameCount();
    static void setGameCount(int value);

    // The board after the last move, one byte per cell in index order; nothing reads it back.
    static void saveData(const tw::Data& board);
    static void setOverFlag(bool value);

    // Mirrored in memory by GameData, which writes the same keys.
    static int getScore();
    static void setScore(int value);
    static int getBestScore();
    static void setBestScore(int value);

    static bool getSoundSwitch();
    static void setSoundSwitch(bool value);

    // The stored keys, for the tests and the driver scripts that read them.
    static constexpr const char* kInGameKey = "user_data_game_ingameZO";
    static constexpr const char* kShowPingJiaKey = "user_data_game_pingjiaZO";
    static constexpr const char* kCanShowPingJiaKey = "user_data_game_CANPINGJIAZO";
    static constexpr const char* kGameCountKey = "user_data_game_countZO";
    static constexpr const char* kSaveDataKey = "user_data_save_dataZO";
    static constexpr const char* kOverFlagKey = "user_data_over_flagZO";
    static constexpr const char* kScoreKey = "user_data_scoreZO";
    static constexpr const char* kBestScoreKey = "user_data_best_scoreZO";
    static constexpr const char* kSoundSwitchKey = "user_data_sound_switchZO";
};
