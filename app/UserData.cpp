/*
 * Reads and writes the saved settings, purse and level records, each value under its own text key
 * in the shared settings store. Nothing is cached here, so every getter asks the store and
 * supplies its own default when the key is absent. Values for one level use a key built from kind,
 * difficulty and level. Gold, hints and times are range-checked on reading, while the setters
 * store what they are given.
 */
#include "app/UserData.h"

#include <cstdio>
#include <string>

#include "app/StoredNumber.h"
#include "engine/storage/Settings.h"

namespace {

// These texts are the saved names. Changing one, even its letter case, cuts players off from the
// stored value, and the getter falls back to its default.
constexpr const char* kFirstFlag = "user_data_game_firstflag";
constexpr const char* kInGame = "user_data_game_ingame";
constexpr const char* kPingJia = "user_data_game_pingjia";
constexpr const char* kCanPingJia = "user_data_game_CANPINGJIA";
constexpr const char* kGameCount = "user_data_game_count";
constexpr const char* kFirstNetwork = "user_data_first_network";
constexpr const char* kVideoType = "user_data_videotype";
constexpr const char* kTips = "user_data_tips";
constexpr const char* kMoney = "user_data_money";
constexpr const char* kLastTime = "user_data_last_time";
constexpr const char* kCloseOverAd = "user_data_close_over_ad";
constexpr const char* kCloseGameAd = "user_data_close_game_ad";
constexpr const char* kInters = "user_data_inters";
constexpr const char* kContinue = "user_data_continue";
constexpr const char* kSoundSwitch = "user_data_sound_switch";
constexpr const char* kCurType = "user_data_curtype";
constexpr const char* kCurDiff = "user_data_curdiff";
constexpr const char* kCurLevel = "user_data_curlid";
constexpr const char* kBlank = "user_data_blank";
// Counted from 0 in the order of GameType, which starts at 1: the 9g key, for GameType value 3, is
// at index 2. Reordering would swap the saved difficulties of the kinds.
constexpr const char* kDifficultyKeys[] = {"user_data_4g", "user_data_6g", "user_data_9g", "user_data_pg",
                                           "user_data_xg"};
constexpr int kDifficultyKeyCount = 5;
// Levels up to this one are open before anything is stored.
constexpr int kLastOpenByDefault = 9;

tw::Settings& store() { return *tw::Settings::getInstance(); }

bool getBool(const char* key, bool fallback) { return store().getBoolForKey(key, fallback); }
void setBool(const char* key, bool value) { store().setBoolForKey(key, value); }
int getInt(const char* key, int fallback) { return store().getIntegerForKey(key, fallback); }
void setInt(const char* key, int value) { store().setIntegerForKey(key, value); }

// Gold, hints and times read through the stored-number range; a value outside it reads as absent.
int getCount(const char* key, int fallback)
{
    // The quotes set the key apart in the log line. A stored gold of -5 is logged with
    // "user_data_money" and reads as 30, the fallback given by getMoney.
    const std::string what = std::string("\"") + key + "\"";
    return StoredNumber::checked(getInt(key, fallback), fallback, "UserData", what.c_str());
}

// Joins the parts with underscores: "level_time", 3, 1, 12 gives "level_time_3_1_12". The returned
// string is a temporary that lives to the end of the calling expression, so the callers may pass
// its c_str() straight to the store.
std::string levelKey(const char* prefix, int kind, int difficulty, int level)
{
    // The longest prefix used here has 14 characters and three ints add at most 36, so the key
    // fits with room to spare.
    char key[96];
    std::snprintf(key, sizeof key, "%s_%d_%d_%d", prefix, kind, difficulty, level);
    return key;
}

} // namespace

// Reads true until a false has been stored.
bool UserData::isFirstFlag() { return getBool(kFirstFlag, true); }
void UserData::setFirstFlag(bool value) { setBool(kFirstFlag, value); }
bool UserData::isInGame() { return getBool(kInGame, false); }
void UserData::setInGame(bool value) { setBool(kInGame, value); }
bool UserData::isShowPingJia() { return getBool(kPingJia, true); }
void UserData::setShowPingJia(bool value) { setBool(kPingJia, value); }
// Independent of isShowPingJia: it has its own key, and setting one leaves the other as it was.
bool UserData::canShowPingJia() { return getBool(kCanPingJia, true); }
void UserData::setCanShowPingJia(bool value) { setBool(kCanPingJia, value); }
int UserData::getGameCount() { return getInt(kGameCount, 0); }
void UserData::setGameCount(int value) { setInt(kGameCount, value); }
bool UserData::isFirstNetWork() { return getBool(kFirstNetwork, true); }
void UserData::setFirstNetWork(bool value) { setBool(kFirstNetwork, value); }
int UserData::getVideoType() { return getInt(kVideoType, 1); }
void UserData::setVideoType(int value) { setInt(kVideoType, value); }

