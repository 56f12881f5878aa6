/*
 * Shifts a node linearly from the position read at start. Each update computes from _start instead
 * of adding to the current position, so position changes made by others during the run are
 * overwritten.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace tw {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased(new MoveBy(duration, delta), true);
}

MoveBy* MoveBy::clone() const
{
    return create(getDuration(), _delta);
}

MoveBy* MoveBy::reverse() const
{
    // Run after the original, this brings the node back if nothing else moved it.
    return create(getDuration(), -_delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t)
{
    if (_target) {
        _target->setPosition(t == 1.0f ? _start + _delta : _start + _delta * t);
    }
}

}  // namespace tw
