#include "engine/tween/PunchTween.h"

#include "engine/core/Math.h"

namespace eng {

int PunchSwings(float duration, int vibrato) {
    const float swings = std::isfinite(duration) ? static_cast<float>(vibrato) * duration : 0.0f;
    return std::max(2, static_cast<int>(std::min(swings, 10000.0f)));
}

float PunchShape(float t, int swings, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    // A sine of `swings` half-waves under a linear fade; the opposite half-waves are scaled by
    // the elasticity.
    const float wave = std::sin(kPi * static_cast<float>(swings) * t) * (1.0f - t);
    return wave < 0.0f ? wave * elasticity : wave;
}

}  // namespace eng
