#pragma once

#include "engine/core/Ref.h"

namespace tw {

/// Base of the events the dispatcher delivers. A listener may stop propagation to later listeners.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    /// The node whose listener is being called (nullptr for fixed-priority listeners).
    Ref* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Ref* target) { _currentTarget = target; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Ref* _currentTarget = nullptr;
};

}  // namespace tw
