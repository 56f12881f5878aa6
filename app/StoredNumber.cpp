/*
 * Bounds stored counts in two ways: checked replaces a bad value with the fallback, while added
 * clamps to the nearest limit.
 */
#include "app/StoredNumber.h"

#include <algorithm>

#include "engine/core/Log.h"

int StoredNumber::checked(int value, int fallback, const char* owner, const char* what, bool report)
{
    if (value >= 0 && value <= kMax) {
        return value;
    }
    if (report) {
        tw::log("%s: stored %s %d is out of range (0 ... %d); reading it as %d", owner, what, value, kMax, fallback);
    }
    return fallback;
}

int StoredNumber::added(int value, int delta)
{
    // Summed in 64 bits, so two large ints can't overflow before the clamp.
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMax));
}
