#pragma once

namespace tw::easing {

/// Easing curves on t in 0..1; each maps 0 to 0 and 1 to 1 exactly.
float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
/// Overshoots below 0 near the start.
float backIn(float t);
/// Overshoots above 1 near the end.
float backOut(float t);
float backInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

}  // namespace tw::easing
