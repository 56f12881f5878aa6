/*
 * Plays music and effects through SDL_mixer, whose functions are mostly called through a table
 * loaded at run time. open() brings up the library, the audio subsystem and the device, and gives
 * a backend only when all of them work; otherwise the note says why there is silence. Files are
 * loaded on first use and kept by path until released or until the backend goes. Each effect's id
 * leads to the mixer channel it was started on, and the gain is kept per channel so that a later
 * change of the overall volume can be applied to sounds already playing.
 */
#include "engine/backends/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backends/sdl/LateLibraries.h"
#include "engine/backends/sdl/SdlSubsystems.h"
#include "engine/core/Log.h"

namespace tw::sdl {

namespace {

// Also the bound of the loops over channels further down, so it must stay the number that open()
// allocates.
constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
// At 44100 frames a second one buffer lasts about 23 ms, which is part of the delay before a sound
// is heard.
constexpr int kBufferFrames = 1024;

int mixerVolume(float volume)
{
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64, and anything above 1 stays at 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA prints a stack of its own lines to standard error while it looks for a device that is not
// there; the program says what happened in one line of its own instead. ALSA's error handler is
// its own and process-wide (standard error is left alone: other threads write to it meanwhile).
void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Once a process; ALSA stays loaded, since the handler is its own for as long as the process runs.
void quietAlsa()
{
    [[maybe_unused]] static const bool quiet = [] {
        void* alsa = SDL_LoadObject("libasound.so.2");
        if (alsa == nullptr) {
            return false;  // SDL plays through another sound system, or finds none
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
        return set != nullptr && set(&discardAlsaError) == 0;
    }();
}

// How far opening came, which decides what open() must undo: after NO_DEVICE the mixer and the
// audio subsystem are already up, while the two earlier failures leave neither to shut down.
enum class Opened { NO_MIXER, NO_SOUND_SYSTEM, NO_DEVICE, OPEN };

Opened openDevice(const MixerCalls*& mix)
{
    mix = mixerLibrary();
    if (mix == nullptr) {
        return Opened::NO_MIXER;
    }
    // Has to come before the audio subsystem starts, since that is when ALSA begins looking for
    // devices and printing.
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Opened::NO_SOUND_SYSTEM;
    }
    // The result is not tested: without MP3 support the device can still open and other formats
    // play.
    mix->Mix_Init(MIX_INIT_MP3);
    return mix->Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0 ? Opened::OPEN
                                                                                       : Opened::NO_DEVICE;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& note)
{
    const MixerCalls* mix = nullptr;
    switch (openDevice(mix)) {
    case Opened::NO_MIXER:
        note = std::string("sdl: no sound (the mixer library cannot be loaded: ") + SDL_GetError() +
               "); playing silently";
        return nullptr;
    case Opened::NO_SOUND_SYSTEM:
        note = std::string("sdl: no sound (") + SDL_GetError() + "); playing silently";
        return nullptr;
    case Opened::NO_DEVICE:
        // The error text is read before the shutdown calls, which could replace it.
        note = std::string("sdl: no sound device (") + Mix_GetError() + "); playing silently";
        mix->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    case Opened::OPEN:
        break;
    }
    note = std::string("sdl: sound on the \"") + SDL_GetCurrentAudioDriver() + "\" driver";
    mix->Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(*mix));
}

// Playback stops before the music and chunks it reads from are freed, and the device closes before
// the mixer and the subsystem beneath it.
SdlAudioBackend::~SdlAudioBackend()
{
    _mix.Mix_HaltMusic();
    _mix.Mix_HaltChannel(-1);
    for (auto& [path, music] : _music) {
        _mix.Mix_FreeMusic(music);
    }
    for (auto& [path, chunk] : _chunks) {
        _mix.Mix_FreeChunk(chunk);
    }
    _mix.Mix_CloseAudio();
    _mix.Mix_Quit();
    quitSubsystem(SDL_INIT_AUDIO);
}

// The cache owns what is returned. A failed load is not remembered, so each later request tries
// the file again and logs again.
Mix_Music* SdlAudioBackend::music(const std::string& path)
{
    if (auto found = _music.find(path); found != _music.end()) {
        return found->second;
    }
    Mix_Music* loaded = _mix.Mix_LoadMUS(path.c_str());
    if (loaded == nullptr) {
        log("sdl: music \"%s\" cannot be played: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _music.emplace(path, loaded);
    return loaded;
}

// Cached like music, with the same retry after a failure; the mixer loads an effect whole into
// memory, so preloading moves that cost away from the first play.
Mix_Chunk* SdlAudioBackend::chunk(const std::string& path)
{
    if (auto found = _chunks.find(path); found != _chunks.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = _mix.Mix_LoadWAV(path.c_str());
    if (loaded == nullptr) {
        log("sdl: effect \"%s\" cannot be played: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(path, loaded);
    return loaded;
}

void SdlAudioBackend::preloadMusic(const std::string& path)
{
    music(path);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    Mix_Music* stream = music(path);
    // For music the count is the number of plays, 1 for once and -1 for endless. The current
    // stream changes only if playing began.
    if (stream != nullptr && _mix.Mix_PlayMusic(stream, loop ? -1 : 1) == 0) {
        _current = stream;
    }
}

void SdlAudioBackend::stopMusic(bool releaseData)
{
    _mix.Mix_HaltMusic();
    // The cache is keyed by path but only the stream is remembered, hence the search by pointer.
    // Once released, the same music is loaded anew at its next play; without releaseData it stays
    // cached.
    if (releaseData && _current != nullptr) {
        for (auto it = _music.begin(); it != _music.end(); ++it) {
            if (it->second == _current) {
                _mix.Mix_FreeMusic(it->second);
                _music.erase(it);
                break;
            }
        }
    }
    _current = nullptr;
}

void SdlAudioBackend::pauseMusic()
{
    _mix.Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic()
{
    _mix.Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const
{
    // The mixer counts paused music as playing, so the pause has to be ruled out separately.
    return _mix.Mix_PlayingMusic() != 0 && _mix.Mix_PausedMusic() == 0;
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    _mix.Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudioBackend::preloadEffect(const std::string& path)
{
    chunk(path);
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float /*pitch*/, float pan,
                                 float gain)
{
    Mix_Chunk* sound = chunk(path);
    if (sound == nullptr) {
        return;
    }
    // Channel -1 asks for the first free one. For effects the last argument counts repeats, so 0
    // plays once, unlike music's 1.
    int channel = _mix.Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 && !_channels.empty()) {
        // Every channel is busy: the newest sound takes the channel of the oldest one.
        _mix.Mix_HaltChannel(_channels.begin()->second);
        channel = _mix.Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    }
    if (channel < 0) {
        return;
    }
    // Whatever played on this channel before has ended.
    std::erase_if(_channels, [channel](const auto& entry) { return entry.second == channel; });
    // With the old entries gone a channel belongs to one id at most, so stopping an effect that
    // ended earlier cannot cut off this one.
    _channels[id] = channel;
    _gains[channel] = gain;
    // A channel keeps its volume from one sound to the next, so it is set for each new sound.
    _mix.Mix_Volume(channel, mixerVolume(_effectsVolume * gain));
    // Maps pan from -1 ... 1 to the right side's share: 0 gives 127 on both sides, 1 gives 0 left
    // and 254 right.
    const float right = std::clamp((pan + 1.0f) * 0.5f, 0.0f, 1.0f);
    _mix.Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 254.0f)),
                   static_cast<Uint8>(std::lround(right * 254.0f)));
}

// Gives -1 for an unknown id and for a sound that has ended. The second test is needed because an
// effect that ends by itself leaves its entry behind until the channel is used again.
int SdlAudioBackend::channelOf(unsigned id) const
{
    auto found = _channels.find(id);
    if (found == _channels.end() || _mix.Mix_Playing(found->second) == 0) {
        return -1;
    }
    return found->second;
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0) {
        _mix.Mix_HaltChannel(channel);
    }
    // Erased even if the sound had already ended, which clears the entry left behind.
    _channels.erase(id);
}

void SdlAudioBackend::stopAllEffects()
{
    _mix.Mix_HaltChannel(-1);
    _channels.clear();
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Goes over all channels and scales each by its own gain: volume 0.5 with gain 0.5 sets 0.25 *
    // 128 = 32. A channel not used yet counts as gain 1; playEffect sets its volume anew anyway.
    for (int channel = 0; channel < kChannels; ++channel) {
        const auto gain = _gains.find(channel);
        _mix.Mix_Volume(channel, mixerVolume(_effectsVolume * (gain != _gains.end() ? gain->second : 1.0f)));
    }
}

void SdlAudioBackend::unloadEffect(const std::string& path)
{
    auto found = _chunks.find(path);
    if (found == _chunks.end()) {
        return;
    }
    // One effect may be playing on several channels at once, so each one holding this chunk is
    // halted before the chunk is freed. A later play of the path loads it again.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (_mix.Mix_GetChunk(channel) == found->second) {
            _mix.Mix_HaltChannel(channel);
        }
    }
    _mix.Mix_FreeChunk(found->second);
    _chunks.erase(found);
}

}  // namespace tw::sdl
