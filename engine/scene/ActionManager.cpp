/*
 * Runs actions in a list of shared entries, each with an action, its target and two flags.
 * addAction() starts and appends, update() steps the live entries, and removal goes through
 * markRemoved(), which flags an entry and stops its action. Flagged entries are erased only
 * outside a tick, so queries and loops must skip them while they are still listed.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace tw {

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager::addAction(): the action or its target is null");
        return;
    }
    bool alreadyRunning = std::any_of(_running.begin(), _running.end(), [action](const auto& running) {
        // A flagged entry does not count, so an action stopped during a tick can be added again
        // before the purge.
        return !running->removed && running->action.get() == action;
    });
    if (alreadyRunning) {
        log("ActionManager::addAction(): the action is already running");
        return;
    }
    // A new action takes the pause state of the target's first live action: added with paused
    // false to a paused target, it still waits for resumeTarget(). A paused argument of true holds
    // in either case.
    bool targetPaused = paused;
    for (const auto& running : _running) {
        if (!running->removed && running->target == target) {
            targetPaused = running->paused;
            break;
        }
    }
    action->startWithTarget(target);
    _running.push_back(std::make_shared<Running>(Running{action, target, targetPaused || paused, false}));
}

void ActionManager::markRemoved(Running& running)
{
    if (!running.removed) {
        // The flag is set before stop() runs, so an action is stopped once per entry even if
        // stop() leads back to a removal.
        running.removed = true;
        running.action->stop();
    }
}

template <class Predicate>
void ActionManager::removeWhere(Predicate matches)
{
    for (const auto& running : _running) {
        if (!running->removed && matches(*running)) {
            markRemoved(*running);
        }
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    removeWhere([target](const Running& running) { return running.target == target; });
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    // Tags need not be unique: of two actions with tag 5 on one target, only the one added first
    // is removed.
    bool done = false;
    removeWhere([&](const Running& running) {
        if (done || running.target != target || running.action->getTag() != tag) {
            return false;
        }
        done = true;
        return true;
    });
}

void ActionManager::removeAllActions()
{
    removeWhere([](const Running&) { return true; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const auto& running : _running) {
        if (!running->removed && running->target == target && running->action->getTag() == tag) {
            return running->action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<std::size_t>(std::count_if(_running.begin(), _running.end(), [target](const auto& running) {
        return !running->removed && running->target == target;
    }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    return static_cast<std::size_t>(
        std::count_if(_running.begin(), _running.end(), [](const auto& running) { return !running->removed; }));
}

void ActionManager::setTargetPaused(const Node* target, bool paused)
{
    for (const auto& running : _running) {
        if (running->target == target) {
            running->paused = paused;
        }
    }
}

void ActionManager::pauseTarget(Node* target)
{
    setTargetPaused(target, true);
}

void ActionManager::resumeTarget(Node* target)
{
    setTargetPaused(target, false);
}

void ActionManager::purgeRemoved()
{
    // Erasing during a tick would shift the indexes update() is using. The depth is a counter, not
    // a flag, so that a nested update() leaves the purge to the outermost one.
    if (_tickDepth > 0) {
        return;
    }
    _running.erase(std::remove_if(_running.begin(), _running.end(), [](const auto& running) { return running->removed; }),
                   _running.end());
}

void ActionManager::update(float dt)
{
    ++_tickDepth;
    // Indexes, not iterators: actions started during the tick are appended and wait for the next one.
    std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copying the shared pointer keeps the entry alive and in place even if an action added
        // during the step makes the vector reallocate.
        std::shared_ptr<Running> running = _running[i];
        if (running->removed || running->paused) {
            continue;
        }
        // The callback of an action may remove its own node or stop the action: both stay alive.
        RefPtr<Node> keepTarget(running->target);
        RefPtr<Action> keepAction(running->action);
        keepAction->step(dt);
        // The step may have removed this action already; the test avoids asking a stopped action
        // whether it is done.
        if (!running->removed && keepAction->isDone()) {
            markRemoved(*running);
        }
    }
    --_tickDepth;
    purgeRemoved();
}

}  // namespace tw
