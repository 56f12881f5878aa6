/*
 * Drives callbacks from a single update() per tick: first the per-frame updates in priority order,
 * then the timers, each advanced by runTimer(). Both lists are walked through snapshots of shared
 * pointers, so an entry stays alive even if a callback unschedules it. Unscheduling only sets a
 * removed flag; purgeRemoved() erases flagged entries once no tick is running. Pausing is kept per
 * target in one set, which updates and timers both consult.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/RefPtr.h"

namespace tw {

struct Scheduler::Timer {
    Callback callback;
    Ref* target;
    std::string key;
    // Seconds, kept as double like the delay and elapsed time, so that adding up many small frame
    // times loses little precision.
    double interval;
    unsigned repeat;
    double delay;
    double elapsed = 0.0;
    // True until the first run of a delayed timer; from then on only the interval counts.
    bool waitingForDelay;
    unsigned timesRun = 0;
    // Lookups and ticks skip a flagged entry even while it is still in the list.
    bool removed = false;
};

struct Scheduler::Update {
    Callback callback;
    Ref* target;
    int priority;
    unsigned long order;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const
{
    for (const auto& timer : _timers) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    // Calling an empty std::function throws, so one is never stored.
    if (!callback) {
        return;
    }
    if (target) {
        // The pause state belongs to the target, not to this timer, so it also governs the
        // target's other timers and its update.
        setPaused(target, paused);
    }
    // A negative interval counts as 0, which means every tick.
    double safeInterval = std::max(0.0, static_cast<double>(interval));
    if (Timer* existing = findTimer(key, target)) {
        // One timer per key: it keeps running (and its elapsed time) with the new settings.
        existing->callback = callback;
        existing->interval = safeInterval;
        existing->repeat = repeat;
        existing->delay = std::max(0.0, static_cast<double>(delay));
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = safeInterval;
    timer->repeat = repeat;
    timer->delay = std::max(0.0, static_cast<double>(delay));
    timer->waitingForDelay = delay > 0.0f;
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, Ref* target, float interval, bool paused, const std::string& key)
{
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    if (Timer* timer = findTimer(key, target)) {
        timer->removed = true;
        purgeRemoved();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const Callback& update, Ref* target, int priority, bool paused)
{
    if (!update || isUpdateScheduled(target)) {
        return;
    }
    if (target) {
        setPaused(target, paused);
    }
    auto entry = std::make_shared<Update>(Update{update, target, priority, _nextOrder++});
    // upper_bound finds the place after all entries of equal priority, which keeps them in order
    // of scheduling. With priorities 0, 0, 5 a new 0 goes in at index 2, before the 5.
    auto position = std::upper_bound(_updates.begin(), _updates.end(), entry, [](const auto& x, const auto& y) {
        return x->priority < y->priority;
    });
    _updates.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    for (auto& update : _updates) {
        if (update->target == target) {
            update->removed = true;
        }
    }
    purgeRemoved();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    return std::any_of(_updates.begin(), _updates.end(),
                       [target](const auto& update) { return !update->removed && update->target == target; });
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    for (auto& timer : _timers) {
        if (timer->target == target) timer->removed = true;
    }
    for (auto& update : _updates) {
        if (update->target == target) update->removed = true;
    }
    // The set holds bare pointers, so a leftover entry could make a later object at the same
    // address look paused.
    _pausedTargets.erase(target);
    purgeRemoved();
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : _timers) timer->removed = true;
    for (auto& update : _updates) update->removed = true;
    _pausedTargets.clear();
    purgeRemoved();
}

void Scheduler::setPaused(const Ref* target, bool paused)
{
    if (paused) {
        _pausedTargets.insert(target);
    } else {
        _pausedTargets.erase(target);
    }
}

void Scheduler::pauseTarget(Ref* target)
{
    setPaused(target, true);
}

void Scheduler::resumeTarget(Ref* target)
{
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    // A null target is never paused, so timers without a node always run.
    return target && _pausedTargets.count(target) != 0;
}

void Scheduler::purgeRemoved()
{
    // Entries stay while a tick walks them; they go when the outermost tick ends.
    if (_tickDepth > 0) {
        return;
    }
    auto removed = [](const auto& entry) { return entry->removed; };
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), removed), _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), removed), _updates.end());
}

void Scheduler::update(float dt)
{
    ++_tickDepth;
    // Snapshots: entries added during the tick start on the next one.
    std::vector<std::shared_ptr<Update>> updates = _updates;
    for (const auto& entry : updates) {
        // Checked just before each call, since an earlier callback in this tick may have removed
        // the entry or paused its target.
        if (entry->removed || isTargetPaused(entry->target)) {
            continue;
        }
        // Keeps the target alive if its own callback drops the last other reference.
        RefPtr<Ref> keep(entry->target);
        entry->callback(dt);
    }
    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (const auto& timer : timers) {
        if (!timer->removed && !isTargetPaused(timer->target)) {
            runTimer(*timer, dt);
        }
    }
    --_tickDepth;
    purgeRemoved();
}

void Scheduler::runTimer(Timer& timer, double dt)
{
    // Reached only for unpaused targets, so time spent paused does not count towards the delay or
    // interval.
    timer.elapsed += dt;
    RefPtr<Ref> keep(timer.target);
    // Runs the callback once and tells whether the timer may go on in this tick: false once it has
    // used up its runs, or the callback unscheduled it or paused its target.
    auto fire = [this, &timer](double passed) {
        // A copy: the callback may schedule its own key again, replacing the stored function.
        Callback callback = timer.callback;
        callback(static_cast<float>(passed));
        ++timer.timesRun;
        // The first run is not a repeat: with repeat 2, counts 1 and 2 pass and the third run ends
        // the timer.
        if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.removed = true;
        }
        return !timer.removed && !isTargetPaused(timer.target);
    };
    if (timer.waitingForDelay) {
        // The tolerance lets a sum that rounding left just short of the delay count as reached,
        // instead of waiting one more frame.
        if (timer.elapsed + kTimeToleranceSeconds < timer.delay) {
            return;
        }
        // The first run receives the whole time waited, while the part beyond the delay carries
        // over to the interval. With delay 1.0, interval 0.25 and 1.3 elapsed, it passes 1.3,
        // keeps 0.3, and the loop below fires once more, leaving 0.05.
        double passed = timer.elapsed;
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        if (!fire(passed)) {
            return;
        }
        // An every-tick timer has had its run for this tick; going on would fire it a second time.
        if (timer.interval <= 0.0) {
            timer.elapsed = 0.0;
            return;
        }
    }
    // Passes the time since the last run and starts again from zero, so it fires once per tick
    // however long the tick was.
    if (timer.interval <= 0.0) {
        double passed = timer.elapsed;
        timer.elapsed = 0.0;
        fire(passed);
        return;
    }
    // Catches up after a long tick by firing once per full interval. With interval 0.5 and 1.25
    // elapsed, it fires twice with 0.5 each and keeps 0.25 for the next tick.
    while (timer.elapsed + kTimeToleranceSeconds >= timer.interval) {
        double passed = timer.interval;
        // Subtracted before the callback, so the remainder is right even if fire() ends the loop.
        timer.elapsed -= timer.interval;
        if (!fire(passed)) {
            return;
        }
    }
}

}  // namespace tw
