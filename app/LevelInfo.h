#pragma once
// One level's progress as the screens show it: open or locked, elapsed time, solved or not.

#include "engine/core/Ref.h"

class LevelInfo : public tw::Ref {
public:
    // Splits totalSeconds into hours, minutes and seconds; above 24 hours the time shows as the
    // cap 24:60:60.
    static LevelInfo* create(bool open, int totalSeconds, bool complete);

    // hours * 3600 + minutes * 60 + seconds (the cap reads as 90 060).
    int totalSeconds() const { return hours * 3600 + minutes * 60 + seconds; }

    bool open = false;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool complete = false;

private:
    LevelInfo() = default;
};
