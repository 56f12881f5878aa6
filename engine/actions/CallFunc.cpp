/*
 * Runs a stored function on each update(), whatever the progress; reversing gives a plain copy.
 */
#include "engine/actions/CallFunc.h"

namespace tw {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAutoreleased(new CallFunc(std::move(function)), true);
}

CallFunc* CallFunc::clone() const
{
    return create(_function);
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

void CallFunc::update(float /*t*/)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (_function) {
        _function();
    }
}

}  // namespace tw
