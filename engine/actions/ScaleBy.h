#pragma once

#include "engine/actions/ScaleTo.h"

namespace tw {

/// Multiplies the node's scale by a factor (uniform or per axis) over the duration: a ScaleTo
/// whose end is fixed when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    /// Divides by the factor (a zero factor has no inverse: nullptr and a log line).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), _factorX(factorX), _factorY(factorY) {}
    float _factorX, _factorY;
};

}  // namespace tw
