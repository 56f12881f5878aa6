/*
 * Sets its target visible on each update whatever the progress value, does nothing without a
 * target, and reverses to a Hide.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace tw {

Show* Show::create()
{
    return createAutoreleased(new Show(), true);
}

Show* Show::clone() const
{
    return create();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float /*t*/)
{
    if (_target) {
        _target->setVisible(true);
    }
}

}  // namespace tw
