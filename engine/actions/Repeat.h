#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace tw {

/// Runs an action a number of times in a row (restarting it from the node's state each time).
class Repeat : public ActionInterval {
public:
    /// nullptr and a log line when `action` is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    unsigned getTimes() const { return _times; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _completed = 0;
};

}  // namespace tw
