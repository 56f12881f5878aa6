/*
 * Makes the target invisible on update() and does nothing without one; reverse() gives a Show,
 * whatever the visibility was before.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace tw {

Hide* Hide::create()
{
    return createAutoreleased(new Hide(), true);
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::update(float /*t*/)
{
    if (_target) {
        _target->setVisible(false);
    }
}

}  // namespace tw
