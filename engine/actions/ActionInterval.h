#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/MathUtil.h"

namespace tw {

/// An action that runs over its duration. Each step adds dt to the elapsed time and calls
/// update(elapsed / duration); the step that reaches the duration calls update(1) exactly, so
/// the action lands on its end state. Time is kept in double precision with a tolerance of a
/// microsecond, so 42 frames of 1/60 s finish a 0.7 s action.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double kTimeTolerance = kTimeToleranceSeconds;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    /// The time into the action that progress `t` stands for: the exact elapsed time while this
    /// action's own step runs (no float rounding over long actions), else t x duration.
    double timeAt(float t) const;

private:
    double _elapsed = 0.0;
    bool _stepping = false;
};

}  // namespace tw
