#pragma once
// A tween of one value (float, Vec2, Vec3 or Color) read and written through a getter and a
// setter, so anything with a value can be animated: positions, scales, colours, fill amounts.
#include <cmath>
#include <functional>

#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace eng {

template <class T>
class ValueTween final : public Tween {
    static_assert(tween_detail::kTweenable<T>, "tweens drive float, Vec2, Vec3 or Color");

  public:
    using Getter = Callback<T()>;
    using Setter = Callback<void(T)>;

    enum class Kind {
        To,      // from the value at the start to `end`
        From,    // from `start` (set at once) back to the value at creation
        FromTo,  // from `start` to `end`, both fixed
    };

    ValueTween(Kind kind, Getter getter, Setter setter, T start, T end, float duration, Ease ease)
        : Tween(duration, ease),
          kind_(kind),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          start_(start),
          end_(end) {
        if (kind_ == Kind::From) {
            end_ = getter_ ? getter_() : end;
            if (setter_) setter_(start_);
        }
    }

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

  protected:
    void Startup() override {
        if (kind_ == Kind::To) {
            const T target = end_;
            start_ = getter_ ? getter_() : start_;
            end_ = IsRelative() ? tween_detail::Add(start_, target) : target;
        }
        change_ = tween_detail::Sub(end_, start_);
    }

    void Apply(int loop, double progress, bool) override {
        if (!setter_) return;
        const bool backwards = loopType() == LoopType::Yoyo && (loop & 1);
        const float eased = EaseAt(static_cast<float>(backwards ? 1.0 - progress : progress));
        int steps = RunOffset() * RunSteps();
        if (loopType() == LoopType::Incremental) steps += loop;
        T a = start_, b = end_;
        if (steps != 0) {
            const T shift = tween_detail::Mul(change_, static_cast<float>(steps));
            a = tween_detail::Add(start_, shift);
            b = tween_detail::Add(end_, shift);
        }
        // The endpoints are set exactly, never through arithmetic that could drift.
        if (eased <= 0.0f) {
            setter_(a);
        } else if (eased == 1.0f) {
            setter_(b);
        } else {
            setter_(tween_detail::LerpUnclamped(a, b, eased));
        }
    }

    void Release() override {
        Tween::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

  private:
    Kind kind_;
    Getter getter_;
    Setter setter_;
    T start_;
    T end_;
    T change_{};
};

}  // namespace eng
