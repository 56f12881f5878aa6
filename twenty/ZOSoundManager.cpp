/*
 * Plays the three effects through one EffectSet, which starts with the stored switch and is given
 * the function that stores a changed one.
 */
#include "twenty/ZOSoundManager.h"

#include "twenty/ZOUserData.h"

namespace {

constexpr float kMusicVolume = 0.8f;

} // namespace

ZOSoundManager* ZOSoundManager::getInstance()
{
    // The static is initialised once, on the first call.
    static ZOSoundManager* instance = new ZOSoundManager();
    return instance;
}

ZOSoundManager::ZOSoundManager()
    : m_effects({kBtn, kOver, kPop}, ZOUserData::getSoundSwitch(), &ZOUserData::setSoundSwitch)
{
}

void ZOSoundManager::preload() { m_effects.preload(kMusicVolume); }

void ZOSoundManager::setSoundSwitch(bool on) { m_effects.setOn(on); }

void ZOSoundManager::playBtn() { m_effects.play(kBtn); }
void ZOSoundManager::playOver() { m_effects.play(kOver); }
void ZOSoundManager::playPop() { m_effects.play(kPop); }
