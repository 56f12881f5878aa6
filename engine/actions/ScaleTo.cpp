/*
 * Interpolates both scale axes from the values read at start to the stored ends. ScaleBy reuses
 * update() by overwriting those ends after the startWithTarget() of this class has run.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"

namespace tw {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased(new ScaleTo(duration, scaleX, scaleY), true);
}

ScaleTo* ScaleTo::clone() const
{
    return create(getDuration(), _endX, _endY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!_target) {
        return;
    }
    // Sets the ends directly, so interpolation rounding cannot leave the scale slightly off.
    if (t == 1.0f) {
        _target->setScale(_endX, _endY);
    } else {
        _target->setScale(lerpf(_startX, _endX, t), lerpf(_startY, _endY, t));
    }
}

}  // namespace tw
