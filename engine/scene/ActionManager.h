#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"

namespace tw {

class Node;

/// Steps the running actions of every node once per frame, in order of addition. The action and
/// its node are retained while the action runs, so a callback that removes its own node is safe.
/// Actions added during a tick first step on the next tick.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        Node* target;
        bool paused;
        bool removed;
    };
    void markRemoved(Running& running);
    template <class Predicate>
    void removeWhere(Predicate matches);
    void setTargetPaused(const Node* target, bool paused);
    void purgeRemoved();

    std::vector<std::shared_ptr<Running>> _running;
    int _tickDepth = 0;
};

}  // namespace tw
