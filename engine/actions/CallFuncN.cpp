/*
 * Passes the action's current target to a stored function on each update(); reversing gives a
 * plain copy.
 */
#include "engine/actions/CallFuncN.h"

namespace tw {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAutoreleased(new CallFuncN(std::move(function)), true);
}

CallFuncN* CallFuncN::clone() const
{
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

void CallFuncN::update(float /*t*/)
{
    // Only the function is checked; _target is passed on even when null.
    if (_function) {
        _function(_target);
    }
}

}  // namespace tw
