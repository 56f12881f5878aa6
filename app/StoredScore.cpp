/*
 * Filters a stored score on reading; the store itself is not changed, so a bad value is reported
 * again next time.
 */
#include "app/StoredScore.h"

#include "engine/core/Log.h"

int StoredScore::checked(int value, const char* owner, const char* what, bool report)
{
    if (value >= 0 && value <= kMax) {
        return value;
    }
    if (report) {
        tw::log("%s: stored %s %d is out of range (0 ... %d); reading it as 0", owner, what, value, kMax);
    }
    return 0;
}
