/*
 * Marks the event as CUSTOM and moves the name in.
 */
#include "engine/events/EventCustom.h"

#include <utility>

namespace tw {

EventCustom::EventCustom(std::string eventName) : Event(Type::CUSTOM), _eventName(std::move(eventName)) {}

}  // namespace tw
