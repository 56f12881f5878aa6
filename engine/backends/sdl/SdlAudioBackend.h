#pragma once
// Sound through the mixer library: one music stream (mp3) and effects (mp3 or wav) on mixing
// channels, with the music and effects volumes the games set.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tw::sdl {

/// The mixer library's entry points.
struct MixerCalls;

class SdlAudioBackend : public AudioBackend {
public:
    /// nullptr when there is no sound device; the caller keeps the silent backend. `note` is the
    /// line to log either way (which driver plays, or why nothing does). Any thread may open the
    /// device; the backend is then used on one thread at a time.
    static std::unique_ptr<SdlAudioBackend> open(std::string& note);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

    /// Whether effect `id` is still sounding.
    bool isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

private:
    explicit SdlAudioBackend(const MixerCalls& mix) : _mix(mix) {}
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    /// The channel still playing effect `id`, or -1.
    int channelOf(unsigned id) const;

    const MixerCalls& _mix;
    std::map<std::string, Mix_Music*> _music;
    std::map<std::string, Mix_Chunk*> _chunks;
    /// Effect id -> the channel it started on.
    std::map<unsigned, int> _channels;
    /// Per channel, the gain of the effect on it (the effects volume scales it).
    std::map<int, float> _gains;
    Mix_Music* _current = nullptr;
    float _effectsVolume = 1.0f;
};

}  // namespace tw::sdl
