#include "sudoku/screens/SoundManager.h"

#include "engine/audio/SoundPlayer.h"
#include "sudoku/core/UserData.h"

namespace {

constexpr const char* kMusic = "sd/music/home.mp3";
constexpr const char* kClick = "sd/music/click.mp3";
constexpr const char* kStart = "sd/music/start.mp3";
constexpr const char* kWin = "sd/music/win.mp3";
constexpr const char* kClickNum = "sd/music/click_num.mp3";
constexpr const char* kAddGold = "sd/music/add_gold.mp3";
constexpr const char* kCutGold = "sd/music/cut_gold.mp3";
// In the order they are preloaded.
constexpr const char* kEffects[] = {kClick, kStart, kWin, kClickNum, kAddGold, kCutGold};

tw::SoundPlayer* player() { return tw::SoundPlayer::getInstance(); }

} // namespace

SoundManager* SoundManager::getInstance()
{
    static SoundManager* instance = new SoundManager();
    return instance;
}

SoundManager::SoundManager() : on_(UserData::getSoundSwitch()) {}

bool SoundManager::preload()
{
    player()->preloadBackgroundMusic(kMusic);
    for (const char* effect : kEffects) {
        player()->preloadEffect(effect);
    }
    player()->setBackgroundMusicVolume(1.0f);
    player()->setEffectsVolume(1.0f);
    return true;
}

void SoundManager::setSoundSwitch(bool on)
{
    on_ = on;
    UserData::setSoundSwitch(on);
}

void SoundManager::playBGM()
{
    if (on_) {
        player()->playBackgroundMusic(kMusic, true);
    }
}

void SoundManager::stopBGM() { player()->stopBackgroundMusic(false); }

void SoundManager::playEffect(const char* file)
{
    if (on_) {
        player()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

void SoundManager::playBtn() { playEffect(kClick); }
void SoundManager::playStart() { playEffect(kStart); }
void SoundManager::playWin() { playEffect(kWin); }
void SoundManager::playClickNum() { playEffect(kClickNum); }
void SoundManager::playAddGold() { playEffect(kAddGold); }
void SoundManager::playCutGold() { playEffect(kCutGold); }
