#pragma once

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Does nothing for its duration (a pause inside sequences).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace tw
