/*
 * Ends tweens early in different ways: by target, all at once, through their handle, from inside
 * callbacks and through a link to an owner. After each kill the tests advance a few more frames,
 * since a killed tween must not only stop but also stay untouched. Most kills are tried where the
 * system is busy, in the middle of a tick or inside a sequence, where the remaining tweens must
 * carry on correctly. The count of writes to a value shows whether a tween touched it at all,
 * which the value alone can't.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using eng::Tweens;

using Killing = TweenTest;

TEST_F(Killing, ByTargetWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        // The first pass leaves the tween on b running, and it would spoil the counts of the
        // second.
        Tweens::Reset();
        int shipA = 0, shipB = 0;  // stand-ins for two objects
        Value a1, a2, b;
        int completes = 0, kills = 0;
        LinearTo(a1, 1.0f, 1.0f).SetTarget(&shipA).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
        // Still waiting out its delay at the kill, yet it counts as active and is found by its
        // target.
        LinearTo(a2, 2.0f, 1.0f).SetTarget(&shipA).SetDelay(3.0f);
        LinearTo(b, 1.0f, 1.0f).SetTarget(&shipB);
        Frame(0.5f);
        EXPECT_TRUE(Tweens::IsTweening(&shipA));
        EXPECT_EQ(Tweens::Count(), 3);

        EXPECT_EQ(Tweens::Kill(&shipA, complete), 2);
        EXPECT_EQ(a1.v, complete ? 1.0f : 0.5f);
        EXPECT_EQ(a2.v, complete ? 2.0f : 0.0f) << "a delayed tween completes too";
        // Only a completing kill reports completion; OnKill fires either way.
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(Tweens::IsTweening(&shipA));
        EXPECT_TRUE(Tweens::IsTweening(&shipB));

        Frame(0.25f);
        EXPECT_EQ(a1.v, complete ? 1.0f : 0.5f) << "killed tweens stay where they stopped";
        // The tween of the other target runs on: 0.5 + 0.25 s of a 1 s tween to 1.
        EXPECT_FLOAT_EQ(b.v, 0.75f);
        EXPECT_EQ(Tweens::Count(), 1);
        // A null target matches nothing rather than everything.
        EXPECT_EQ(Tweens::Kill(nullptr), 0);
    }
}

TEST_F(Killing, ByTargetReachesTweensInsideSequences) {
    for (bool complete : {false, true}) {
        Tweens::Reset();
        int card = 0;
        Value scale, later, other;
        bool sequenceDone = false;
        Tweens::NewSequence()
            .Append(LinearTo(scale, 2.0f, 1.0f).SetTarget(&card))
            .Join(LinearTo(other, 1.0f, 1.0f))
            .Append(LinearTo(later, 3.0f, 1.0f).SetTarget(&card))
            .OnComplete([&] { sequenceDone = true; });
        Frame(0.25f);
        EXPECT_TRUE(Tweens::IsTweening(&card));
        // Counts the two inner tweens, including the one whose turn in the sequence has not come.
        EXPECT_EQ(Tweens::Kill(&card, complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(&card));
        // Brings the time to 2.25 s, past the sequence's 2 s, so it must have finished and had its
        // chance to write again.
        Frames(8, 0.25f);
        // Stopped where it was, or finished at once; either way the sequence no longer moves it.
        EXPECT_FLOAT_EQ(scale.v, complete ? 2.0f : 0.5f);
        EXPECT_EQ(later.v, complete ? 3.0f : 0.0f);
        // One write comes from the completing kill; a second would mean the sequence still played
        // the tween.
        EXPECT_EQ(later.writes, complete ? 1 : 0);
        EXPECT_EQ(other.v, 1.0f);
        EXPECT_TRUE(sequenceDone) << "the rest of the sequence carries on";
    }
}

TEST_F(Killing, KillAllAndKillFromOwnUpdate) {
    Value a, b;
    // Declared before the assignment because the callback captures it by reference and uses it
    // later.
    eng::TweenHandle self;
    self = LinearTo(a, 1.0f, 1.0f).OnUpdate([&] {
        if (a.v >= 0.5f) self.Kill();
    });
    LinearTo(b, 1.0f, 1.0f);
    Frames(4, 0.25f);
    // Reached on the second of the four frames; the other two must not move it.
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_EQ(b.v, 1.0f);
    EXPECT_FALSE(self.IsActive());

    Value c, d;
    LinearTo(c, 1.0f, 1.0f);
    LinearTo(d, 1.0f, 1.0f);
    Frame(0.25f);
    // A count of 2 also shows that neither a nor b was left behind.
    EXPECT_EQ(Tweens::KillAll(), 2);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(c.v, 0.25f);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Killing, OneTweensCallbackKillingOthersMidTick) {
    int target = 0;
    Value first, later, early;
    LinearTo(early, 1.0f, 1.0f).SetTarget(&target);
    // Tweens move in the order they were created, so this kill falls between the moves of early
    // and later.
    LinearTo(first, 1.0f, 1.0f).OnUpdate([&] { Tweens::Kill(&target); });
    LinearTo(later, 1.0f, 1.0f).SetTarget(&target);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(early.v, 0.25f) << "already moved this tick";
    EXPECT_EQ(later.writes, 0) << "killed before its turn";
    Frame(0.25f);
    EXPECT_FLOAT_EQ(first.v, 0.5f);
    EXPECT_FLOAT_EQ(early.v, 0.25f);
}

TEST_F(Killing, CompletingOrKillingFromInsideCallbacks) {
    // A tween completed from its own update ends at once with its end value and one OnComplete.
    Value x;
    int completes = 0, kills = 0;
    eng::TweenHandle h;
    h = LinearTo(x, 4.0f, 1.0f)
            .OnUpdate([&] { h.Complete(); })
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
    Frame(0.25f);
    EXPECT_EQ(x.v, 4.0f);
    EXPECT_EQ(completes, 1);
    // A tween that completes also reports OnKill, once.
    EXPECT_EQ(kills, 1);

    // A sequence killed (with completion) by one of its own inner callbacks.
    Value y, z;
    int seqCompletes = 0;
    eng::SequenceHandle seq;
    seq = Tweens::NewSequence()
              .Append(LinearTo(y, 1.0f, 0.5f))
              .AppendCallback([&] { seq.Kill(true); })
              .Append(LinearTo(z, 1.0f, 0.5f))
              .OnComplete([&] { ++seqCompletes; });
    // The callback falls due at 0.5 s. Only the completing kill can bring z to its end by 0.75 s;
    // played normally it would be half way.
    Frames(3, 0.25f);
    EXPECT_EQ(y.v, 1.0f);
    EXPECT_EQ(z.v, 1.0f);
    EXPECT_EQ(seqCompletes, 1);
    EXPECT_FALSE(seq.IsActive());

    // Killing everything from a callback, or resetting the system mid-tick, is safe too.
    Value p, q;
    // p moves first and kills q before its turn, so q is not written even once.
    LinearTo(p, 1.0f, 1.0f).OnUpdate([] { Tweens::KillAll(); });
    LinearTo(q, 1.0f, 1.0f);
    Frame(0.25f);
    EXPECT_EQ(q.writes, 0);
    Value r, s;
    // Reset removes the very tween whose callback is running; r keeps the single write made before
    // it.
    LinearTo(r, 1.0f, 1.0f).OnUpdate([] { Tweens::Reset(); });
    LinearTo(s, 1.0f, 1.0f);
    Frame(0.25f);
    EXPECT_EQ(s.writes, 0);
    Frame(0.25f);
    EXPECT_EQ(r.writes, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Killing, LinkedTweensDieSilentlyWhenTheirOwnerGoes) {
    bool alive = true;
    Value x, y, z;
    int callbacks = 0;
    LinearTo(x, 1.0f, 1.0f)
        .SetLink([&] { return alive; })
        .OnComplete([&] { ++callbacks; })
        .OnKill([&] { ++callbacks; });
    // Inside a sequence the linked tween drops out (also when a loop rewinds) and the others
    // carry on.
    bool seqDone = false;
    Tweens::NewSequence()
        .Append(LinearTo(y, 1.0f, 1.0f).SetLink([&] { return alive; }))
        .Join(LinearTo(z, 1.0f, 1.0f))
        .SetLoops(2)
        .OnComplete([&] { seqDone = true; });
    Value w;
    auto completeLater =
        LinearTo(w, 1.0f, 1.0f).SetLink([&] { return alive; }).OnComplete([&] { ++callbacks; });
    Frame(0.5f);
    alive = false;
    const int writes = x.writes + y.writes + w.writes;
    // Called before any tick could notice that the owner is gone, so Complete itself has to ask
    // the link and then write and report nothing.
    completeLater.Complete();
    // The total of 2.5 s passes both 1 s loops of the sequence; the rewind between them must not
    // bring y back.
    Frames(8, 0.25f);
    EXPECT_EQ(x.writes + y.writes + w.writes, writes) << "never touched after the owner died";
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(z.v, 1.0f);
    EXPECT_TRUE(seqDone);
    EXPECT_EQ(Tweens::Count(), 0);
}
