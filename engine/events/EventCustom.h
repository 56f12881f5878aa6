#pragma once

#include <string>

#include "engine/events/Event.h"

namespace tw {

/// An event dispatched synchronously by name, carrying an opaque pointer to user data.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName);

    const std::string& getEventName() const { return _eventName; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace tw
