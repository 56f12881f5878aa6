#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace tw {

/// An action that happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool _done = false;
};

}  // namespace tw
