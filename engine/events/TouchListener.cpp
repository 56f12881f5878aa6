/*
 * Keeps the list of touches a listener has claimed. Entries are compared by pointer and stored at
 * most once; the pointers are not retained, so unclaim() must run before a touch dies.
 */
#include "engine/events/TouchListener.h"

#include <algorithm>

namespace tw {

TouchListener* TouchListener::create()
{
    return createAutoreleased(new TouchListener(), true);
}

bool TouchListener::hasClaimed(const Touch* touch) const
{
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

void TouchListener::claim(Touch* touch)
{
    if (!hasClaimed(touch)) {
        _claimed.push_back(touch);
    }
}

void TouchListener::unclaim(const Touch* touch)
{
    _claimed.erase(std::remove(_claimed.begin(), _claimed.end(), touch), _claimed.end());
}

}  // namespace tw
