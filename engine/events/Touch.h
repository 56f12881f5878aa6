#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace tw {

/// One finger (or the mouse) on the screen. Locations are in design coordinates, origin bottom-left.
class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    /// Starts the touch: location, previous and start location are all `location`.
    void begin(int id, const Vec2& location);
    /// Moves the touch: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace tw
