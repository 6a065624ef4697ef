#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// A tween of nothing that calls a function when it ends.
class CallTween final : public Tween {
  public:
    CallTween(float seconds, Callback<void()> fn)
        : Tween(seconds, Ease::Linear), fn_(std::move(fn)) {}

  protected:
    void Apply(int, double, bool) override {}
    void Completed() override { fn_(); }
    void Release() override {
        Tween::Release();
        fn_.Reset();
    }

  private:
    TweenCallback fn_;
};

struct Registry {
    std::vector<std::shared_ptr<Tween>> active;
    std::vector<std::shared_ptr<Tween>> pending;  // created since the last tick
    bool ticking = false;
    int hookId = -1;
    Ease defaultEase = Ease::OutQuad;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
    R().pending.push_back(tween);
    return TweenHandle(std::move(tween));
}

TweenHandle Tweens::DelayedCall(float seconds, Callback<void()> fn, UpdateMode mode) {
    TweenHandle h = Add(pool::MakeShared<CallTween>(seconds, std::move(fn)));
    h.SetUpdate(mode);
    return h;
}

SequenceHandle Tweens::NewSequence() {
    auto seq = pool::MakeShared<Sequence>();
    R().pending.push_back(seq);
    return SequenceHandle(std::move(seq));
}

void Tweens::Tick() {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void Tweens::Step(float scaledDelta, float unscaledDelta) {
    Registry& r = R();
    if (r.ticking) return;  // a callback stepping the system again: ignore
    r.ticking = true;

    // Tweens created since the last tick join now, except those a sequence took.
    for (auto& t : r.pending) {
        if (!t->parent_) r.active.push_back(std::move(t));
    }
    r.pending.clear();

    // Tweens created by callbacks during this loop land in `pending`, so the index range is
    // stable; nothing is removed until the sweep below.
    const size_t count = r.active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *r.active[i];
        if (t.killed_ || t.parent_) continue;
        if (t.LinkDead()) {
            t.Die(true);
            continue;
        }
        if (t.paused_) continue;
        t.Advance(t.mode_ == UpdateMode::Unscaled ? unscaledDelta : scaledDelta);
    }

    for (auto& t : r.active) {
        if (t->killed_ && !t->parent_) t->Release();
    }
    std::erase_if(r.active,
                  [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->parent_; });
    r.ticking = false;
}

namespace {

// Runs `fn` on every live top-level tween that existed when called (tweens created by the
// callbacks it triggers are left alone).
template <class F>
void ForEachLive(F&& fn) {
    Registry& r = R();
    const size_t active = r.active.size();
    const size_t pending = r.pending.size();
    for (size_t i = 0; i < active && i < r.active.size(); ++i) {
        std::shared_ptr<Tween> t = r.active[i];
        fn(*t);
    }
    for (size_t i = 0; i < pending && i < r.pending.size(); ++i) {
        std::shared_ptr<Tween> t = r.pending[i];
        fn(*t);
    }
}

}  // namespace

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    ForEachLive([&](Tween& t) {
        if (t.killed_ || t.parent_) return;
        if (t.target_ == target) {
            t.Kill(complete);
            ++killed;
        } else {
            killed += t.KillNested(target, complete);
        }
    });
    return killed;
}

int Tweens::KillAll(bool complete) {
    int killed = 0;
    ForEachLive([&](Tween& t) {
        if (t.killed_ || t.parent_) return;
        t.Kill(complete);
        ++killed;
    });
    return killed;
}

bool Tweens::IsTweening(const void* target) {
    if (!target) return false;
    bool found = false;
    ForEachLive([&](Tween& t) {
        if (found || t.killed_ || t.parent_) return;
        found = t.target_ == target || t.HasNestedWith(target);
    });
    return found;
}

int Tweens::Count() {
    int n = 0;
    ForEachLive([&](Tween& t) {
        if (!t.killed_ && !t.parent_) ++n;
    });
    return n;
}

int Tweens::PlayingCount() {
    int n = 0;
    ForEachLive([&](Tween& t) {
        if (!t.killed_ && !t.parent_ && !t.paused_) ++n;
    });
    return n;
}

void Tweens::Install() {
    Registry& r = R();
    if (r.hookId >= 0) FrameLoop::RemoveHook(r.hookId);
    r.hookId = FrameLoop::AddHook(FrameStage::Tweens, [] { Tweens::Tick(); });
}

void Tweens::Uninstall() {
    Registry& r = R();
    if (r.hookId >= 0) FrameLoop::RemoveHook(r.hookId);
    r.hookId = -1;
    Reset();
}

void Tweens::Reset() {
    Registry& r = R();
    if (r.ticking) {
        // Called from a callback: the sweep at the end of this tick drops them.
        for (auto& t : r.active) t->Die(true);
        for (auto& t : r.pending) t->Die(true);
        return;
    }
    std::vector<std::shared_ptr<Tween>> dead;
    dead.swap(r.active);
    dead.insert(dead.end(), r.pending.begin(), r.pending.end());
    r.pending.clear();
    for (auto& t : dead) {
        t->Die(true);
        t->Release();
    }
    r.defaultEase = Ease::OutQuad;
}

void Tweens::SetDefaultEase(Ease ease) {
    R().defaultEase = ease;
}

Ease Tweens::DefaultEase() {
    return R().defaultEase;
}

}  // namespace eng
