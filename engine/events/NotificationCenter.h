#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace tw {

/// Posts notifications by name to the observers registered for that name (synchronously).
/// An observer registered with an object only hears posts of that object (or of nullptr).
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    /// One observation per (target, name); registering the same pair again does nothing.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* object);
    void removeObserver(Ref* target, const std::string& name);
    /// Returns the number of observations removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* object;
        bool removed;
    };
    NotificationCenter() = default;
    template <class Predicate>
    int removeWhere(Predicate matches);
    void purgeRemoved();
    std::vector<std::shared_ptr<Observer>> _observers;
    int _postingDepth = 0;
};

}  // namespace tw
