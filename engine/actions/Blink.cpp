/*
 * Derives a node's visibility from progress alone: startWithTarget() saves the current visibility,
 * update() computes hidden or shown from t, and both the end of the run and stop() put the saved
 * value back.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace tw {

Blink* Blink::create(float duration, unsigned blinks)
{
    return createAutoreleased(new Blink(duration, blinks), true);
}

Blink* Blink::clone() const
{
    return create(getDuration(), _blinks);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop()
{
    // The restore needs _target, so it comes before the base stop().
    if (_target) {
        _target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t)
{
    // Zero blinks would make slice infinite and keep the node hidden until the end.
    if (!_target || _blinks == 0) {
        return;
    }
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is one period: hidden in its first half, shown in its second.
    float slice = 1.0f / static_cast<float>(_blinks);
    // With 2 blinks slice is 0.5: t = 0.2 hides, t = 0.3 shows, t = 0.7 leaves 0.2 and hides
    // again.
    _target->setVisible(std::fmod(t, slice) > slice * 0.5f);
}

}  // namespace tw
