/*
 * Keeps a list of observers and calls the matching ones, in order of registration, before a post
 * returns. A post walks a copy of the list whose elements are shared with the original, so a
 * removal made by a callback is seen at once through the removed flag. Flagged observers are
 * erased only when no post is running, which _postingDepth tracks across nested posts.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/core/RefPtr.h"

namespace tw {

NotificationCenter* NotificationCenter::getInstance()
{
    // Never deleted, so it can still be used while static objects are being destroyed.
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* object)
{
    // The pair alone decides: a second registration with another callback or object is ignored. An
    // observer already flagged as removed does not count, so a callback may remove and add again.
    if (!callback || hasObserver(target, name)) {
        return;
    }
    _observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, object, false}));
}

template <class Predicate>
int NotificationCenter::removeWhere(Predicate matches)
{
    int removed = 0;
    for (auto& observer : _observers) {
        if (!observer->removed && matches(*observer)) {
            observer->removed = true;
            ++removed;
        }
    }
    // While posting, the list is being walked: flagged observers are dropped when it ends.
    if (_postingDepth == 0) {
        purgeRemoved();
    }
    return removed;
}

void NotificationCenter::purgeRemoved()
{
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                    [](const auto& observer) { return observer->removed; }),
                     _observers.end());
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    removeWhere([&](const Observer& observer) { return observer.target == target && observer.name == name; });
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    return removeWhere([&](const Observer& observer) { return observer.target == target; });
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const
{
    return std::any_of(_observers.begin(), _observers.end(), [&](const auto& observer) {
        return !observer->removed && observer->target == target && observer->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Observers added by a callback hear the next post, not this one.
    std::vector<std::shared_ptr<Observer>> snapshot = _observers;
    ++_postingDepth;
    for (const auto& observer : snapshot) {
        if (observer->removed || observer->name != name) {
            continue;
        }
        // An observer registered with a null object hears posts of any object.
        if (observer->object && observer->object != object) {
            continue;
        }
        // Keeps the target alive while its callback runs, even if the callback drops the last
        // other reference.
        RefPtr<Ref> keepTarget(observer->target);
        observer->callback(object);
    }
    if (--_postingDepth == 0) {
        purgeRemoved();
    }
}

}  // namespace tw
