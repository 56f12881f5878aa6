#include "twenty/ZOSoundManager.h"

#include "engine/audio/SoundPlayer.h"
#include "twenty/ZOUserData.h"

namespace {

constexpr float kMusicVolume = 0.8f;
constexpr float kEffectsVolume = 1.0f;

tw::SoundPlayer* player() { return tw::SoundPlayer::getInstance(); }

} // namespace

ZOSoundManager* ZOSoundManager::getInstance()
{
    static ZOSoundManager* instance = new ZOSoundManager();
    return instance;
}

ZOSoundManager::ZOSoundManager() : on_(ZOUserData::getSoundSwitch()) {}

void ZOSoundManager::preload()
{
    for (const char* effect : {kBtn, kOver, kPop}) {
        player()->preloadEffect(effect);
    }
    player()->setBackgroundMusicVolume(kMusicVolume);
    player()->setEffectsVolume(kEffectsVolume);
}

void ZOSoundManager::setSoundSwitch(bool on)
{
    on_ = on;
    ZOUserData::setSoundSwitch(on);
}

void ZOSoundManager::playEffect(const char* file)
{
    if (on_) {
        player()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

void ZOSoundManager::playBtn() { playEffect(kBtn); }
void ZOSoundManager::playOver() { playEffect(kOver); }
void ZOSoundManager::playPop() { playEffect(kPop); }
