#pragma once
// The tween system: creates tweens, advances them once a frame (FrameStage::Tweens) and finds
// them by target.
//
//   Tweens::To([&] { return bar.fill; }, [&](float v) { bar.fill = v; }, 1.0f, 0.45f)
//       .SetEase(Ease::OutCubic).SetTarget(&bar).OnComplete([] { ... });
//
// Rules: a tween starts on the first tick after it is created (one created inside a tween
// callback waits for the next tick); start values are read when it starts, after its delay; a
// zero-length tween completes on its first tick with the end value; completion sets the exact end
// value before OnComplete; killing any tween from any callback is safe. Tweens ease with
// DefaultEase() (OutQuad) unless told otherwise; sequences and punches are linear.
#include <functional>
#include <memory>

#include "engine/core/Pool.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/ValueTween.h"

namespace eng {

class Tweens {
  public:
    // From the getter's value at the start to `end`. Numbers tween as float; Vec2, Vec3 and
    // Color as themselves.
    template <class G, class S, class V>
    static TweenHandle To(G&& getter, S&& setter, V end, float duration) {
        using T = tween_detail::ValueOfT<V>;
        return Make<T>(ValueTween<T>::Kind::To, std::forward<G>(getter), std::forward<S>(setter),
                       T{}, static_cast<T>(end), duration);
    }
    // Sets `from` at once and tweens back to the value the getter reads now.
    template <class G, class S, class V>
    static TweenHandle From(G&& getter, S&& setter, V from, float duration) {
        using T = tween_detail::ValueOfT<V>;
        return Make<T>(ValueTween<T>::Kind::From, std::forward<G>(getter), std::forward<S>(setter),
                       static_cast<T>(from), T{}, duration);
    }
    // Fixed start and end; the start is set when the tween starts.
    template <class S, class V1, class V2>
    static TweenHandle FromTo(S&& setter, V1 from, V2 to, float duration) {
        using T = tween_detail::ValueOfT<V1>;
        return Make<T>(ValueTween<T>::Kind::FromTo, typename ValueTween<T>::Getter{},
                       std::forward<S>(setter), static_cast<T>(from), static_cast<T>(to), duration);
    }
    // A damped oscillation around the value at the start by `punch` (see PunchTween.h).
    template <class G, class S, class V>
    static TweenHandle Punch(G&& getter, S&& setter, V punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f) {
        using T = tween_detail::ValueOfT<V>;
        return Add(
            pool::MakeShared<PunchTween<T>>(typename PunchTween<T>::Getter(std::forward<G>(getter)),
                                            typename PunchTween<T>::Setter(std::forward<S>(setter)),
                                            static_cast<T>(punch), duration, vibrato, elasticity));
    }
    // Calls `fn` once after `seconds` (next tick when 0). Kill the handle to cancel.
    static TweenHandle DelayedCall(float seconds, Callback<void()> fn,
                                   UpdateMode mode = UpdateMode::Scaled);
    static SequenceHandle NewSequence();

    // Kills every tween whose target is `target`, jumping each to its end first when
    // `complete`. Tweens of the target inside sequences stop moving it; the sequences go on.
    // Returns how many were killed. A null target matches nothing.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    // Live tweens and sequences (not counting those inside sequences).
    static int Count();
    // Live ones that are not paused: what can still change something on screen.
    static int PlayingCount();

    // Advances every tween by this frame's scaled or real time. Installed as the frame loop's
    // tween stage by Install().
    static void Tick();
    static void Step(float scaledDelta, float unscaledDelta);
    static void Install();
    // Removes the stage and drops every tween without callbacks.
    static void Uninstall();
    // Drops every tween without callbacks and restores the default ease (between tests, at
    // shut-down).
    static void Reset();

    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

  private:
    template <class T, class G, class S>
    static TweenHandle Make(typename ValueTween<T>::Kind kind, G&& getter, S&& setter, T start,
                            T end, float duration) {
        return Add(pool::MakeShared<ValueTween<T>>(
            kind, typename ValueTween<T>::Getter(std::forward<G>(getter)),
            typename ValueTween<T>::Setter(std::forward<S>(setter)), start, end, duration,
            DefaultEase()));
    }
    static TweenHandle Add(std::shared_ptr<Tween> tween);
};

}  // namespace eng
