/*
 * Moves the target's colour, channel by channel, from the one it has at the start to a fixed end
 * colour.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"

namespace tw {

namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t)
{
    return static_cast<std::uint8_t>(std::lround(clampf(lerpf(from, to, t), 0.0f, 255.0f)));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAutoreleased(new TintTo(duration, color), true);
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::clone() const
{
    return create(getDuration(), _end);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read on every start, so a rerun begins from the node's colour at that moment.
    _start = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) {
        return;
    }
    _target->setColor(t == 1.0f ? _end : Color3B{mix(_start.r, _end.r, t), mix(_start.g, _end.g, t), mix(_start.b, _end.b, t)});
}

}  // namespace tw
