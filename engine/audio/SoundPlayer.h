#pragma once
// The simple sound player: background music and short effects. File names are resolved through
// FileUtils; every call is recorded (whatever the backend) so tests and the driver can read them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tw {

struct SoundCall {
    std::string operation; // the method name, e.g. "playEffect"
    std::string file;      // the file name as the caller gave it; empty for calls without one
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;   // setBackgroundMusicVolume / setEffectsVolume
    unsigned id = 0;       // the effect id of playEffect / stopEffect
    bool releaseData = false;

    // One line for the driver: "playEffect sd/music/move.ogg loop=0 id=3".
    std::string describe() const;
};

class SoundPlayer {
public:
    static SoundPlayer* getInstance();

    // Installs the backend (the player owns it); null restores the silent backend. Music asked for
    // before goes on in the new backend, so a device opened after the first frame still plays it.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    void preloadBackgroundMusic(std::string_view file);
    void playBackgroundMusic(std::string_view file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Volumes are clamped to [0, 1].
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(std::string_view file);
    // Returns the id of the playing effect (never 0).
    unsigned playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void unloadEffect(std::string_view file);

    // The calls made since the previous take.
    std::vector<SoundCall> takeRecordedCalls();

private:
    SoundPlayer();
    std::string resolve(std::string_view file) const;
    void record(SoundCall call);
    // Records a volume call with the volume clamped to [0, 1]; returns the clamped volume.
    float recordVolume(const char* operation, float volume);

    // The music last asked for: what a new backend takes up.
    struct Music {
        std::string path;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };

    std::unique_ptr<AudioBackend> backend_;
    Music music_;
    std::vector<SoundCall> calls_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

} // namespace tw
