/*
 * Passes the game's named effects and its stored switch to one shared EffectSet.
 */
#include "hex/SixSoundManager.h"

#include "hex/SixUserData.h"

namespace {

constexpr float kMusicVolume = 1.0f;

} // namespace

SixSoundManager* SixSoundManager::getInstance()
{
    static SixSoundManager* instance = new SixSoundManager();
    return instance;
}

// The switch is read from the store once, here, so the store must be ready before the first
// getInstance(). Later changes go back through the setter handed over with it.
SixSoundManager::SixSoundManager()
    : m_effects({kBtn, kEle, kNewScore, kOver, kLuowei}, SixUserData::getSoundSwitch(), &SixUserData::setSoundSwitch)
{
}

void SixSoundManager::preload() { m_effects.preload(kMusicVolume); }

// Ignores its number, so setSoundSwitch(true, n) starts no music whatever n is.
void SixSoundManager::playBGM(int /*music*/) {}

void SixSoundManager::stopBGM() { EffectSet::stopMusic(); }

void SixSoundManager::setSoundSwitch(bool on, int music)
{
    m_effects.setOn(on);
    if (on) {
        playBGM(music);
    } else {
        stopBGM();
    }
}

void SixSoundManager::playBtn() { m_effects.play(kBtn); }
void SixSoundManager::playElinminate() { m_effects.play(kEle); }
void SixSoundManager::playNewScore() { m_effects.play(kNewScore); }
void SixSoundManager::playOver() { m_effects.play(kOver); }
void SixSoundManager::playLuowei() { m_effects.play(kLuowei); }
