/*
 * Serves time either from the system clocks or from a simulated clock that moves only when
 * advance() is called. The mode, start and advanced time live in one shared state, and each
 * reading picks its source by the current mode.
 */
#include "engine/core/PlatformClock.h"

#include <sys/time.h>

#include <chrono>
#include <cmath>

namespace tw {

namespace {
struct ClockState {
    PlatformClock::Mode mode = PlatformClock::Mode::Headless;
    // Widened before multiplying, so the product does not overflow where long has 32 bits.
    long long startMicros = static_cast<long long>(PlatformClock::kDefaultStartSeconds) * 1000000LL;
    double advancedSeconds = 0.0;
};

ClockState& state()
{
    static ClockState clock;
    return clock;
}

void splitMicros(long long micros, long& sec, long& usec)
{
    sec = static_cast<long>(micros / 1000000LL);
    usec = static_cast<long>(micros % 1000000LL);
}
}  // namespace

void PlatformClock::timeOfDay(long& sec, long& usec)
{
    const ClockState& clock = state();
    if (clock.mode == Mode::RealTime) {
        timeval now{};
        gettimeofday(&now, nullptr);
        sec = now.tv_sec;
        usec = now.tv_usec;
        return;
    }
    // Rounded to whole microseconds so that 60 frames of 1/60 s read as exactly one second.
    splitMicros(clock.startMicros + std::llround(clock.advancedSeconds * 1e6), sec, usec);
}

void PlatformClock::setMode(Mode mode)
{
    // The simulated time is left untouched, so returning to Headless resumes where it stopped.
    state().mode = mode;
}

PlatformClock::Mode PlatformClock::getMode()
{
    return state().mode;
}

void PlatformClock::setHeadlessStart(long sec, long usec)
{
    state().startMicros = static_cast<long long>(sec) * 1000000LL + usec;
    // Restarting the count makes the next headless reading equal the given start, and also takes
    // monotonicSeconds() back to zero.
    state().advancedSeconds = 0.0;
}

void PlatformClock::advance(double seconds)
{
    // Zero and negative steps are ignored, so advancing never moves time backwards.
    if (state().mode == Mode::Headless && seconds > 0.0) {
        state().advancedSeconds += seconds;
    }
}

double PlatformClock::monotonicSeconds()
{
    if (state().mode == Mode::Headless) {
        return state().advancedSeconds;
    }
    // The steady clock's origin is unspecified, so only differences between readings in the same
    // mode mean anything.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

}  // namespace tw
