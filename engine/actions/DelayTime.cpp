/*
 * Takes up time without touching the target: update() is empty, and clone() and reverse() both
 * build a pause of equal length.
 */
#include "engine/actions/DelayTime.h"

namespace tw {

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased(new DelayTime(duration), true);
}

DelayTime* DelayTime::clone() const
{
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const
{
    return create(getDuration());
}

void DelayTime::update(float /*t*/) {}

}  // namespace tw
