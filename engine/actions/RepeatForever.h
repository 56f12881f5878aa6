#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"

namespace tw {

/// Runs an action again and again until stopped; the time left over when a pass ends goes to
/// the next pass, so passes keep exact time.
class RepeatForever : public Action {
public:
    /// nullptr and a log line when `action` is null.
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    explicit RepeatForever(ActionInterval* action);
    RefPtr<ActionInterval> _inner;
};

}  // namespace tw
