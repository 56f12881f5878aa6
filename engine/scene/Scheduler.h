#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"

namespace tw {

/// Runs per-frame updates (by priority, lower first; equal in order of scheduling) and interval
/// timers on the director's clock. A timer is named by (target, key): scheduling an existing
/// one keeps it and takes the new interval, repeat and delay; unscheduling an unknown one does
/// nothing. Callbacks may schedule and unschedule anything during a tick: removed entries are
/// not called again, new ones start on the next tick. Targets are not owned, but are retained
/// while their callback runs. The target may be nullptr for timers that belong to no node.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Fires every `interval` seconds (0: every frame), `repeat + 1` times, the first after `delay`.
    void schedule(const Callback& callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(const Callback& callback, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    /// One per-frame update per target; scheduling again changes nothing.
    void scheduleUpdate(const Callback& update, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// One tick: the updates, then the timers.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    Timer* findTimer(const std::string& key, const Ref* target) const;
    void runTimer(Timer& timer, double dt);
    void setPaused(const Ref* target, bool paused);
    void purgeRemoved();

    std::vector<std::shared_ptr<Update>> _updates;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::unordered_set<const Ref*> _pausedTargets;
    int _tickDepth = 0;
    unsigned long _nextOrder = 0;
};

}  // namespace tw
