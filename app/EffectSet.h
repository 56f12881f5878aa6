#pragma once
// What every game's sound manager shares: its one-shot effects, preloaded in table order, under
// the game's stored on/off switch. Each game keeps its own manager class and files; this holds the
// switch and talks to the sound player.

#include <initializer_list>
#include <vector>

class EffectSet {
public:
    using SwitchWriter = void (*)(bool on);

    // The effect files in preload order, the switch as stored now and how to store it again.
    EffectSet(std::initializer_list<const char*> effects, bool on, SwitchWriter storeSwitch);

    // Preloads every effect whatever the switch says; music at musicVolume, effects at 1.0.
    void preload(float musicVolume) const;
    bool isOn() const { return m_on; }
    // Keeps the switch and stores it; starts or stops nothing.
    void setOn(bool on);
    // One shot of the file, silent while the switch is off.
    void play(const char* file) const;
    // Stops any music, keeping its preloaded data.
    static void stopMusic();

private:
    std::vector<const char*> m_effects;
    bool m_on;
    SwitchWriter m_storeSwitch;
};
