#pragma once

#include "engine/core/Ref.h"

namespace tw {

class Node;

/// Base of everything a node can run. The action manager calls `startWithTarget`, then `step`
/// once per frame with the frame's dt until `isDone`, then `stop`. Timed actions map their
/// progress to `update(t)` with t from 0 to 1. The concrete actions live in engine/actions.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy, not started.
    virtual Action* clone() const = 0;
    /// The action that undoes this one, or nullptr (with a log line) where none is defined.
    virtual Action* reverse() const;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

}  // namespace tw
