/*
 * Puts one player between the game and whichever audio backend is installed. A call is recorded
 * under the file name the caller gave, while the backend gets the resolved path. The player also
 * keeps the volumes and the music last asked for, because setBackend() must bring a new backend to
 * the same state. Effects are not kept that way, so those playing are not started again after a
 * switch. backend_ is never null: the constructor and setBackend() fall back to the silent one.
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/storage/FileUtils.h"

namespace tw {

namespace {

// Calls kept for takeRecordedCalls(); a long session that never reads them drops the oldest.
constexpr std::size_t kMaxRecordedCalls = 4096;

SoundCall call(const char* operation, std::string_view file = {}) {
    SoundCall c;
    c.operation = operation;
    c.file = std::string(file);
    return c;
}

} // namespace

// Appends only the fields that matter to the operation, so stopping effect 3 gives "stopEffect
// id=3"; operations without a branch here show just their name and file.
std::string SoundCall::describe() const {
    std::string out = operation;
    if (!file.empty()) {
        out += ' ' + file;
    }
    char extra[160] = "";
    if (operation == "playBackgroundMusic") {
        std::snprintf(extra, sizeof extra, " loop=%d", loop ? 1 : 0);
    } else if (operation == "playEffect") {
        std::snprintf(extra, sizeof extra, " loop=%d pitch=%g pan=%g gain=%g id=%u", loop ? 1 : 0, double{pitch},
                      double{pan}, double{gain}, id);
    } else if (operation == "stopEffect") {
        std::snprintf(extra, sizeof extra, " id=%u", id);
    } else if (operation == "stopBackgroundMusic") {
        std::snprintf(extra, sizeof extra, " release=%d", releaseData ? 1 : 0);
    } else if (operation == "setBackgroundMusicVolume" || operation == "setEffectsVolume") {
        std::snprintf(extra, sizeof extra, " %g", double{volume});
    }
    return out + extra;
}

SoundPlayer* SoundPlayer::getInstance() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static SoundPlayer* instance = new SoundPlayer;
    return instance;
}

SoundPlayer::SoundPlayer() : backend_(std::make_unique<SilentAudioBackend>()) {}

void SoundPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    SoundPlayer* player = getInstance();
    player->backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Volumes go in before the music, so that the track does not start at the new backend's own
    // level.
    player->backend_->setMusicVolume(player->musicVolume_);
    player->backend_->setEffectsVolume(player->effectsVolume_);
    const Music& music = player->music_;
    if (music.playing) {
        player->backend_->playMusic(music.path, music.loop);
        // The interface has no way to start music paused, so it is started and then paused at
        // once.
        if (music.paused) {
            player->backend_->pauseMusic();
        }
    }
}

AudioBackend& SoundPlayer::backend() {
    return *backend_;
}

std::string SoundPlayer::resolve(std::string_view file) const {
    // A missing sound is logged by FileUtils and handed on by name; the backend then plays nothing.
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return path.empty() ? std::string(file) : path;
}

void SoundPlayer::record(SoundCall c) {
    // At the limit the oldest call makes room for the new one, so the list never grows past
    // kMaxRecordedCalls.
    if (calls_.size() == kMaxRecordedCalls) {
        calls_.erase(calls_.begin());
    }
    calls_.push_back(std::move(c));
}

void SoundPlayer::preloadBackgroundMusic(std::string_view file) {
    record(call("preloadBackgroundMusic", file));
    backend_->preloadMusic(resolve(file));
}

void SoundPlayer::playBackgroundMusic(std::string_view file, bool loop) {
    SoundCall c = call("playBackgroundMusic", file);
    c.loop = loop;
    record(std::move(c));
    // Replacing the whole struct also clears a pause left over from the previous track.
    music_ = {resolve(file), loop, true, false};
    backend_->playMusic(music_.path, loop);
}

void SoundPlayer::stopBackgroundMusic(bool releaseData) {
    SoundCall c = call("stopBackgroundMusic");
    c.releaseData = releaseData;
    record(std::move(c));
    // Path and loop stay behind, but with playing false setBackend() ignores them.
    music_.playing = false;
    backend_->stopMusic(releaseData);
}

void SoundPlayer::pauseBackgroundMusic() {
    record(call("pauseBackgroundMusic"));
    // Pausing while no music is asked for leaves the flag false, so it cannot carry over to a
    // later track.
    music_.paused = music_.playing;
    backend_->pauseMusic();
}

void SoundPlayer::resumeBackgroundMusic() {
    record(call("resumeBackgroundMusic"));
    music_.paused = false;
    backend_->resumeMusic();
}

bool SoundPlayer::isBackgroundMusicPlaying() const {
    // Asks the backend because music_ holds only what was requested, not whether it is sounding.
    return backend_->isMusicPlaying();
}

float SoundPlayer::recordVolume(const char* operation, float volume) {
    // A volume of 1.5 is recorded, stored and sent on as 1, so the getter, the record and the
    // backend agree.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    SoundCall c = call(operation);
    c.volume = clamped;
    record(std::move(c));
    return clamped;
}

void SoundPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = recordVolume("setBackgroundMusicVolume", volume);
    backend_->setMusicVolume(musicVolume_);
}

void SoundPlayer::preloadEffect(std::string_view file) {
    record(call("preloadEffect", file));
    backend_->preloadEffect(resolve(file));
}

unsigned SoundPlayer::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextEffectId_++;
    // After the largest unsigned value the counter wraps to 0 and is moved on to 1; ids can
    // therefore repeat after a full round.
    if (nextEffectId_ == 0) {
        nextEffectId_ = 1; // 0 is never an id, even after wrapping
    }
    SoundCall c = call("playEffect", file);
    c.loop = loop;
    c.pitch = pitch;
    // Pan is held to [-1, 1], but gain has only a lower bound, so 2 passes unchanged, as does any
    // pitch.
    c.pan = std::clamp(pan, -1.0f, 1.0f);
    c.gain = std::max(gain, 0.0f);
    c.id = id;
    backend_->playEffect(id, resolve(file), loop, c.pitch, c.pan, c.gain);
    // The move comes last because the backend call above still reads the fields of c.
    record(std::move(c));
    return id;
}

void SoundPlayer::stopEffect(unsigned id) {
    SoundCall c = call("stopEffect");
    c.id = id;
    record(std::move(c));
    backend_->stopEffect(id);
}

void SoundPlayer::stopAllEffects() {
    record(call("stopAllEffects"));
    backend_->stopAllEffects();
}

void SoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = recordVolume("setEffectsVolume", volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void SoundPlayer::unloadEffect(std::string_view file) {
    record(call("unloadEffect", file));
    backend_->unloadEffect(resolve(file));
}

std::vector<SoundCall> SoundPlayer::takeRecordedCalls() {
    // Hands the list over and leaves an empty one, so each recorded call is returned at most once.
    return std::exchange(calls_, {});
}

} // namespace tw
