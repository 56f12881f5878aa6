#include "desktop/WindowKeys.h"

namespace desktop {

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

}  // namespace desktop
