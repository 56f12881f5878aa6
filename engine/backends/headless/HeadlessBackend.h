#pragma once
// The frame loop without a window: every frame is exactly 1/60 s of director time (the director
// moves the platform clock with it), text is measured without fonts, sounds only go to the sound
// player's record. Nothing here reads the real clock, so two runs with the same input agree.

#include <cstddef>

#include "engine/core/PlatformClock.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"

namespace tw {

class HeadlessBackend {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
    /// The one touch the backend injects (the mouse of the window backend has the same id).
    static constexpr int kTouchId = 0;

    struct Options {
        /// The device frame the view reports (the design resolution is derived from it).
        Size frameSize{750.0f, 1334.0f};
        /// Where the time of day starts (seconds since the epoch).
        long startSeconds = PlatformClock::kDefaultStartSeconds;
        /// Keep the text metrics installed by someone else (a renderer that has real fonts).
        bool keepFontMetrics = false;
    };

    /// Sets the headless clock, the view's frame size, the text metrics and the silent audio.
    explicit HeadlessBackend(const Options& options);

    /// One frame of 1/60 s.
    void step();
    void run(unsigned long frames);
    /// The whole frames that cover `seconds` (rounded up; a hair over a whole frame from float
    /// error is not an extra frame).
    static unsigned long framesFor(double seconds);

    /// One touch phase at a design point (origin bottom-left), dispatched at once.
    static void touch(EventTouch::EventCode code, const Vec2& designPoint);
    /// A key going down or up (KeyModifier bits held), dispatched at once.
    static void key(KeyCode code, bool pressed, unsigned modifiers = MOD_NONE);

    unsigned long framesRun() const { return _frames; }
    /// The commands drawn by the last frame.
    std::size_t lastDrawCount() const { return _lastDrawCount; }

private:
    unsigned long _frames = 0;
    std::size_t _lastDrawCount = 0;
};

}  // namespace tw