// The default of 6 also replaces a stored count outside the allowed range.
int UserData::getToolTips() { return getCount(kTips, 6); }
// Writes the key that getToolTips reads.
void UserData::setToolTios(int value) { setInt(kTips, value); }
int UserData::getMoney() { return getCount(kMoney, 30); }
void UserData::setMoney(int value) { setInt(kMoney, value); }
// The store holds 64 bits whatever the width of long; where long has 32 bits, the cast narrows the
// value.
long UserData::getLastTime() { return static_cast<long>(store().getInteger64ForKey(kLastTime, 0)); }
void UserData::setLastTime(long value) { store().setInteger64ForKey(kLastTime, value); }

bool UserData::getColseOverInterAd() { return getBool(kCloseOverAd, false); }
void UserData::setColseOverInterAd(bool value) { setBool(kCloseOverAd, value); }
bool UserData::getColseGameInterAd() { return getBool(kCloseGameAd, false); }
void UserData::setColseGameInterAd(bool value) { setBool(kCloseGameAd, value); }
bool UserData::getShowInters() { return getBool(kInters, false); }
void UserData::setShowInters(bool value) { setBool(kInters, value); }
bool UserData::getContinue() { return getBool(kContinue, false); }
void UserData::setContinue(bool value) { setBool(kContinue, value); }

bool UserData::getLevelSwitch(int kind, int difficulty, int level)
{
    // A stored value wins over the default. With nothing stored, level 9 is open and level 10 is
    // locked until setLevelSwitch opens it.
    return getBool(levelKey("level_switch", kind, difficulty, level).c_str(), level <= kLastOpenByDefault);
}
void UserData::setLevelSwitch(int kind, int difficulty, int level, bool open)
{
    setBool(levelKey("level_switch", kind, difficulty, level).c_str(), open);
}
bool UserData::getLevelPlay(int kind, int difficulty, int level)
{
    return getBool(levelKey("level_play", kind, difficulty, level).c_str(), false);
}
void UserData::setLevelPlay(int kind, int difficulty, int level, bool playing)
{
    setBool(levelKey("level_play", kind, difficulty, level).c_str(), playing);
}
// 0 means either no stored time or one that was out of range; the caller can't tell them apart.
int UserData::getLevelTime(int kind, int difficulty, int level)
{
    return getCount(levelKey("level_time", kind, difficulty, level).c_str(), 0);
}
void UserData::setLevelTime(int kind, int difficulty, int level, int seconds)
{
    setInt(levelKey("level_time", kind, difficulty, level).c_str(), seconds);
}
int UserData::getBestTime(int kind, int difficulty, int level)
{
    return getCount(levelKey("best_time", kind, difficulty, level).c_str(), 0);
}
// Overwrites without comparing, so the caller has to decide whether the new time is better.
void UserData::setBestTime(int kind, int difficulty, int level, int seconds)
{
    setInt(levelKey("best_time", kind, difficulty, level).c_str(), seconds);
}
bool UserData::getLevelComplete(int kind, int difficulty, int level)
{
    return getBool(levelKey("level_complete", kind, difficulty, level).c_str(), false);
}
// Sets this flag alone: it opens no following level and changes no time.
void UserData::setLevelComplete(int kind, int difficulty, int level, bool complete)
{
    setBool(levelKey("level_complete", kind, difficulty, level).c_str(), complete);
}
// Read without the range check that getCount gives the purse's hints, so the caller gets the
// number as stored.
int UserData::getTips(int kind, int difficulty, int level)
{
    return getInt(levelKey("tip_num", kind, difficulty, level).c_str(), 3);
}
void UserData::setTips(int kind, int difficulty, int level, int count)
{
    setInt(levelKey("tip_num", kind, difficulty, level).c_str(), count);
}

int UserData::getDifficult(int index)
{
    // The small boards have one difficulty, so their keys are never read back.
    constexpr int kFirstNineByNine = 2;
    // Indexes outside the table get the same answer as the small boards, 1, which also keeps the
    // array access in bounds.
    if (index < kFirstNineByNine || index >= kDifficultyKeyCount) {
        return 1;
    }
    return getInt(kDifficultyKeys[index], 1);
}
void UserData::setDifficult(int index, int value)
{
    // Indexes 0 and 1 are still written, although getDifficult answers 1 for them whatever was
    // stored.
    if (index < 0 || index >= kDifficultyKeyCount) {
        return;
    }
    setInt(kDifficultyKeys[index], value);
}

bool UserData::getSoundSwitch() { return getBool(kSoundSwitch, true); }
void UserData::setSoundSwitch(bool on) { setBool(kSoundSwitch, on); }

// The default 3 equals GAME_9G. With nothing stored, this getter and the next two give kind 3,
// difficulty 1, level 1.
int UserData::getCurType() { return getInt(kCurType, 3); }
void UserData::setCurType(int value) { setInt(kCurType, value); }
int UserData::getCurDiff() { return getInt(kCurDiff, 1); }
void UserData::setCurDiff(int value) { setInt(kCurDiff, value); }
int UserData::getCurLevelId() { return getInt(kCurLevel, 1); }
void UserData::setCurLevelId(int value) { setInt(kCurLevel, value); }

bool UserData::isTouchBlank() { return getBool(kBlank, false); }
void UserData::setTouchBlank(bool value) { setBool(kBlank, value); }
