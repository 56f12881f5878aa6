#pragma once
// The keys the desktop front end answers itself, before the games see them.

#include "engine/events/KeyCode.h"

namespace desktop {

enum class WindowKey {
    NONE,         // for the games
    QUIT,         // Ctrl+Q
    FULL_SCREEN,  // F11, Alt+Return
};

WindowKey windowKeyFor(tw::KeyCode code, unsigned modifiers);

}  // namespace desktop
