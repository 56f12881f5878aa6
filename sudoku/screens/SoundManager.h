#pragma once
// The Sudoku sound set: background music and six effects under one stored on/off switch. The hub
// plays its button sound and GameData its gold sounds through it.

#include "app/EffectSet.h"

class SoundManager {
public:
    // Created on first use, reading the stored switch; never destroyed.
    static SoundManager* getInstance();

    // Preloads the music and the six effects and sets both volumes to 1; independent of the switch.
    bool preload();

    bool getSoundSwitch() const { return m_effects.isOn(); }
    // Stores the switch; starts or stops nothing by itself.
    void setSoundSwitch(bool on);

    // Loops "sd/music/home.mp3" when the switch is on.
    void playBGM();
    // Always stops the music, keeping its preloaded data.
    void stopBGM();

    // One-shot effects, silent while the switch is off.
    void playBtn();
    void playStart();
    void playWin();
    void playClickNum();
    void playAddGold();
    void playCutGold();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

private:
    SoundManager();

    EffectSet m_effects;
};
