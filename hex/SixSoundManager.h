#pragma once
// The Hex game's five effects under its own stored on/off switch. The game plays no music.

#include "app/EffectSet.h"

class SixSoundManager {
public:
    static constexpr const char* kBtn = "6/sound/btn.mp3";
    static constexpr const char* kEle = "6/sound/ele.mp3";
    static constexpr const char* kNewScore = "6/sound/new_score.mp3";
    static constexpr const char* kOver = "6/sound/over1.mp3";
    static constexpr const char* kLuowei = "6/sound/luowei.mp3";

    // Created on first use, reading the stored switch; never destroyed.
    static SixSoundManager* getInstance();

    // Preloads the five effects and sets both volumes to 1.0, whatever the switch says.
    void preload();

    // The game has no background music: playBGM does nothing; stopBGM stops any that plays.
    void playBGM(int music);
    void stopBGM();

    bool getSoundSwitch() const { return m_effects.isOn(); }
    // Keeps and stores the switch, then plays or stops the music.
    void setSoundSwitch(bool on, int music);

    // One-shot effects, silent while the switch is off.
    void playBtn();
    void playElinminate();
    void playNewScore();
    void playOver();
    void playLuowei();

    SixSoundManager(const SixSoundManager&) = delete;
    SixSoundManager& operator=(const SixSoundManager&) = delete;

private:
    SixSoundManager();

    EffectSet m_effects;
};
