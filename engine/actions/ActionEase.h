#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace tw {

/// Runs an inner timed action with its progress passed through an easing curve. The named
/// wrappers below pick the curve; reversing one reverses the inner action and mirrors the curve.
class ActionEase : public ActionInterval {
public:
    using Curve = float (*)(float);

    ActionEase* clone() const override;
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    ActionEase(ActionInterval* inner, Curve curve, Curve mirrored);
    template <class Wrapper>
    static Wrapper* wrap(ActionInterval* inner);

private:
    RefPtr<ActionInterval> _inner;
    Curve _curve;
    Curve _mirrored;
};

/// Each wrapper returns nullptr with a log line when `inner` is null.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    explicit EaseSineIn(ActionInterval* inner);
};
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    explicit EaseSineOut(ActionInterval* inner);
};
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    explicit EaseSineInOut(ActionInterval* inner);
};
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    explicit EaseBackIn(ActionInterval* inner);
};
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    explicit EaseBackOut(ActionInterval* inner);
};
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* inner);
    explicit EaseExponentialIn(ActionInterval* inner);
};
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    explicit EaseExponentialOut(ActionInterval* inner);
};

}  // namespace tw
