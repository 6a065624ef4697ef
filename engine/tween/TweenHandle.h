/*
 * Wraps a shared pointer to a tween so that callers can set up, control and query it without first
 * asking whether there is one. Setters go through Do, which skips an empty handle and returns the
 * concrete handle type, so a chain on a sequence keeps the sequence's own calls. Only emptiness is
 * checked here: a call on a killed tween still reaches the Tween, which stays allocated while a
 * handle holds it.
 */
#pragma once
// Handles to tweens and sequences. A handle is cheap to copy, may be empty, and stays safe after
// its tween has died: every call on a dead or empty handle does nothing (and state reads as
// inactive), so "stop the running tween if there is one" is just `handle.Kill()`.
// Setters chain: Tweens::To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(...).
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

// Self is the deriving handle class itself. Setters return Self& rather than the base, which is
// why SetEase(...).Append(...) compiles on a SequenceHandle.
template <class Self>
class BasicTweenHandle {
  public:
    Self& SetEase(Ease ease) {
        return Do([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetEase(std::function<float(float)> curve) {
        return Do([&](Tween& t) { t.SetEase(std::move(curve)); });
    }
    Self& SetDelay(float seconds) {
        return Do([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self& SetUpdate(UpdateMode mode) {
        return Do([&](Tween& t) { t.SetUpdate(mode); });
    }
    Self& SetRelative(bool relative = true) {
        return Do([&](Tween& t) { t.SetRelative(relative); });
    }
    Self& SetTarget(const void* target) {
        return Do([&](Tween& t) { t.SetTarget(target); });
    }
    // Tweens::Step tests the link of a top-level tween before its pause flag, so a paused tween
    // ends with its link too.
    template <class T>
    Self& SetLink(const Ref<T>& object) {
        return Do([&](Tween& t) { t.SetLink(Ref<Object>(object.Get())); });
    }
    // The constraint keeps this overload to Object types. Without it a plain bool function pointer
    // would match T* better than the std::function overload below.
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Self& SetLink(T* object) {
        return Do([&](Tween& t) { t.SetLink(Ref<Object>(object)); });
    }
    Self& SetLink(std::function<bool()> alive) {
        return Do([&](Tween& t) { t.SetLink(std::move(alive)); });
    }

    Self& OnStart(Callback<void()> fn) {
        return Do([&](Tween& t) { t.OnStart(std::move(fn)); });
    }
    Self& OnUpdate(Callback<void()> fn) {
        return Do([&](Tween& t) { t.OnUpdate(std::move(fn)); });
    }
    Self& OnStepComplete(Callback<void()> fn) {
        return Do([&](Tween& t) { t.OnStepComplete(std::move(fn)); });
    }
    Self& OnComplete(Callback<void()> fn) {
        return Do([&](Tween& t) { t.OnComplete(std::move(fn)); });
    }
    Self& OnKill(Callback<void()> fn) {
        return Do([&](Tween& t) { t.OnKill(std::move(fn)); });
    }

    // Leaves t_ set, so Empty() is still false afterwards.
    void Kill(bool complete = false) const {
        if (t_) t_->Kill(complete);
    }
    void Complete(bool withCallbacks = false) const {
        if (t_) t_->Complete(withCallbacks);
    }
    Self& Pause() {
        return Do([](Tween& t) { t.Pause(); });
    }
    Self& Play() {
        return Do([](Tween& t) { t.Play(); });
    }

    bool IsActive() const { return t_ && t_->IsActive(); }
    bool IsPlaying() const { return t_ && t_->IsPlaying(); }
    bool IsComplete() const { return t_ && t_->IsComplete(); }
    // Reads 0 on an empty handle; ask Empty() where that must differ from a real 0.
    float Elapsed(bool includeLoops = true) const { return t_ ? t_->Elapsed(includeLoops) : 0; }
    float Duration(bool includeLoops = true) const { return t_ ? t_->Duration(includeLoops) : 0; }
    float ElapsedPercentage(bool includeLoops = true) const {
        return t_ ? t_->ElapsedPercentage(includeLoops) : 0;
    }
    int CompletedLoops() const { return t_ ? t_->CompletedLoops() : 0; }
    const void* Target() const { return t_ ? t_->Target() : nullptr; }

    Tween* Get() const { return t_.get(); }
    // Refers to the handle's own pointer, so Reset() or an assignment changes what the caller
    // sees; copy it to keep the tween.
    const std::shared_ptr<Tween>& Shared() const { return t_; }
    bool Empty() const { return t_ == nullptr; }
    // Forgets the tween (it keeps running).
    void Reset() { t_.reset(); }

  protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::shared_ptr<Tween> tween) : t_(std::move(tween)) {}

    // Runs f at once and at most once, so the setters' lambdas may capture by reference and move
    // their arguments out.
    template <class F>
    Self& Do(F&& f) {
        if (t_) f(*t_);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<Tween> t_;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : BasicTweenHandle(std::move(tween)) {}
};

class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> sequence)
        : BasicTweenHandle(std::move(sequence)) {}

    // A sequence is a tween: it can be kept, killed or nested like any other.
    operator TweenHandle() const { return TweenHandle(t_); }  // NOLINT

    // Once a sequence has taken the tween, Tweens::Step skips it because it has a parent_. Only
    // this handle is checked: an empty `tween` is passed on as null.
    SequenceHandle& Append(const TweenHandle& tween) {
        if (auto* s = seq()) s->Append(tween.Shared());
        return *this;
    }
    SequenceHandle& Join(const TweenHandle& tween) {
        if (auto* s = seq()) s->Join(tween.Shared());
        return *this;
    }
    SequenceHandle& Insert(float atTime, const TweenHandle& tween) {
        if (auto* s = seq()) s->Insert(atTime, tween.Shared());
        return *this;
    }
    SequenceHandle& AppendInterval(float seconds) {
        if (auto* s = seq()) s->AppendInterval(seconds);
        return *this;
    }
    SequenceHandle& PrependInterval(float seconds) {
        if (auto* s = seq()) s->PrependInterval(seconds);
        return *this;
    }
    SequenceHandle& AppendCallback(Callback<void()> fn) {
        if (auto* s = seq()) s->AppendCallback(std::move(fn));
        return *this;
    }
    SequenceHandle& InsertCallback(float atTime, Callback<void()> fn) {
        if (auto* s = seq()) s->InsertCallback(atTime, std::move(fn));
        return *this;
    }

  private:
    // The cast holds because a pointer gets in only through the constructor that takes a Sequence,
    // or by copying such a handle. New code that assigns t_ must keep to that. Null stays null.
    Sequence* seq() const { return static_cast<Sequence*>(t_.get()); }
};

}  // namespace eng
