/*
 * Runs an action's whole effect in a single step; startWithTarget() rearms it for another run.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/core/Log.h"

namespace tw {

ActionInstant* ActionInstant::reverse() const
{
    log("ActionInstant::reverse(): this action has no reverse");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/)
{
    // Set before update(), so isDone() is already true inside it.
    _done = true;
    update(1.0f);
}

}  // namespace tw
