/*
 * Stores a phase and its touches; only the Touch pointers are kept, not copies.
 */
#include "engine/events/EventTouch.h"

#include <utility>

namespace tw {

EventTouch::EventTouch(EventCode code, std::vector<Touch*> touches)
    : Event(Type::TOUCH), _code(code), _touches(std::move(touches))
{
}

}  // namespace tw
