#pragma once
// A punch: a damped oscillation around the value at the start, towards `punch` and back, that
// ends exactly where it began. `vibrato` is swings per second (at least two in all), and
// `elasticity` (0..1) scales the swings to the opposite side: 1 swings fully past the start,
// 0 only between the start and the punch.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace eng {

// The punch's shape over normalised time: 0 at both ends, first swing towards +1.
float PunchShape(float t, int swings, float elasticity);
// Swings for a punch of this length (at least two).
int PunchSwings(float duration, int vibrato);

template <class T>
class PunchTween final : public Tween {
    static_assert(tween_detail::kTweenable<T>, "tweens drive float, Vec2, Vec3 or Color");

  public:
    using Getter = Callback<T()>;
    using Setter = Callback<void(T)>;

    PunchTween(Getter getter, Setter setter, T punch, float duration, int vibrato, float elasticity)
        : Tween(duration, Ease::Linear),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          swings_(PunchSwings(duration, vibrato)),
          elasticity_(std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f) {}

    T StartValue() const { return start_; }

  protected:
    void Startup() override {
        if (getter_) start_ = getter_();
    }

    void Apply(int, double progress, bool) override {
        if (!setter_) return;
        const float shape = PunchShape(EaseAt(static_cast<float>(progress)), swings_, elasticity_);
        if (shape == 0.0f) {
            setter_(start_);  // exact: a punch always comes back to where it began
        } else {
            setter_(tween_detail::Add(start_, tween_detail::Mul(punch_, shape)));
        }
    }

    void Release() override {
        Tween::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

  private:
    Getter getter_;
    Setter setter_;
    T punch_;
    T start_{};
    int swings_;
    float elasticity_;
};

}  // namespace eng
