#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace tw {

/// A touch phase for one or more touches; one-by-one listeners get each touch separately.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches);
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace tw
