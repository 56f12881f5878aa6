/*
 * Splits a time into clock parts, so 3725 s becomes 1:02:05.
 */
#include "app/LevelInfo.h"

LevelInfo* LevelInfo::create(bool open, int totalSeconds, bool complete)
{
    constexpr int kHourCap = 24;
    auto* info = new LevelInfo();
    info->open = open;
    info->complete = complete;
    info->hours = totalSeconds / 3600;
    info->minutes = (totalSeconds / 60) % 60;
    info->seconds = totalSeconds % 60;
    // 89 999 s still shows as 24:59:59; 90 000 s is the first to be capped.
    if (info->hours > kHourCap) {
        info->hours = kHourCap;
        info->minutes = 60;
        info->seconds = 60;
    }
    return tw::createAutoreleased(info, true);
}
