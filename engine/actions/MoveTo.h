#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace tw {

/// Moves the node to a position; it ends exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), _end(position) {}
    Vec2 _end;
    Vec2 _start;
};

}  // namespace tw
