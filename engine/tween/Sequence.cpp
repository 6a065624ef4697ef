/*
 * Plays tweens and callbacks along one timeline, each entry holding its start and end in seconds.
 * While the sequence is being built, Adopt checks a tween and Place gives it a slot; Startup then
 * sorts the entries once. On each move Apply turns loop and progress into a timeline position, and
 * MoveTo carries the children there from the last one, in list order going forward and in reverse
 * going back. pass_ and cursor_ carry that state between moves, so both must be updated together
 * with the children.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StableSort.h"

namespace eng {
namespace {

// NaN, infinite and negative times count as 0.
double Clean(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

}  // namespace

Sequence::Sequence() : Tween(0, Ease::Linear) {}

bool Sequence::CanEdit() const {
    if (killed_ || complete_) {
        Log::Error("Sequence: cannot change a sequence that has finished or been killed");
        return false;
    }
    if (started_) {
        Log::Error("Sequence: cannot change a sequence once it has started");
        return false;
    }
    // The outer sequence worked out this one's end when it was added, so a later change of length
    // would not reach it.
    if (parent_) {
        Log::Error("Sequence: cannot change a sequence inside another sequence");
        return false;
    }
    return true;
}

// Every check comes before the first write, so a refused tween is left unchanged. Setting parent_
// also makes SetDelay and SetLoops ignore later calls, which keeps the times Place computes valid.
bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!CanEdit()) return false;
    if (!tween) {
        Log::Error("Sequence: cannot add an empty tween");
        return false;
    }
    for (Tween* t = this; t; t = t->parent_) {
        if (t == tween.get()) {
            Log::Error("Sequence: cannot add a sequence to itself");
            return false;
        }
    }
    if (tween->parent_ || tween->started_ || tween->delayElapsed_ > 0 || tween->killed_ ||
        tween->complete_) {
        Log::Error(
            "Sequence: a tween that is running, finished or in another sequence cannot be "
            "added");
        return false;
    }
    // An endless tween has an infinite FullDuration, which would make the timeline infinite too.
    if (tween->loops_ < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    tween->paused_ = false;
    return true;
}

// A tween placed at 2 with a delay of 0.5 and two loops of 1 second gets start 2.5 and end 4.5.
// lastPlaced_ stays at 2, before the delay, so a joined tween applies its own delay from there.
void Sequence::Place(std::shared_ptr<Tween> tween, double at) {
    Entry e;
    e.start = at + tween->delay_;
    e.end = e.start + tween->FullDuration();
    duration_ = static_cast<float>(std::max<double>(duration_, e.end));
    lastPlaced_ = at;
    e.tween = std::move(tween);
    entries_.push_back(std::move(e));
}

bool Sequence::Append(std::shared_ptr<Tween> tween) {
    if (!Adopt(tween)) return false;
    Place(std::move(tween), duration_);
    return true;
}

bool Sequence::Join(std::shared_ptr<Tween> tween) {
    if (!Adopt(tween)) return false;
    Place(std::move(tween), lastPlaced_);
    return true;
}

bool Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
    if (!Adopt(tween)) return false;
    Place(std::move(tween), Clean(atTime));
    return true;
}

void Sequence::AppendInterval(float seconds) {
    if (!CanEdit()) return;
    duration_ += static_cast<float>(Clean(seconds));
}

// lastPlaced_ shifts with the entries, so a later Join still lines up with the same tween.
void Sequence::PrependInterval(float seconds) {
    if (!CanEdit()) return;
    const double s = Clean(seconds);
    for (Entry& e : entries_) {
        e.start += s;
        e.end += s;
    }
    lastPlaced_ += s;
    duration_ += static_cast<float>(s);
}

void Sequence::AppendCallback(Callback<void()> fn) {
    InsertCallback(duration_, std::move(fn));
}

// lastPlaced_ is left alone, so a Join after this pairs with the last tween, not with the
// callback.
void Sequence::InsertCallback(float atTime, Callback<void()> fn) {
    if (!CanEdit()) return;
    Entry e;
    e.callback = TweenCallback(std::move(fn));
    e.start = e.end = Clean(atTime);
    duration_ = static_cast<float>(std::max<double>(duration_, e.start));
    entries_.push_back(std::move(e));
}

void Sequence::Startup() {
    // Earlier entries first, so a tween that follows another on the same value starts from
    // where the first one ended.
    eng::StableSort(entries_.begin(), entries_.end(),
                    [](const Entry& a, const Entry& b) { return a.start < b.start; });
    pass_ = -1;
    cursor_ = -1;
}

// A sequence with three incremental loops that is itself shifted by 2 runs gives its children 2 *
// 3 + 1 = 7 in pass 1. pass_ is still -1 when an outer sequence calls this before the start, hence
// the max.
void Sequence::PassOffsets() {
    int offset = RunOffset() * RunSteps();
    if (loopType() == LoopType::Incremental) offset += std::max(pass_, 0);
    for (Entry& e : entries_) {
        if (e.tween && e.tween->runOffset_ != offset) e.tween->SetRunOffset(offset);
    }
}

void Sequence::SetRunOffset(int runs) {
    Tween::SetRunOffset(runs);
    PassOffsets();
}

// Goes in reverse so that, where tweens share a value, the earliest one writes last and leaves its
// own start value. Children that never started have nothing to undo.
void Sequence::Rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->tween && it->tween->started_ && !it->tween->killed_) {
            it->tween->Goto(-1, false, false);
        }
    }
}

void Sequence::Apply(int loop, double progress, bool internal) {
    // Odd yoyo loops are mirrored: on a linear 4 second timeline, loop 1 at progress 0.25 gives p
    // = 0.75 and time 3.
    const bool backwards = loopType() == LoopType::Yoyo && (loop & 1);
    const double p = backwards ? 1.0 - progress : progress;
    // A linear timeline keeps double precision, so nested tweens start on the exact frame.
    const double t = HasLinearEase() ? p : EaseAt(static_cast<float>(p));
    const double time =
        std::clamp(static_cast<double>(duration_) * t, 0.0, static_cast<double>(duration_));
    if (loop != pass_) {
        // A yoyo turn is not a new pass: the children already stand at the end, and the falling
        // time plays them backwards.
        const bool newPass = pass_ < 0 || loopType() != LoopType::Yoyo;
        const bool ranBefore = pass_ >= 0;
        pass_ = loop;
        if (newPass) {
            // Offsets go before Rewind, so its Apply calls already run with the new pass's offset.
            // The cursor then returns to -1, below every start, so a callback at 0 fires again.
            PassOffsets();
            if (ranBefore) Rewind();
            cursor_ = -1;
        }
    }
    const double from = cursor_;
    cursor_ = time;
    MoveTo(from, time, internal);
}

void Sequence::MoveTo(double from, double to, bool internal) {
    if (to >= from) {
        for (Entry& e : entries_) {
            if (!e.tween) {
                // The start is excluded and the end included: a callback at 2 fires on the move
                // from 1.9 to 2 and not on the next one from 2.
                if (internal && from < e.start && e.start <= to) e.callback();
            } else {
                Tween& child = *e.tween;
                if (child.killed_ || to < e.start) continue;
                if (from >= e.end && child.complete_) continue;
                if (child.LinkDead()) {
                    child.killed_ = true;  // its object is gone: drop it silently
                    continue;
                }
                // A position past the child's end is cut to its full duration, so a child that a
                // long step jumps over still lands on its end value.
                child.GotoLive(to - e.start, internal, internal);
            }
            if (Aborted()) return;
        }
    } else {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            Entry& e = *it;
            if (!e.tween) {
                // The bounds are mirrored here, so a callback at the very end does not fire a
                // second time when a yoyo turns round.
                if (internal && to <= e.start && e.start < from) e.callback();
            } else {
                Tween& child = *e.tween;
                if (child.killed_ || !child.started_ || to >= e.end || from < e.start) continue;
                if (child.LinkDead()) {
                    child.killed_ = true;
                    continue;
                }
                // The position is negative when the move goes back past the child's start, which
                // puts the child at its beginning.
                child.GotoLive(to - e.start, internal, internal);
            }
            // A child's callback may have killed this sequence or asked it to complete, so the
            // rest of the move is dropped.
            if (Aborted()) return;
        }
    }
}

void Sequence::Release() {
    Tween::Release();
    // The list is emptied before the children let go of their functions, so whatever runs as
    // captured objects are destroyed finds no entries here.
    Entries entries = std::move(entries_);
    entries_.clear();
    for (Entry& e : entries) {
        if (e.tween) e.tween->Release();
    }
}

// A matching nested sequence counts as one and is not searched further. Killed children keep their
// entries, and MoveTo passes over them.
int Sequence::KillNested(const void* target, bool complete) {
    int killed = 0;
    for (Entry& e : entries_) {
        if (!e.tween || e.tween->killed_) continue;
        if (target && e.tween->target_ == target) {
            e.tween->Kill(complete);
            ++killed;
        } else {
            killed += e.tween->KillNested(target, complete);
        }
    }
    return killed;
}

bool Sequence::HasNestedWith(const void* target) const {
    for (const Entry& e : entries_) {
        if (!e.tween || e.tween->killed_) continue;
        if (e.tween->target_ == target || e.tween->HasNestedWith(target)) return true;
    }
    return false;
}

}  // namespace eng
