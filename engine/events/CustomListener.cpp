/*
 * Creates listeners that the automatic pool releases, and hands events to their callback.
 */
#include "engine/events/CustomListener.h"

#include <utility>

namespace tw {

CustomListener::CustomListener(std::string eventName, Callback callback)
    : EventListener(Type::CUSTOM), _eventName(std::move(eventName)), _callback(std::move(callback))
{
}

CustomListener* CustomListener::create(const std::string& eventName, Callback callback)
{
    // Nothing can fail after construction, hence the fixed true.
    return createAutoreleased(new CustomListener(eventName, std::move(callback)), true);
}

void CustomListener::invoke(EventCustom* event) const
{
    // Calling an empty std::function would throw.
    if (_callback) {
        _callback(event);
    }
}

}  // namespace tw
