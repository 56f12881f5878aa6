/*
 * Pairs an event name with a callback, both fixed at creation. The private constructor makes
 * create the way to obtain one.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

namespace tw {

/// Listens for custom events of one name.
class CustomListener : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static CustomListener* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return _eventName; }
    void invoke(EventCustom* event) const;
    // A listener with an empty name or no callback can still be created, but reports itself
    // unavailable.
    bool checkAvailable() const override { return !_eventName.empty() && static_cast<bool>(_callback); }

private:
    CustomListener(std::string eventName, Callback callback);
    std::string _eventName;
    Callback _callback;
};

}  // namespace tw
