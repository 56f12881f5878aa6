#pragma once
// The sound device, opened on a thread of its own. Loading the mixer and finding a device take
// some tens of milliseconds; where there is none, SDL closes its sound system again and waits up
// to a tenth of a second for its device watcher to stop. No frame waits for any of it. The device
// opens once and is kept until the program ends.

#include <atomic>
#include <memory>
#include <string>

struct SDL_Thread;

namespace tw::sdl {

class SdlAudioBackend;

class BackgroundAudio {
public:
    /// Starts opening the device.
    BackgroundAudio();
    /// Waits for the opening to end; a device not handed over is closed.
    ~BackgroundAudio();
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;

    /// On the thread that runs the frames, once a frame: once the opening has ended, logs how it
    /// went and gives the device (if one opened) to the sound player, which takes up the music
    /// asked for meanwhile. True from then on (and nothing more is done); false while opening.
    bool handOver();

private:
    static int open(void* self);

    std::unique_ptr<SdlAudioBackend> _backend;
    std::string _note;
    std::atomic<bool> _ended{false};
    bool _handedOver = false;
    // Last, so that it starts once the fields it writes exist. One of SDL's threads rather than a
    // bare one: SDL frees what it keeps for a thread (its error text) when a thread of its own ends.
    SDL_Thread* _opening = nullptr;
};

}  // namespace tw::sdl
