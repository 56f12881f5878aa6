#pragma once
// Sound through the browser's Web Audio: each file of the resource tree decoded once into an audio
// buffer, an effect a buffer source through its own gain and pan, the music one looping source.
// The AudioContext is made by open(), which must run inside a user's gesture (the browser's rule).

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace web {

class WebAudioBackend : public tw::AudioBackend {
public:
    /// nullptr (and a log line) when the browser has no Web Audio; the caller keeps the silent backend.
    static std::unique_ptr<WebAudioBackend> open();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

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

private:
    WebAudioBackend() = default;
    /// Starts decoding `path` unless its buffer is cached; a file that cannot be read is logged once.
    static void load(const std::string& path);
    /// The log line of a file the page could not read (`unreadable` from its first read).
    static void reportUnreadable(int unreadable, const std::string& path);
};

}  // namespace web
