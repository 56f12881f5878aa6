/*
 * Plays the Sudoku music and effects. Effects go through m_effects, which holds the on/off switch,
 * while the music goes to the engine's player and checks that switch only when it starts.
 */
#include "sudoku/screens/SoundManager.h"

#include "app/UserData.h"
#include "engine/audio/SoundPlayer.h"

namespace {

constexpr const char* kMusic = "sd/music/home.mp3";
constexpr const char* kClick = "sd/music/click.mp3";
constexpr const char* kStart = "sd/music/start.mp3";
constexpr const char* kWin = "sd/music/win.mp3";
constexpr const char* kClickNum = "sd/music/click_num.mp3";
constexpr const char* kAddGold = "sd/music/add_gold.mp3";
constexpr const char* kCutGold = "sd/music/cut_gold.mp3";
constexpr float kMusicVolume = 1.0f;

tw::SoundPlayer* player() { return tw::SoundPlayer::getInstance(); }

} // namespace

SoundManager* SoundManager::getInstance()
{
    static SoundManager* instance = new SoundManager();
    return instance;
}

// The effects in the order they are preloaded.
SoundManager::SoundManager()
    : m_effects({kClick, kStart, kWin, kClickNum, kAddGold, kCutGold}, UserData::getSoundSwitch(), &UserData::setSoundSwitch)
{
}

// Returns true in every case, so the result does not tell whether a file was loaded.
bool SoundManager::preload()
{
    player()->preloadBackgroundMusic(kMusic);
    m_effects.preload(kMusicVolume);
    return true;
}

// Music already playing goes on after switching off, and switching on stays without music until
// playBGM() is called.
void SoundManager::setSoundSwitch(bool on) { m_effects.setOn(on); }

void SoundManager::playBGM()
{
    if (m_effects.isOn()) {
        player()->playBackgroundMusic(kMusic, true);
    }
}

// Does not look at the switch, so music can be stopped after the sound was switched off.
void SoundManager::stopBGM() { EffectSet::stopMusic(); }

void SoundManager::playBtn() { m_effects.play(kClick); }
void SoundManager::playStart() { m_effects.play(kStart); }
void SoundManager::playWin() { m_effects.play(kWin); }
void SoundManager::playClickNum() { m_effects.play(kClickNum); }
void SoundManager::playAddGold() { m_effects.play(kAddGold); }
void SoundManager::playCutGold() { m_effects.play(kCutGold); }
