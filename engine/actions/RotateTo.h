#pragma once

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Rotates the node to an angle (degrees, clockwise) the short way round; it ends on the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), _end(degrees) {}
    float _end;
    float _start = 0.0f;
    float _delta = 0.0f;
};

}  // namespace tw
