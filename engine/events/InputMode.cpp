/*
 * Holds one process-wide input mode, which setKeyboard() changes unless a Keep object is alive.
 */
#include "engine/events/InputMode.h"

namespace tw {

namespace {
bool gKeyboard = false;
// A count rather than a flag, so Keep objects may nest: the mode unlocks when the last one goes.
int gKept = 0;
}

bool InputMode::isKeyboard()
{
    return gKeyboard;
}

bool InputMode::setKeyboard(bool keyboard)
{
    if (gKept > 0 || keyboard == gKeyboard) {
        return false;
    }
    gKeyboard = keyboard;
    return true;
}

InputMode::Keep::Keep()
{
    ++gKept;
}

InputMode::Keep::~Keep()
{
    --gKept;
}

}  // namespace tw
