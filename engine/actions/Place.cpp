/*
 * Sets the target's position in update(), ignoring progress; without a target it does nothing.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace tw {

Place* Place::create(const Vec2& position)
{
    return createAutoreleased(new Place(position), true);
}

Place* Place::clone() const
{
    return create(_position);
}

void Place::update(float /*t*/)
{
    if (_target) {
        _target->setPosition(_position);
    }
}

}  // namespace tw
