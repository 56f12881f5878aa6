#pragma once
// What plays sounds. The sound player resolves file names and records calls; a backend only plays.

#include <string>

namespace tw {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `path` is a resolved full path (or the name as given when it was not found).
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // `id` is chosen by the sound player and names the playing effect in later calls.
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

// Plays nothing; keeps only the state a caller can ask back (music playing or not).
class SilentAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override { playing_ = true; paused_ = false; }
    void stopMusic(bool) override { playing_ = false; paused_ = false; }
    void pauseMusic() override { paused_ = playing_; }
    void resumeMusic() override { paused_ = false; }
    bool isMusicPlaying() const override { return playing_ && !paused_; }
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void playEffect(unsigned, const std::string&, bool, float, float, float) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    void unloadEffect(const std::string&) override {}

private:
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace tw
