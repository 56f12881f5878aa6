/*
 * Sorts key events into window keys and game keys: windowKeyFor() classifies the key, and
 * answerWindowKey() acts on the result.
 */
#include "desktop/WindowKeys.h"

namespace desktop {

namespace {

enum class WindowKey {
    NONE,         // for the games
    QUIT,         // Ctrl+Q
    FULL_SCREEN,  // F11, Alt+Return
};

WindowKey windowKeyFor(tw::KeyCode code, unsigned modifiers)
{
    const bool ctrl = (modifiers & tw::MOD_CTRL) != 0;
    const bool alt = (modifiers & tw::MOD_ALT) != 0;
    if (code == tw::KeyCode::KEY_Q && ctrl) {
        return WindowKey::QUIT;
    }
    if (code == tw::KeyCode::F11 || (alt && (code == tw::KeyCode::ENTER || code == tw::KeyCode::KEYPAD_ENTER))) {
        return WindowKey::FULL_SCREEN;
    }
    return WindowKey::NONE;
}

}  // namespace

bool answerWindowKey(tw::KeyCode code, unsigned modifiers, bool pressed, bool& quitByKey,
                     const std::function<void()>& toggleFullScreen)
{
    switch (windowKeyFor(code, modifiers)) {
    case WindowKey::NONE:
        return false;
    case WindowKey::QUIT:
        // Stays true once set: the release of the key must not undo the quit.
        quitByKey = quitByKey || pressed;
        break;
    case WindowKey::FULL_SCREEN:
        // The release switches nothing but still returns true, which keeps it from the games.
        if (pressed) {
            toggleFullScreen();
        }
        break;
    }
    return true;
}

}  // namespace desktop
