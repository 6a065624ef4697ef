// The two-layer health bar: the front bar jumps to the new value, the back bar catches up.
#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "game/turns/ShipAI.h"
#include "game/turns/ShipAITweens.h"

namespace game {

namespace {

// Shows one health fraction on two sliders. UpdateHealthBars sets the front bar at once and lets a
// tween from TweenBar bring the back bar down to it, while DrainBarsToZero empties both for a
// death. The running back-bar tween is kept in the ship's TweenSet and killed before another
// starts, so two of them do not pull on the same slider.
eng::TweenHandle TweenBar(eng::Slider& bar, float to, float duration, float delay) {
    eng::Ref<eng::Slider> ref = &bar;
    return eng::Tweens::To([ref] { return ref ? ref->value() : 0.0f; },
                           [ref](float v) {
                               if (ref) ref->SetValueWithoutNotify(v);
                           },
                           to, duration)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutCubic)
        .SetLink(&bar);
}

}  // namespace

void ShipAI::InitHealthBars() {
    for (eng::Slider* bar : {healthGreen.Get(), healthRed.Get()}) {
        if (!bar) continue;
        bar->setRange(0, 1);
        // The bars hold fractions, and whole numbers would leave only empty and full.
        bar->setWholeNumbers(false);
        bar->SetValueWithoutNotify(1);
    }
}

void ShipAI::SetFrontBar(float value) {
    if (eng::Slider* front = healthGreen.Get()) front->SetValueWithoutNotify(value);
}

void ShipAI::RaiseBackBarTo(float value) {
    eng::Slider* back = healthRed.Get();
    // Only moves the bar up; going down is left to the catch-up tween.
    if (back && back->value() < value) back->SetValueWithoutNotify(value);
}

void ShipAI::UpdateHealthBars() {
    eng::Slider* front = healthGreen.Get();
    eng::Slider* back = healthRed.Get();
    if (!front || !back) return;
    const float f = HealthFraction();
    front->SetValueWithoutNotify(f);
    tw().backBar.Kill();
    // After a gain in health the back bar jumps up with the front one, as it must not lag below
    // it.
    if (f > back->value()) {
        back->SetValueWithoutNotify(f);
        return;
    }
    // Distance over speed: from 0.9 down to 0.5 at 0.8 per second takes 0.5 s. Tiny steps still
    // take 0.05 s, and a speed of zero or less uses that value instead of dividing.
    const float duration = redCatchupSpeed > 0
                               ? std::max(std::fabs(back->value() - f) / redCatchupSpeed, 0.05f)
                               : 0.05f;
    tw().backBar = TweenBar(*back, f, duration, redStartDelay);
}

void ShipAI::DrainBarsToZero() {
    SetFrontBar(0);
    if (eng::Slider* back = healthRed.Get()) {
        tw().backBar.Kill();
        tw().backBar = TweenBar(*back, 0, 0.2f, 0);
    }
}

}  // namespace game
