#pragma once

#include "engine/scene/Action.h"

namespace tw {

/// An action with a known duration (seconds); 0 for instant actions.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration) {}

private:
    float _duration;
};

}  // namespace tw
