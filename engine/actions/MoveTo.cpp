/*
 * Interpolates a node's position from the point read at start to a fixed end.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace tw {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased(new MoveTo(duration, position), true);
}

MoveTo* MoveTo::clone() const
{
    // Only the end is copied; the clone reads its own start when it is started.
    return create(getDuration(), _end);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t)
{
    if (_target) {
        _target->setPosition(t == 1.0f ? _end : _start.lerp(_end, t));
    }
}

}  // namespace tw
