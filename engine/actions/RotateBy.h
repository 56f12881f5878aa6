#pragma once

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Rotates the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float delta) : ActionInterval(duration), _delta(delta) {}
    float _delta;
    float _start = 0.0f;
};

}  // namespace tw
