/*
 * Turns a node linearly by a fixed angle from the rotation read at start. The angle is not
 * wrapped, so 720 makes two full turns.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace tw {

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    return createAutoreleased(new RotateBy(duration, deltaDegrees), true);
}

RotateBy* RotateBy::clone() const
{
    return create(getDuration(), _delta);
}

RotateBy* RotateBy::reverse() const
{
    return create(getDuration(), -_delta);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at every start, so under Repeat each pass continues from where the last one ended.
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target) {
        _target->setRotation(t == 1.0f ? _start + _delta : _start + _delta * t);
    }
}

}  // namespace tw
