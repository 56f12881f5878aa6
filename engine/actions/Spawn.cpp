/*
 * Runs several child actions on one target from a single clock: each update turns the spawn's
 * progress into elapsed time and gives every unfinished child its own fraction of it. _finished
 * runs parallel to _actions and marks the children already stopped, so later updates and stop()
 * pass them by. startWithTarget() clears the marks, so it has to come before the updates of each
 * run.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

// _finished takes its size from _actions, not from the moved-from parameter, so _actions must stay
// declared before it.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), _actions(std::move(actions)), _finished(_actions.size(), false)
{
}

Spawn* Spawn::createUntilNull(const std::vector<FiniteTimeAction*>& actions)
{
    auto firstNull = std::find(actions.begin(), actions.end(), nullptr);
    return create(std::vector<FiniteTimeAction*>(actions.begin(), firstNull));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log("Spawn::create(): the list of actions is empty or holds a null action");
        return nullptr;
    }
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        duration = std::max(duration, action->getDuration());
    }
    return createAutoreleased(new Spawn({actions.begin(), actions.end()}, duration), true);
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : _actions) {
        FiniteTimeAction* back = action->reverse();
        // One child without a reverse makes the whole result null instead of a spawn that undoes
        // only some children.
        if (!back) {
            log("Spawn::reverse(): an action of the spawn has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), false);
    for (const auto& action : _actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            _actions[i]->stop();
            _finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    double time = timeAt(t);
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_target) {
            return;  // a child's callback stopped this spawn
        }
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction* action = _actions[i].get();
        double duration = action->getDuration();
        // With children of 1 s and 3 s, at 1.5 s the first gets 1 and is stopped, while the second
        // gets 0.5.
        if (time + kTimeTolerance < duration) {
            action->update(static_cast<float>(time / duration));
            continue;
        }
        action->update(1.0f);
        // The update may have run stop() on this spawn, which has then stopped and marked this
        // child already.
        if (_target && !_finished[i]) {
            action->stop();
            _finished[i] = true;
        }
    }
}

}  // namespace tw
