#pragma once

#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace tw {

/// A key going down or up, with the modifier keys held at that moment (KeyModifier bits).
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed, unsigned modifiers = MOD_NONE);

    KeyCode getKeyCode() const { return _code; }
    unsigned getModifiers() const { return _modifiers; }
    bool isPressed() const { return _pressed; }
    bool hasCtrl() const { return (_modifiers & MOD_CTRL) != 0; }
    bool hasShift() const { return (_modifiers & MOD_SHIFT) != 0; }
    bool hasAlt() const { return (_modifiers & MOD_ALT) != 0; }

private:
    KeyCode _code;
    bool _pressed;
    unsigned _modifiers;
};

}  // namespace tw
