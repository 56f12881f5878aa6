/*
 * Converts float colours to bytes, one channel at a time.
 */
#include "engine/core/Color4F.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace tw {

namespace {
std::uint8_t toByte(float component)
{
    // Clamping comes first so the narrowing cannot wrap; 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(std::lround(clampf(component, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4B Color4F::toColor4B() const
{
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace tw
