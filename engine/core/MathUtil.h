#pragma once

#include <algorithm>
#include <cmath>

namespace tw {

/// Small numeric helpers shared by the math types, actions and easings.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kEpsilon = 1e-5f;
/// Slack for comparing summed frame times with durations: float frame deltas (1/60 s is off by
/// 0.4 us) must still make whole seconds.
inline constexpr double kTimeToleranceSeconds = 1e-6;

inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }
inline float clampf(float value, float low, float high) { return std::min(std::max(value, low), high); }
inline float lerpf(float from, float to, float t) { return from + (to - from) * t; }
inline bool nearlyEqual(float a, float b, float tolerance = kEpsilon) { return std::fabs(a - b) <= tolerance; }

}  // namespace tw
