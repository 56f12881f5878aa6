/*
 * Turns a node to an absolute angle; the direction is chosen once at start, and update() then only
 * scales the stored delta.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace tw {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased(new RotateTo(duration, degrees), true);
}

RotateTo* RotateTo::clone() const
{
    return create(getDuration(), _end);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // The short way round: the turn lies in [-180, 180].
    float delta = std::fmod(_end - _start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // From 350 to 10 the remainder is -340, which becomes +20, and the node lands on 370, the same
    // heading as 10.
    if (delta < -180.0f) delta += 360.0f;
    _delta = delta;
}

void RotateTo::update(float t)
{
    if (_target) {
        _target->setRotation(t == 1.0f ? _start + _delta : _start + _delta * t);
    }
}

}  // namespace tw
