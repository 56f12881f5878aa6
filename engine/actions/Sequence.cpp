/*
 * Plays child actions back to back on one time line. The constructor stores the cumulative end
 * time of each child; update() turns progress into time and walks on from _current, starting,
 * finishing and stopping children as the time passes them, so one long frame can run several.
 * Finished children are not visited again until the next startWithTarget().
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

namespace {
bool hasNull(const std::vector<FiniteTimeAction*>& actions)
{
    return std::find(actions.begin(), actions.end(), nullptr) != actions.end();
}
}  // namespace

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), _actions(std::move(actions))
{
    // Durations 1, 0 and 2 give ends 1, 1 and 3; an instant child ends where it starts.
    double end = 0.0;
    for (const auto& action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
}

Sequence* Sequence::createUntilNull(const std::vector<FiniteTimeAction*>& actions)
{
    // Everything from the first null on is ignored; a null in front leaves an empty list, which
    // create() refuses.
    auto firstNull = std::find(actions.begin(), actions.end(), nullptr);
    return create(std::vector<FiniteTimeAction*>(actions.begin(), firstNull));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty() || hasNull(actions)) {
        log("Sequence::create(): the list of actions is empty or holds a null action");
        return nullptr;
    }
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        duration += action->getDuration();
    }
    return createAutoreleased(new Sequence({actions.begin(), actions.end()}, duration), true);
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions) {
        // Children are cloned too, because each holds the target and start values of its own run.
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // Walks back to front, so the last child is undone first; one child without a reverse cancels
    // the whole result.
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            log("Sequence::reverse(): an action of the sequence has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No child starts here: each is started in update() when its time comes, so it reads the node
    // as the previous child left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    if (_current < _actions.size() && _currentStarted) {
        _actions[_current]->stop();
    }
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    double time = timeAt(t);
    while (_current < _actions.size()) {
        if (!_target) {
            return;  // a child's callback stopped this sequence (e.g. removed its node)
        }
        FiniteTimeAction* action = _actions[_current].get();
        double start = _current == 0 ? 0.0 : _ends[_current - 1];
        if (time + kTimeTolerance < start) {
            return;
        }
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        // With ends 1 and 3, time 2 gives the second child (2 - 1) / 2 = 0.5. An instant child
        // fails this test, as its end equals its start, and so never reaches the division.
        if (time + kTimeTolerance < _ends[_current]) {
            action->update(static_cast<float>((time - start) / action->getDuration()));
            return;
        }
        // Reached the end of this child within the frame: it lands on its end state.
        action->update(1.0f);
        // If the child's update stopped this sequence, stop() has already stopped the child; going
        // on would stop it twice.
        if (!_target) {
            return;
        }
        action->stop();
        _currentStarted = false;
        ++_current;
    }
}

}  // namespace tw
