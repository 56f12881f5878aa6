/*
 * Ties each stored value of the Hex game to one key of the settings store and to the default it
 * has before it is first written. Nothing is kept here between calls, so values that must agree
 * with each other are the caller's to write together.
 */
#include "hex/SixUserData.h"

#include "engine/storage/Settings.h"

namespace {

tw::Settings* store() { return tw::Settings::getInstance(); }

// Stands for an empty cell or slot and is also the default of their keys, so a store never written
// reads as an empty board and an empty tray.
constexpr int kEmpty = -1;

} // namespace

bool SixUserData::isShowPingJia() { return store()->getBoolForKey(kShowPingJiaKey, true); }
void SixUserData::setShowPingJia(bool value) { store()->setBoolForKey(kShowPingJiaKey, value); }
bool SixUserData::canShowPingJia() { return store()->getBoolForKey(kCanShowPingJiaKey, true); }
void SixUserData::setCanShowPingJia(bool value) { store()->setBoolForKey(kCanShowPingJiaKey, value); }
int SixUserData::getGameCount() { return store()->getIntegerForKey(kGameCountKey, 0); }
void SixUserData::setGameCount(int value) { store()->setIntegerForKey(kGameCountKey, value); }
bool SixUserData::isFirstNetWork() { return store()->getBoolForKey(kFirstNetWorkKey, true); }
void SixUserData::setFirstNetWork(bool value) { store()->setBoolForKey(kFirstNetWorkKey, value); }
bool SixUserData::isFirstFlag() { return store()->getBoolForKey(kFirstFlagKey, true); }
void SixUserData::setFirstFlag(bool value) { store()->setBoolForKey(kFirstFlagKey, value); }
// Unlike the flags above, which read true until they are stored as false, this one starts out
// false.
bool SixUserData::isInGame() { return store()->getBoolForKey(kInGameKey, false); }
void SixUserData::setInGame(bool value) { store()->setBoolForKey(kInGameKey, value); }

// Cell 12 is stored under "user_SIXdata_game_12". With a changed prefix, boards already stored
// would read as empty.
std::string SixUserData::cellKey(int cell) { return "user_SIXdata_game_" + std::to_string(cell); }
// Slots count from 0 here, while the tags of the tray pieces count from 1.
std::string SixUserData::bottomKey(int slot) { return "user_SIXdata_bottom_" + std::to_string(slot); }

int SixUserData::getDataByIndex(int cell) { return store()->getIntegerForKey(cellKey(cell), kEmpty); }
void SixUserData::setDataByIndex(int cell, int value) { store()->setIntegerForKey(cellKey(cell), value); }
int SixUserData::getBottomTetris(int slot) { return store()->getIntegerForKey(bottomKey(slot), kEmpty); }
void SixUserData::setBottomTetris(int slot, int type) { store()->setIntegerForKey(bottomKey(slot), type); }

int SixUserData::getBestScore() { return store()->getIntegerForKey(kBestScoreKey, 0); }
// Stores the value as given; comparing it with the old best score is up to the caller.
void SixUserData::setBestScore(int value) { store()->setIntegerForKey(kBestScoreKey, value); }
int SixUserData::getSocre() { return store()->getIntegerForKey(kScoreKey, 0); }
void SixUserData::setScore(int value) { store()->setIntegerForKey(kScoreKey, value); }
int SixUserData::getLastSocre() { return store()->getIntegerForKey(kLastScoreKey, 0); }
void SixUserData::setLastScore(int value) { store()->setIntegerForKey(kLastScoreKey, value); }

bool SixUserData::getSoundSwitch() { return store()->getBoolForKey(kSoundSwitchKey, true); }
void SixUserData::setSoundSwitch(bool value) { store()->setBoolForKey(kSoundSwitchKey, value); }
