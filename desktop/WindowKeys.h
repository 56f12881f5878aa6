#pragma once
// The keys the desktop front end answers itself, before the games see them.

#include <functional>

#include "engine/events/KeyCode.h"

namespace desktop {

/// Answers a window key going down or up: Ctrl+Q sets `quitByKey` (on the press), F11 and
/// Alt+Return switch full screen (on the press). False when the key is for the games.
bool answerWindowKey(tw::KeyCode code, unsigned modifiers, bool pressed, bool& quitByKey,
                     const std::function<void()>& toggleFullScreen);

}  // namespace desktop
