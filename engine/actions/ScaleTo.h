#pragma once

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Scales the node to an absolute scale (uniform or per axis); it ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}
    float _endX, _endY;
    float _startX = 1.0f, _startY = 1.0f;
};

}  // namespace tw
