/*
 * Drives an inner interval action through its own step() and restarts it each time it is done,
 * until this action loses its target or is stopped.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

namespace tw {

RepeatForever::RepeatForever(ActionInterval* action) : _inner(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) {
        log("RepeatForever::create(): the action is null");
        return nullptr;
    }
    return createAutoreleased(new RepeatForever(action), true);
}

RepeatForever* RepeatForever::clone() const
{
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    // Without a target there is no running pass to stop.
    if (_target) {
        _inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    _inner->step(dt);
    // A pass that ends inside the frame hands the rest of the frame to the next pass.
    while (_target && _inner->isDone()) {
        // Has to be read before the restart, which begins a new count: 1.3 s elapsed in a 1 s pass
        // carries 0.3 s over.
        double over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A zero-length inner action would be done again at once with time still left, and the
        // loop would not end; it gets one restart per step() instead.
        if (over <= 0.0 || _inner->getDuration() <= 0.0f) {
            return;
        }
        _inner->step(static_cast<float>(over));
    }
}

}  // namespace tw
