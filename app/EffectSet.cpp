/*
 * Hands a game's effects to the shared sound player; the switch is checked only when an effect is
 * played, so turning it on later needs no new preload.
 */
#include "app/EffectSet.h"

#include "engine/audio/SoundPlayer.h"

namespace {

constexpr float kEffectsVolume = 1.0f;

tw::SoundPlayer* player() { return tw::SoundPlayer::getInstance(); }

} // namespace

// Only the pointers are copied, so the names must outlive the set, as string literals do.
EffectSet::EffectSet(std::initializer_list<const char*> effects, bool on, SwitchWriter storeSwitch)
    : m_effects(effects), m_on(on), m_storeSwitch(storeSwitch)
{
}

void EffectSet::preload(float musicVolume) const
{
    for (const char* effect : m_effects) {
        player()->preloadEffect(effect);
    }
    player()->setBackgroundMusicVolume(musicVolume);
    player()->setEffectsVolume(kEffectsVolume);
}

void EffectSet::setOn(bool on)
{
    m_on = on;
    m_storeSwitch(on);
}

void EffectSet::play(const char* file) const
{
    if (m_on) {
        player()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

void EffectSet::stopMusic() { player()->stopBackgroundMusic(false); }
