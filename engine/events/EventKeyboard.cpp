/*
 * Fills in a key event once; the class has no setters afterwards.
 */
#include "engine/events/EventKeyboard.h"

namespace tw {

EventKeyboard::EventKeyboard(KeyCode code, bool pressed, unsigned modifiers)
    : Event(Type::KEYBOARD), _code(code), _pressed(pressed), _modifiers(modifiers)
{
}

}  // namespace tw
