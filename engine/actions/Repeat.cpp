/*
 * Plays one inner action several times by mapping overall progress to a pass and a progress within
 * it. _completed counts the finished passes; update() finishes each pass that the time has gone
 * beyond and restarts the inner action between passes.
 */
#include "engine/actions/Repeat.h"

#include "engine/core/Log.h"

namespace tw {

// The initializers dereference action, so create() has to reject null first.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), _inner(action), _times(times)
{
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log("Repeat::create(): the action is null");
        return nullptr;
    }
    return createAutoreleased(new Repeat(action, times), true);
}

Repeat* Repeat::clone() const
{
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop()
{
    if (_completed < _times) {
        _inner->stop();
        // Keeps a second stop() from stopping the inner action again before the next start.
        _completed = _times;
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    double time = timeAt(t);
    double pass = _inner->getDuration();
    while (_completed < _times && _target) {
        double passEnd = pass * (_completed + 1);
        // With 2 s passes and time 5, two passes complete and the third gets (5 - 4) / 2 = 0.5. An
        // inner action of zero duration skips this division and completes its passes in one
        // update.
        if (time + kTimeTolerance < passEnd) {
            _inner->update(static_cast<float>((time - pass * _completed) / pass));
            return;
        }
        _inner->update(1.0f);
        if (!_target) {
            return;  // the inner action's callback stopped this one
        }
        _inner->stop();
        if (++_completed < _times) {
            _inner->startWithTarget(_target);
        }
    }
}

}  // namespace tw
