#pragma once

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Multiplies the node's scale by a factor (uniform or per axis) over the duration.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    /// Divides by the factor (a zero factor has no inverse: nullptr and a log line).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), _factorX(factorX), _factorY(factorY) {}
    float _factorX, _factorY;
    float _startX = 1.0f, _startY = 1.0f;
};

}  // namespace tw
