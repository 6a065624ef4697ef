#pragma once
// Easing curves: map a tween's progress (0..1) to the eased progress. Every curve starts exactly at
// 0 and ends exactly at 1, so a finished tween lands on its end value without drift.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,  // overshoot 1.70158, the usual constant
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in [0, 1]; t outside is clamped. Back and Elastic curves leave [0, 1] in
// between, by design.
float Evaluate(Ease ease, float t);

// The enumerator's name, e.g. "OutBack".
std::string_view EaseName(Ease ease);

// Reads a curve name from content: "OutBack", "outback", "out-back", "Out Back" all work.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace eng
