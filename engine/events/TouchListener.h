#pragma once

#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace tw {

/// One-by-one touch listener: `onTouchBegan` returns true to claim the touch; only a claiming
/// listener gets its moved, ended and cancelled phases. A swallowing listener that claims a touch
/// hides it from the listeners after it.
class TouchListener : public EventListener {
public:
    static TouchListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // The dispatcher's bookkeeping of claimed touches.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(const Touch* touch);

private:
    TouchListener() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallowTouches = false;
    std::vector<const Touch*> _claimed;
};

}  // namespace tw
