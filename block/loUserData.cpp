/*
 * Keeps the Block game's flags, board, tray and scores in the shared settings store. The class has
 * no state of its own: each accessor turns into one read or write under a fixed key, or under a
 * key built from a cell or slot index.
 */
#include "block/loUserData.h"

#include "engine/storage/Settings.h"

namespace {

tw::Settings* store() { return tw::Settings::getInstance(); }

} // namespace

// Column 3, row 5 gives "user_lodata_game_3_5". Swapping the arguments would read a stored board
// back transposed, and changing the text would orphan boards already stored.
std::string loUserData::cellKey(int i, int j)
{
    return "user_lodata_game_" + std::to_string(i) + "_" + std::to_string(j);
}

std::string loUserData::slotKey(int slot) { return "user_lodata_bottom_" + std::to_string(slot); }

// With nothing stored yet this answers true, as do the other flags here except isInGame(), which
// starts false.
bool loUserData::isShowPingJia() { return store()->getBoolForKey(kShowPingJiaKey, true); }
void loUserData::setShowPingJia(bool value) { store()->setBoolForKey(kShowPingJiaKey, value); }
bool loUserData::canShowPingJia() { return store()->getBoolForKey(kCanShowPingJiaKey, true); }
void loUserData::setCanShowPingJia(bool value) { store()->setBoolForKey(kCanShowPingJiaKey, value); }
int loUserData::getGameCount() { return store()->getIntegerForKey(kGameCountKey, 0); }
void loUserData::setGameCount(int value) { store()->setIntegerForKey(kGameCountKey, value); }
bool loUserData::isFirstNetWork() { return store()->getBoolForKey(kFirstNetWorkKey, true); }
void loUserData::setFirstNetWork(bool value) { store()->setBoolForKey(kFirstNetWorkKey, value); }
bool loUserData::isFirstFlag() { return store()->getBoolForKey(kFirstFlagKey, true); }
void loUserData::setFirstFlag(bool value) { store()->setBoolForKey(kFirstFlagKey, value); }
bool loUserData::isInGame() { return store()->getBoolForKey(kInGameKey, false); }
void loUserData::setInGame(bool value) { store()->setBoolForKey(kInGameKey, value); }

// The indices are not checked: one off the board just names another key, which reads as 0, an
// empty cell, until something is written there.
int loUserData::getDataByIndex(int i, int j) { return store()->getIntegerForKey(cellKey(i, j), 0); }
void loUserData::setDataByIndex(int i, int j, int value) { store()->setIntegerForKey(cellKey(i, j), value); }
int loUserData::getBottomTetris(int slot) { return store()->getIntegerForKey(slotKey(slot), 0); }
void loUserData::setBottomTetris(int slot, int type) { store()->setIntegerForKey(slotKey(slot), type); }

int loUserData::getBestScore() { return store()->getIntegerForKey(kBestScoreKey, 0); }
void loUserData::setBestScore(int value) { store()->setIntegerForKey(kBestScoreKey, value); }
// The running score and the last score have separate keys, so setting one leaves the other as it
// was.
int loUserData::getSocre() { return store()->getIntegerForKey(kScoreKey, 0); }
void loUserData::setScore(int value) { store()->setIntegerForKey(kScoreKey, value); }
int loUserData::getLastSocre() { return store()->getIntegerForKey(kLastScoreKey, 0); }
void loUserData::setLastScore(int value) { store()->setIntegerForKey(kLastScoreKey, value); }

int loUserData::getVideoType() { return store()->getIntegerForKey(kVideoTypeKey, 0); }
void loUserData::setVideoType(int value) { store()->setIntegerForKey(kVideoTypeKey, value); }

// Sound is on until the player's choice is stored.
bool loUserData::getSoundSwitch() { return store()->getBoolForKey(kSoundSwitchKey, true); }
void loUserData::setSoundSwitch(bool value) { store()->setBoolForKey(kSoundSwitchKey, value); }
