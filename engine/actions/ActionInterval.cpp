/*
 * Turns frame times into progress from 0 to 1 for update(), and progress back into seconds for
 * subclasses through timeAt().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

ActionInterval* ActionInterval::reverse() const
{
    log("ActionInterval::reverse(): this action has no reverse");
    return nullptr;
}

bool ActionInterval::isDone() const
{
    return _elapsed + kTimeTolerance >= getDuration();
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt)
{
    // A negative dt counts as 0, so time never runs backwards.
    _elapsed += std::max(0.0f, dt);
    float t = 1.0f;
    // A zero duration is done at once, so the division never sees 0. With a duration of 2 s, 0.5 s
    // elapsed gives 0.25.
    if (!isDone()) {
        t = static_cast<float>(_elapsed / getDuration());
    }
    _stepping = true;
    update(t);
    _stepping = false;
}

double ActionInterval::timeAt(float t) const
{
    double duration = getDuration();
    // During a step t is ignored; an action whose update() is called by a wrapper takes the last
    // line instead.
    if (_stepping) {
        return isDone() ? duration : _elapsed;
    }
    return t >= 1.0f ? duration : static_cast<double>(t) * duration;
}

}  // namespace tw
