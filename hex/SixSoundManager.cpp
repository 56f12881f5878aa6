#include "hex/SixSoundManager.h"

#include "engine/audio/SoundPlayer.h"
#include "hex/SixUserData.h"

namespace {

constexpr float kVolume = 1.0f;

tw::SoundPlayer* player() { return tw::SoundPlayer::getInstance(); }

} // namespace

SixSoundManager* SixSoundManager::getInstance()
{
    static SixSoundManager* instance = new SixSoundManager();
    return instance;
}

SixSoundManager::SixSoundManager() : on_(SixUserData::getSoundSwitch()) {}

void SixSoundManager::preload()
{
    for (const char* effect : {kBtn, kEle, kNewScore, kOver, kLuowei}) {
        player()->preloadEffect(effect);
    }
    player()->setBackgroundMusicVolume(kVolume);
    player()->setEffectsVolume(kVolume);
}

void SixSoundManager::playBGM(int /*music*/) {}

void SixSoundManager::stopBGM() { player()->stopBackgroundMusic(false); }

void SixSoundManager::setSoundSwitch(bool on, int music)
{
    on_ = on;
    SixUserData::setSoundSwitch(on);
    if (on) {
        playBGM(music);
    } else {
        stopBGM();
    }
}

void SixSoundManager::playEffect(const char* file)
{
    if (on_) {
        player()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

void SixSoundManager::playBtn() { playEffect(kBtn); }
void SixSoundManager::playElinminate() { playEffect(kEle); }
void SixSoundManager::playNewScore() { playEffect(kNewScore); }
void SixSoundManager::playOver() { playEffect(kOver); }
void SixSoundManager::playLuowei() { playEffect(kLuowei); }
