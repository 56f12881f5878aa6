#include "engine/backends/sdl/BackgroundAudio.h"

#include <SDL.h>

#include <utility>

#include "engine/audio/SoundPlayer.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace tw::sdl {

BackgroundAudio::BackgroundAudio() : _opening(SDL_CreateThread(&BackgroundAudio::open, "tw-audio-open", this))
{
    if (_opening == nullptr) {
        open(this);  // no thread to be had: the device opens here and now
    }
}

BackgroundAudio::~BackgroundAudio()
{
    SDL_WaitThread(_opening, nullptr);
}

int BackgroundAudio::open(void* self)
{
    auto* audio = static_cast<BackgroundAudio*>(self);
    audio->_backend = SdlAudioBackend::open(audio->_note);
    audio->_ended.store(true, std::memory_order_release);
    return 0;
}

bool BackgroundAudio::handOver()
{
    if (_handedOver || !_ended.load(std::memory_order_acquire)) {
        return _handedOver;
    }
    _handedOver = true;
    // The line is logged here rather than on the opening thread, among the frames' own lines.
    log("%s", _note.c_str());
    if (_backend) {
        SoundPlayer::setBackend(std::move(_backend));
    }
    return true;
}

}  // namespace tw::sdl
