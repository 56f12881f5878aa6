/*
 * Shapes linear progress with stateless curves. Except for linear(), each formula runs through
 * pinned(), which answers the end points itself; the other exponential curves are built from
 * exponentialIn().
 */
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace tw::easing {

namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Every curve meets its end points exactly, whatever the rounding of the formula.
template <class Curve>
float pinned(float t, Curve curve)
{
    // Only exact 0 and 1 are caught; values outside that range reach the formula unclamped.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return curve(t);
}
}  // namespace

float linear(float t)
{
    return t;
}

float sineIn(float t)
{
    return pinned(t, [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); });
}

float sineOut(float t)
{
    return pinned(t, [](float x) { return std::sin(x * kPi * 0.5f); });
}

float sineInOut(float t)
{
    return pinned(t, [](float x) { return -0.5f * (std::cos(kPi * x) - 1.0f); });
}

float backIn(float t)
{
    // Negative while x is below 1.70158 / 2.70158, about 0.63: x = 0.5 gives 0.25 * (1.35079 -
    // 1.70158), about -0.088.
    return pinned(t, [](float x) { return x * x * ((kBackOvershoot + 1.0f) * x - kBackOvershoot); });
}

float backOut(float t)
{
    return pinned(t, [](float x) {
        // y runs from -1 to 0, which makes the result 1 - backIn(1 - t).
        float y = x - 1.0f;
        return y * y * ((kBackOvershoot + 1.0f) * y + kBackOvershoot) + 1.0f;
    });
}

float backInOut(float t)
{
    return pinned(t, [](float x) {
        float y = x * 2.0f;
        if (y < 1.0f) {
            return 0.5f * y * y * ((kBackInOutOvershoot + 1.0f) * y - kBackInOutOvershoot);
        }
        // Shifts the second half from 1..2 to -1..0; both halves meet at 0.5.
        y -= 2.0f;
        return 0.5f * (y * y * ((kBackInOutOvershoot + 1.0f) * y + kBackInOutOvershoot) + 2.0f);
    });
}

float exponentialIn(float t)
{
    // 2^(10(t-1)) rescaled so that it starts at 0 instead of 1/1024.
    return pinned(t, [](float x) { return (std::exp2(10.0f * x) - 1.0f) / 1023.0f; });
}

float exponentialOut(float t)
{
    return pinned(t, [](float x) { return 1.0f - exponentialIn(1.0f - x); });
}

float exponentialInOut(float t)
{
    return pinned(t, [](float x) {
        // x = 0.25 gives 0.5 * exponentialIn(0.5) = 0.5 * 31 / 1023, about 0.015.
        return x < 0.5f ? 0.5f * exponentialIn(2.0f * x) : 0.5f + 0.5f * exponentialOut(2.0f * x - 1.0f);
    });
}

}  // namespace tw::easing
