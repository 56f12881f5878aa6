/*
 * Supplies the defaults for actions: unless a subclass overrides isDone(), an action ends after
 * its first step. stop() clears only the current target, not the original one.
 */
#include "engine/scene/Action.h"

#include "engine/core/Log.h"

namespace tw {

Action* Action::reverse() const
{
    log("Action::reverse(): this action has no reverse");
    return nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
}

void Action::stop()
{
    _target = nullptr;
}

void Action::update(float /*t*/) {}

}  // namespace tw
