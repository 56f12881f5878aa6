#include "block/loSoundManager.h"

#include "block/loUserData.h"
#include "engine/audio/SoundPlayer.h"

namespace {

constexpr float kFullVolume = 1.0f;

tw::SoundPlayer* player() { return tw::SoundPlayer::getInstance(); }

} // namespace

loSoundManager* loSoundManager::getInstance()
{
    static loSoundManager* instance = new loSoundManager();
    return instance;
}

loSoundManager::loSoundManager() : m_soundSwitch(loUserData::getSoundSwitch()) {}

void loSoundManager::preload()
{
    for (const char* effect : {kBtn, kEliminate, kNewScore, kOver, kLanding}) {
        player()->preloadEffect(effect);
    }
    player()->setBackgroundMusicVolume(kFullVolume);
    player()->setEffectsVolume(kFullVolume);
}

void loSoundManager::playBGM(int /*music*/) {}

void loSoundManager::stopBGM() { player()->stopBackgroundMusic(false); }

void loSoundManager::setSoundSwitch(bool on, int music)
{
    m_soundSwitch = on;
    loUserData::setSoundSwitch(on);
    if (on) {
        playBGM(music);
    } else {
        stopBGM();
    }
}

void loSoundManager::playEffect(const char* file)
{
    if (m_soundSwitch) {
        player()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

void loSoundManager::playBtn() { playEffect(kBtn); }
void loSoundManager::playElinminate() { playEffect(kEliminate); }
void loSoundManager::playNewScore() { playEffect(kNewScore); }
void loSoundManager::playOver() { playEffect(kOver); }
void loSoundManager::playLuowei() { playEffect(kLanding); }
