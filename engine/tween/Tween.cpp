/*
 * Moves a tween through its delay, loops and end, firing its callbacks on the way. For a tween of
 * its own, Advance turns frame time into a position and RunTopLevel wraps the move; a nested tween
 * is moved by its sequence instead. GotoLive and GotoAnywhere then turn the position into a loop
 * and a progress for the virtual Apply. Callbacks may kill or complete the tween in the middle of
 * a move, so Aborted is checked before the move carries on, and a Complete asked for meanwhile
 * waits until it has unwound.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace eng {
namespace {

// An endless tween that falls this many loops behind (a long hitch) skips the missed loops
// instead of replaying each one.
constexpr int kMaxLoopCatchUp = 64;
// Loop counts below this are exact as an int.
constexpr double kFastLoopLimit = 1e9;

// "Ping-Pong" and "ping_pong" both become "pingpong". The cast to unsigned char matters because
// std::tolower is undefined for negative values.
std::string Fold(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '_') continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

std::string_view LoopTypeName(LoopType type) {
    switch (type) {
        case LoopType::Restart:
            return "Restart";
        case LoopType::Yoyo:
            return "Yoyo";
        case LoopType::Incremental:
            return "Incremental";
    }
    return {};
}

std::optional<LoopType> ParseLoopType(std::string_view name) {
    const std::string f = Fold(name);
    if (f == "restart") return LoopType::Restart;
    if (f == "yoyo" || f == "backandforth" || f == "pingpong") return LoopType::Yoyo;
    if (f == "incremental") return LoopType::Incremental;
    return std::nullopt;
}

// A NaN, infinite or negative duration becomes 0, and such a tween reaches its end on its first
// move.
Tween::Tween(float duration, Ease ease)
    : duration_(std::isfinite(duration) && duration > 0 ? duration : 0), ease_(ease) {}

// --- settings ---

void Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EaseAt prefers the curve, so an old one has to go for the new ease to take effect.
    curve_ = nullptr;
}

void Tween::SetEase(std::function<float(float)> curve) {
    // An empty function brings back the ease set before.
    curve_ = std::move(curve);
}

void Tween::SetDelay(float seconds) {
    // Once nested, the delay is already part of the entry's start time in the sequence.
    if (started_ || parent_) return;
    delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void Tween::SetLoops(int loops, LoopType type) {
    if (started_ || parent_) return;
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void Tween::SetUpdate(UpdateMode mode) {
    mode_ = mode;
}

void Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
}

void Tween::SetTarget(const void* target) {
    target_ = target;
}

void Tween::SetLink(Ref<Object> object) {
    // A dead tween accepts no link or callback, so nothing is stored again after Release has
    // dropped them.
    if (killed_) return;
    linked_ = true;
    link_ = object;
}

void Tween::SetLink(std::function<bool()> alive) {
    if (!killed_) alive_ = std::move(alive);
}

void Tween::OnStart(Callback<void()> fn) {
    if (!killed_) onStart_ = std::move(fn);
}
void Tween::OnUpdate(Callback<void()> fn) {
    if (!killed_) onUpdate_ = std::move(fn);
}
void Tween::OnStepComplete(Callback<void()> fn) {
    if (!killed_) onStepComplete_ = std::move(fn);
}
void Tween::OnComplete(Callback<void()> fn) {
    if (!killed_) onComplete_ = std::move(fn);
}
void Tween::OnKill(Callback<void()> fn) {
    if (!killed_) onKill_ = std::move(fn);
}

// --- state ---

bool Tween::IsActive() const {
    // A finished child still counts as active while its sequence does, because a later loop or a
    // yoyo can play it again.
    if (killed_ || complete_) return parent_ && !killed_ && parent_->IsActive();
    return !parent_ || parent_->IsActive();
}

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    return parent_ ? parent_->IsPlaying() : !paused_;
}

double Tween::FullDuration() const {
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return static_cast<double>(duration_) * loops_;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position_);
    // At the end of three 1 second loops position_ is 3 and loop_ is 2, so this gives a full 1 and
    // not 0.
    return static_cast<float>(std::clamp(position_ - static_cast<double>(loop_) * duration_, 0.0,
                                         static_cast<double>(duration_)));
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? static_cast<float>(FullDuration()) : duration_;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const double full = includeLoops ? FullDuration() : duration_;
    // An endless tween has no overall fraction, so it reports that of the current loop; one
    // without length is either 0 or 1.
    if (!(full > 0) || std::isinf(full)) {
        if (duration_ <= 0) return complete_ ? 1.0f : 0.0f;
        return Elapsed(false) / duration_;
    }
    return static_cast<float>(
        std::clamp((includeLoops ? position_ : Elapsed(false)) / full, 0.0, 1.0));
}

// --- lifecycle ---

Tween* Tween::Root() {
    Tween* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Tween::Die(bool silent) {
    if (killed_) return;
    // Set before the callback, so a Kill or Complete called from onKill_ returns at once.
    killed_ = true;
    if (!silent) onKill_();
}

// Has to come after Die, since onKill_ is dropped here too.
void Tween::Release() {
    curve_ = nullptr;
    alive_ = nullptr;
    link_.Reset();
    onStart_.Reset();
    onUpdate_.Reset();
    onStepComplete_.Reset();
    onComplete_.Reset();
    onKill_.Reset();
}

void Tween::GotoLive(double position, bool own, bool internal) {
    // Most moves stay inside the loop the tween is in: no start, no loop end, no completion.
    // They take this short road, kept apart from the general one so it stays cheap.
    if (started_ && !complete_ && duration_ > 0 && position >= 0) {
        const double loops = position / duration_;  // not negative, so a cast is its floor
        // The limit is tested before the cast, which is undefined for a value too large for an
        // int. Reaching the full duration is left to GotoAnywhere, which handles completion.
        if (loops < kFastLoopLimit && static_cast<int>(loops) == loop_ &&
            (loops_ < 0 || (loop_ < loops_ && position < FullDuration()))) {
            position_ = position;
            Apply(loop_,
                  std::clamp((position - static_cast<double>(loop_) * duration_) / duration_, 0.0,
                             1.0),
                  internal);
            if (Aborted()) return;
            if (own) onUpdate_();
            if (Aborted()) return;
            complete_ = false;
            return;
        }
    }
    GotoAnywhere(position, own, internal);
}

// The general move: starts, loop ends (each one finished on the way), completion, rewinds.
void Tween::GotoAnywhere(double position, bool own, bool internal) {
    if (!started_) {
        if (position < 0) return;  // rewinding something that never ran
        // Set before Startup and onStart_, so timing settings changed from there are already
        // ignored.
        started_ = true;
        Startup();
        if (own) onStart_();
        if (Aborted()) return;
    }
    if (loops_ < 0 && duration_ <= 0) loops_ = 1;  // an endless loop of nothing plays once
    const bool endless = loops_ < 0;
    const int lastLoop = endless ? std::numeric_limits<int>::max() : loops_ - 1;

    int loop = 0;
    double progress = 0;
    bool atEnd = false;
    if (position < 0) {
        position = 0;
    } else if (duration_ <= 0) {
        loop = lastLoop;
        progress = 1;
        atEnd = true;
        position = 0;
    } else if (!endless && position >= FullDuration()) {
        // The end belongs to the last loop: three loops of 2 seconds at position 6 give loop 2 at
        // progress 1, where the division would give loop 3 at progress 0.
        loop = lastLoop;
        progress = 1;
        atEnd = true;
        position = FullDuration();
    } else {
        // With a duration of 2, position 5 gives loop 2 and progress 0.5.
        const double loops = std::floor(position / duration_);
        loop = loops >= static_cast<double>(lastLoop) ? lastLoop : static_cast<int>(loops);
        progress =
            std::clamp((position - static_cast<double>(loop) * duration_) / duration_, 0.0, 1.0);
    }

    // Moving forward over loop ends finishes each loop on the way, so sequences run every step
    // and OnStepComplete fires once per loop.
    if (loop > loop_) {
        // Going from loop 0 to 100 sets loop_ to 99, so just that loop is finished and
        // onStepComplete_ fires once. A gap of exactly 64 is still replayed loop by loop.
        if (endless && loop - loop_ > kMaxLoopCatchUp) loop_ = loop - 1;
        while (loop_ < loop) {
            Apply(loop_, 1.0, internal);
            if (Aborted()) return;
            // Counted before the callback, so CompletedLoops already includes the loop that just
            // ended.
            ++loop_;
            if (own) onStepComplete_();
            if (Aborted()) return;
        }
    }
    // Moving back to an earlier loop lands here directly, without finishing loops or firing step
    // callbacks.
    loop_ = loop;
    position_ = position;
    Apply(loop, progress, internal);
    if (Aborted()) return;
    if (own) onUpdate_();
    if (Aborted()) return;

    if (!atEnd) {
        // A tween moved back from its end is live again and can complete a second time.
        complete_ = false;
        return;
    }
    // A repeated move to the end still applies the end value but does not fire the end callbacks
    // again.
    if (complete_) return;
    complete_ = true;
    if (own) {
        onStepComplete_();
        if (Aborted()) return;
        Completed();
        if (Aborted()) return;
        onComplete_();
    }
}

void Tween::RunTopLevel(double position, bool internal, bool linkChecked) {
    // While this is above 0, Complete only records its request, so a callback cannot start a
    // second move inside this one.
    ++busy_;
    if (linkChecked) {
        GotoLive(position, true, internal);
    } else {
        Goto(position, true, internal);
    }
    --busy_;
    if (busy_ > 0) return;
    if (completeRequested_ && !killed_) {
        // Cleared first, because Aborted would otherwise stop the completing run at its first
        // check.
        completeRequested_ = false;
        Complete(completeWithCallbacks_);
        return;
    }
    completeRequested_ = false;
    // The tween dies only after the whole move, so onKill_ follows onComplete_.
    if (complete_ && !killed_) Die(false);
}

void Tween::Advance(float dt) {
    if (killed_ || paused_ || parent_) return;
    if (!started_ && delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time left over from the delay goes into the first move: with a delay of 0.5, 0.4 elapsed
        // and a dt of 0.25, the tween starts at about 0.15.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    RunTopLevel(position_ + dt, true, true);
}

// --- control ---

void Tween::Kill(bool complete) {
    if (killed_) return;
    // The jump to the end is skipped while the outermost sequence is in the middle of a move, as
    // the tween's own Apply may still be running.
    if (parent_) {
        // Inside a sequence: the tween goes inert and the sequence carries on without it.
        if (complete && Root()->busy_ == 0) Goto(FullDuration(), false, false);
        killed_ = true;
        return;
    }
    if (complete) {
        Complete(false);
        return;
    }
    Die(false);
}

void Tween::Complete(bool withCallbacks) {
    if (killed_ || parent_ || completing_) return;
    if (busy_ > 0) {
        // Asked from one of its own callbacks: finish once the current update has unwound.
        completeRequested_ = true;
        completeWithCallbacks_ = withCallbacks;
        return;
    }
    // An endless tween needs a finite end: in loop 4, loops_ becomes 5, so FullDuration is the end
    // of the current loop.
    if (loops_ < 0) loops_ = std::max(loop_ + 1, 1);
    completing_ = true;  // callbacks asking to complete again are answered by this run
    // withCallbacks covers only what a sequence jumps over; RunTopLevel fires the tween's own
    // callbacks either way.
    if (!complete_) RunTopLevel(FullDuration(), withCallbacks);
    completing_ = false;
    // A request made from onComplete_ arrives with complete_ already set, so the run is skipped
    // and only the kill remains.
    if (!killed_) Die(false);
}

void Tween::Pause() {
    if (!parent_) paused_ = true;
}

void Tween::Play() {
    if (!parent_) paused_ = false;
}

}  // namespace eng
