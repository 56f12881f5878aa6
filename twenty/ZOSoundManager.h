#pragma once
// The Twenty game's three effects under its own stored on/off switch. The game plays no music.

#include "app/EffectSet.h"

class ZOSoundManager {
public:
    static constexpr const char* kBtn = "20/ZOmusic/btn.wav";
    static constexpr const char* kOver = "20/ZOmusic/gameover.wav";
    static constexpr const char* kPop = "20/ZOmusic/pop.wav";

    // Created on first use, reading the stored switch; never destroyed.
    static ZOSoundManager* getInstance();

    // Preloads the three effects; music volume 0.8, effects volume 1.0. Independent of the switch.
    void preload();

    bool getSoundSwitch() const { return m_effects.isOn(); }
    // Keeps the switch and stores it.
    void setSoundSwitch(bool on);

    // One-shot effects, silent while the switch is off.
    void playBtn();
    void playOver();
    void playPop();

    ZOSoundManager(const ZOSoundManager&) = delete;
    ZOSoundManager& operator=(const ZOSoundManager&) = delete;

private:
    ZOSoundManager();

    EffectSet m_effects;
};
