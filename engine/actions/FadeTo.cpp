/*
 * Moves a node's opacity from the value read in startWithTarget() to a fixed end, computing in
 * float and rounding to a byte.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"

namespace tw {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleased(new FadeTo(duration, opacity), true);
}

FadeTo* FadeTo::clone() const
{
    return create(getDuration(), _end);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target) {
        return;
    }
    // t == 1 takes _end directly, so interpolation rounding cannot miss it.
    float value = t == 1.0f ? _end : lerpf(_start, _end, t);
    // The clamp comes before the byte cast, which would wrap 281 to 25.
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(clampf(value, 0.0f, 255.0f))));
}

}  // namespace tw
