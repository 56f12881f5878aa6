/*
 * Bends the progress of an inner timed action. The inherited step() turns time into t and calls
 * update(), which hands curve(t) to the inner action. The inner step() is not used, so the inner
 * action counts no time of its own. The named wrappers only choose the pair of curves.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/Easing.h"
#include "engine/core/Log.h"

namespace tw {

// Reads the duration from inner, which must not be null; wrap() checks that for the named
// wrappers.
ActionEase::ActionEase(ActionInterval* inner, Curve curve, Curve mirrored)
    : ActionInterval(inner->getDuration()), _inner(inner), _curve(curve), _mirrored(mirrored)
{
}

// Defined in this file, so the create() functions that use it belong here as well.
template <class Wrapper>
Wrapper* ActionEase::wrap(ActionInterval* inner)
{
    if (!inner) {
        log("ActionEase: the inner action is null");
        return nullptr;
    }
    return createAutoreleased(new Wrapper(inner), true);
}

ActionEase* ActionEase::clone() const
{
    // The copy is a plain ActionEase with the same curves, not an object of the named wrapper's
    // type.
    return createAutoreleased(new ActionEase(_inner->clone(), _curve, _mirrored), true);
}

ActionEase* ActionEase::reverse() const
{
    ActionInterval* back = _inner->reverse();
    // An inner action without a reverse leaves this one without a reverse too.
    if (!back) {
        return nullptr;
    }
    // The curves swap places: sineIn with sineOut becomes sineOut with sineIn, and a second
    // reverse restores the pair.
    return createAutoreleased(new ActionEase(back, _mirrored, _curve), true);
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // Without a target the inner action was not started on one, so there is nothing to stop.
    if (_target) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    _inner->update(_curve(t));
}

EaseSineIn::EaseSineIn(ActionInterval* inner) : ActionEase(inner, easing::sineIn, easing::sineOut) {}
EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return wrap<EaseSineIn>(inner); }

EaseSineOut::EaseSineOut(ActionInterval* inner) : ActionEase(inner, easing::sineOut, easing::sineIn) {}
EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return wrap<EaseSineOut>(inner); }

EaseSineInOut::EaseSineInOut(ActionInterval* inner) : ActionEase(inner, easing::sineInOut, easing::sineInOut) {}
EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return wrap<EaseSineInOut>(inner); }

EaseBackIn::EaseBackIn(ActionInterval* inner) : ActionEase(inner, easing::backIn, easing::backOut) {}
EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return wrap<EaseBackIn>(inner); }

EaseBackOut::EaseBackOut(ActionInterval* inner) : ActionEase(inner, easing::backOut, easing::backIn) {}
EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return wrap<EaseBackOut>(inner); }

EaseExponentialIn::EaseExponentialIn(ActionInterval* inner)
    : ActionEase(inner, easing::exponentialIn, easing::exponentialOut)
{
}
EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) { return wrap<EaseExponentialIn>(inner); }

EaseExponentialOut::EaseExponentialOut(ActionInterval* inner)
    : ActionEase(inner, easing::exponentialOut, easing::exponentialIn)
{
}
EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) { return wrap<EaseExponentialOut>(inner); }

}  // namespace tw
