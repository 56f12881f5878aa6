/*
 * Passes each sound request to one EffectSet, which starts with the switch read from loUserData
 * and is given the setter for storing it.
 */
#include "block/loSoundManager.h"

#include "block/loUserData.h"

namespace {

constexpr float kMusicVolume = 1.0f;

} // namespace

loSoundManager* loSoundManager::getInstance()
{
    // The static pointer is initialised once, on the first call. The object is on the heap, so no
    // destructor runs at exit.
    static loSoundManager* instance = new loSoundManager();
    return instance;
}

loSoundManager::loSoundManager()
    : m_effects({kBtn, kEliminate, kNewScore, kOver, kLanding}, loUserData::getSoundSwitch(), &loUserData::setSoundSwitch)
{
}

void loSoundManager::preload() { m_effects.preload(kMusicVolume); }

void loSoundManager::playBGM(int /*music*/) {}

void loSoundManager::stopBGM() { EffectSet::stopMusic(); }

void loSoundManager::setSoundSwitch(bool on, int music)
{
    // The switch is set before the music call, so playBGM would already see the new state.
    m_effects.setOn(on);
    if (on) {
        playBGM(music);
    } else {
        stopBGM();
    }
}

void loSoundManager::playBtn() { m_effects.play(kBtn); }
void loSoundManager::playElinminate() { m_effects.play(kEliminate); }
void loSoundManager::playNewScore() { m_effects.play(kNewScore); }
void loSoundManager::playOver() { m_effects.play(kOver); }
void loSoundManager::playLuowei() { m_effects.play(kLanding); }
