#pragma once

namespace tw {

/// The time of day the games read (seconds and microseconds since the epoch), and the only place
/// that reads the real clock. Headless runs start at a fixed point and advance by exactly the frame
/// deltas the director reports, so time gates are tested by running frames.
class PlatformClock {
public:
    enum class Mode { Headless, RealTime };
    static constexpr long kDefaultStartSeconds = 1767225600;

    /// gettimeofday-style: whole seconds and the microseconds within the second.
    static void timeOfDay(long& sec, long& usec);
    /// Headless mode is the default; window mode reads the real clock.
    static void setMode(Mode mode);
    static Mode getMode();
    /// Where headless time starts (`--start-time`); also resets the advanced time to zero.
    static void setHeadlessStart(long sec, long usec = 0);
    /// Moves headless time forward; does nothing in real-time mode. Called by the director per frame.
    static void advance(double seconds);
    /// Seconds of a monotonic clock for frame pacing in window mode (headless: the advanced time).
    static double monotonicSeconds();
};

}  // namespace tw
