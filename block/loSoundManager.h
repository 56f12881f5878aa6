#pragma once
// The Block game's five effects under its own stored on/off switch. The game has no music:
// playBGM does nothing and stopBGM only stops whatever music another screen left playing.

#include "app/EffectSet.h"

class loSoundManager {
public:
    static constexpr const char* kBtn = "10/sound/btn.mp3";
    static constexpr const char* kEliminate = "10/sound/ele.mp3";
    static constexpr const char* kNewScore = "10/sound/new_score.mp3";
    static constexpr const char* kOver = "10/sound/over1.mp3";
    static constexpr const char* kLanding = "10/sound/luowei.mp3";

    // Created on first use, reading the stored switch; never destroyed.
    static loSoundManager* getInstance();

    // Preloads the five effects whatever the switch says; music and effects volume 1.0.
    void preload();
    void playBGM(int music);
    void stopBGM();

    bool getSoundSwitch() const { return m_effects.isOn(); }
    // Keeps and stores the switch, then plays the music when on and stops it when off.
    void setSoundSwitch(bool on, int music);

    // One-shot effects, silent while the switch is off.
    void playBtn();
    void playElinminate();
    void playNewScore();
    void playOver();
    void playLuowei();

    loSoundManager(const loSoundManager&) = delete;
    loSoundManager& operator=(const loSoundManager&) = delete;

private:
    loSoundManager();

    EffectSet m_effects;
};
