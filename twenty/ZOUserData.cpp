/*
 * Passes the Twenty game's values straight through to the engine's settings under the keys of the
 * header. No value is cached here, so a getter sees whatever was last written under its key, also
 * by GameData.
 */
#include "twenty/ZOUserData.h"

#include "engine/core/Data.h"
#include "engine/storage/Settings.h"

namespace {

// Looked up on each call, so no pointer to the settings is held between calls.
tw::Settings* store() { return tw::Settings::getInstance(); }

} // namespace

void ZOUserData::setInGame(bool value) { store()->setBoolForKey(kInGameKey, value); }
bool ZOUserData::isShowPingJia() { return store()->getBoolForKey(kShowPingJiaKey, true); }
bool ZOUserData::canShowPingJia() { return store()->getBoolForKey(kCanShowPingJiaKey, true); }
void ZOUserData::setCanShowPingJia(bool value) { store()->setBoolForKey(kCanShowPingJiaKey, value); }
int ZOUserData::getGameCount() { return store()->getIntegerForKey(kGameCountKey, 0); }
void ZOUserData::setGameCount(int value) { store()->setIntegerForKey(kGameCountKey, value); }

void ZOUserData::saveData(const tw::Data& board) { store()->setDataForKey(kSaveDataKey, board); }
void ZOUserData::setOverFlag(bool value) { store()->setBoolForKey(kOverFlagKey, value); }

int ZOUserData::getScore() { return store()->getIntegerForKey(kScoreKey, 0); }
void ZOUserData::setScore(int value) { store()->setIntegerForKey(kScoreKey, value); }
int ZOUserData::getBestScore() { return store()->getIntegerForKey(kBestScoreKey, 0); }
// Stores the value as given, even one below the stored best; the comparison is the caller's.
void ZOUserData::setBestScore(int value) { store()->setIntegerForKey(kBestScoreKey, value); }

bool ZOUserData::getSoundSwitch() { return store()->getBoolForKey(kSoundSwitchKey, true); }
void ZOUserData::setSoundSwitch(bool value) { store()->setBoolForKey(kSoundSwitchKey, value); }
