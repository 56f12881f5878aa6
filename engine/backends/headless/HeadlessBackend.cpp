/*
 * Drives the director with fixed steps of 1/60 s and feeds it touches and keys directly. The
 * constructor sets up the shared clock, view and sound player, so it has to run before the first
 * step().
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <cmath>
#include <memory>

#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FontMetrics.h"

namespace tw {

HeadlessBackend::HeadlessBackend(const Options& options)
{
    PlatformClock::setMode(PlatformClock::Mode::Headless);
    PlatformClock::setHeadlessStart(options.startSeconds);
    Director::getInstance()->getView()->setFrameSize(options.frameSize.width, options.frameSize.height);
    if (!options.keepFontMetrics) {
        FontMetrics::install(nullptr);
    }
    SoundPlayer::setBackend(nullptr);
}

void HeadlessBackend::step()
{
    Director* director = Director::getInstance();
    director->mainLoop(kFrameSeconds);
    // Read after mainLoop() so that the count belongs to the frame just run.
    _lastDrawCount = director->drawList().size();
    ++_frames;
}

void HeadlessBackend::run(unsigned long frames)
{
    for (unsigned long i = 0; i < frames; ++i) {
        step();
    }
}

unsigned long HeadlessBackend::framesFor(double seconds)
{
    // Written as a negation so that NaN also gives 0 frames, along with zero and negative times.
    if (!(seconds > 0.0)) {
        return 0;
    }
    // 0.1 s is 6.000000000000001 frames in doubles; it must stay 6.
    constexpr double kSlack = 1e-9;
    // 0.11 s is 6.6 frames and gives 7.
    return static_cast<unsigned long>(std::ceil(seconds * kFramesPerSecond - kSlack));
}

void HeadlessBackend::touch(EventTouch::EventCode code, const Vec2& designPoint)
{
    Director::getInstance()->handleTouch(code, kTouchId, designPoint);
}

void HeadlessBackend::key(KeyCode code, bool pressed, unsigned modifiers)
{
    EventKeyboard event(code, pressed, modifiers);
    Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&event);
}

}  // namespace tw
