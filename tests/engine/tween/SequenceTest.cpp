/*
 * Builds sequences of tweens, gaps and callbacks, steps the clock by hand and checks where the
 * values stand at chosen moments. A sequence is laid out fully before its first tick, then drives
 * its nested tweens along one timeline, which loops, eases and delays act on as a whole. Apart
 * from one frame of 1/60 s the steps are 0.25 or 0.5 s, which floats hold exactly, so ticks land
 * right on the boundaries between tweens.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Time;
using eng::Tweens;

using Sequences = TweenTest;

namespace {

std::string At(const char* what) {
    return std::string(what) + "@" + std::to_string(Time::time());
}

}  // namespace

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Value a, b, c, d;
    std::vector<std::string> calls;
    // Join starts together with the last appended tween and Insert at a given time. Both end
    // before 2 here, so neither lengthens the sequence: 1 + 1 + 0.5 = 2.5.
    auto seq = Tweens::NewSequence()
                   .Append(LinearTo(a, 1.0f, 1.0f))         // 0 .. 1
                   .Append(LinearTo(b, 2.0f, 1.0f))         // 1 .. 2
                   .Join(LinearTo(c, 4.0f, 0.5f))           // 1 .. 1.5
                   .Insert(0.5f, LinearTo(d, 1.0f, 0.25f))  // 0.5 .. 0.75
                   .AppendInterval(0.5f)                    // ends at 2.5
                   .AppendCallback([&] { calls.push_back(At("end")); })
                   .InsertCallback(0.25f, [&] { calls.push_back(At("quarter")); })
                   .OnComplete([&] { calls.push_back(At("complete")); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens::Count(), 1) << "the nested tweens belong to the sequence";

    Frame(0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{At("quarter")}));
    Frames(2, 0.25f);  // 0.75
    EXPECT_FLOAT_EQ(a.v, 0.75f);
    EXPECT_EQ(d.v, 1.0f);
    // A nested tween must not touch its value before the timeline reaches it, not even to write
    // its start.
    EXPECT_EQ(b.writes, 0) << "not reached yet";
    Frames(2, 0.25f);  // 1.25
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FLOAT_EQ(c.v, 2.0f);
    Frames(3, 0.25f);  // 2.0
    EXPECT_EQ(b.v, 2.0f);
    EXPECT_EQ(c.v, 4.0f);
    Frame(0.25f);  // 2.25: inside the interval
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(seq.IsActive());
    // This tick reaches 2.5, where the appended callback sits. It runs in the same tick as
    // OnComplete, and before it.
    Frame(0.25f);
    const std::string quarter = "quarter@" + std::to_string(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{quarter, At("end"), At("complete")}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, PrependIntervalAndNestedDelaysShiftTheTimeline) {
    Value a, b;
    auto seq = Tweens::NewSequence()
                   .Append(LinearTo(a, 1.0f, 1.0f))
                   .PrependInterval(0.5f)
                   .Append(LinearTo(b, 1.0f, 0.5f).SetDelay(0.25f));
    // 0.5 + 1 + 0.25 + 0.5 = 2.25. The prepended gap moves the tween already there to 0.5 .. 1.5,
    // and the nested delay counts as part of the length, so b moves from 1.75 to 2.25.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    Frames(4, 0.25f);  // 1.0
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    Frames(3, 0.25f);  // 1.75: b waits out its delay until 1.75
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_NEAR(b.v, 0.0f, 1e-6f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
}

TEST_F(Sequences, ATweenFollowingAnotherOnTheSameValueStartsWhereItEnded) {
    // Tilt to -15, to +15, back to 0, looping from the start.
    Value angle;
    auto seq = Tweens::NewSequence()
                   .Append(LinearTo(angle, -15.0f, 0.5f))
                   .Append(LinearTo(angle, 15.0f, 0.5f))
                   .Append(LinearTo(angle, 0.0f, 0.5f))
                   .SetLoops(2, LoopType::Restart);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(angle.v, -7.5f);
    Frames(2, 0.25f);  // 0.75: half way from -15 to +15
    // Shows that the second tween took its start from where the first one ended. Had it started
    // from the 0 the value held when the sequence was built, it would be at 7.5 here.
    EXPECT_FLOAT_EQ(angle.v, 0.0f);
    Frames(3, 0.25f);  // 1.5: first loop done
    EXPECT_EQ(angle.v, 0.0f);
    Frame(0.25f);  // second loop replays the same path
    EXPECT_FLOAT_EQ(angle.v, -7.5f);
    Frames(5, 0.25f);
    EXPECT_EQ(angle.v, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, LoopTypesOfAWholeSequence) {
    struct Case {
        LoopType type;
        float at1_25;
        float end;
    };
    // The values a quarter into the second pass, then at the end: Restart begins again at 0, Yoyo
    // runs back from 1 (1 - 0.25), and Incremental carries on from 1 (1 + 0.25) and so ends at 2.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1.0f},
        {LoopType::Yoyo, 0.75f, 0.0f},
        {LoopType::Incremental, 1.25f, 2.0f},
    };
    for (const Case& c : cases) {
        Tweens::Reset();
        Value x;
        std::vector<float> atCallback;
        int steps = 0;
        auto seq = Tweens::NewSequence()
                       .Append(LinearTo(x, 1.0f, 1.0f))
                       .InsertCallback(0.5f, [&] { atCallback.push_back(x.v); })
                       .SetLoops(2, c.type)
                       .OnStepComplete([&] { ++steps; });
        const std::string name(eng::LoopTypeName(c.type));
        Frames(5, 0.25f);
        EXPECT_FLOAT_EQ(x.v, c.at1_25) << name;
        Frames(3, 0.25f);
        EXPECT_EQ(x.v, c.end) << name;
        // A step is one pass, so two loops report twice, the last one included.
        EXPECT_EQ(steps, 2) << name;
        EXPECT_EQ(atCallback.size(), 2u) << name << ": the callback runs on every pass";
        EXPECT_FALSE(seq.IsActive()) << name;
    }
}

TEST_F(Sequences, EaseAppliesToTheWholeTimeline) {
    Value x;
    Tweens::NewSequence().Append(LinearTo(x, 1.0f, 1.0f)).SetEase(Ease::OutQuad);
    Frame(0.5f);
    // The nested tween is linear, so the curve comes from the sequence alone: OutQuad at half time
    // is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(x.v, 0.75f);
}

TEST_F(Sequences, NestedSequencesAndDelayOfTheWhole) {
    Value x, y;
    auto inner = Tweens::NewSequence().Append(LinearTo(x, 1.0f, 1.0f));
    // On the timeline the inner sequence runs from 0.5 to 1.5, and y joins it from 0.5 to 1.0.
    // With the delay the whole takes 0.25 + 1.5 = 1.75 s, the seven frames stepped below.
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .Join(LinearTo(y, 2.0f, 0.5f))
        .SetDelay(0.25f);
    Frame(0.25f);
    EXPECT_EQ(x.writes, 0);
    Frames(4, 0.25f);  // 1.25 - 0.25 delay = 1.0 on the timeline
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_EQ(y.v, 2.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Sequences, CompleteSkipsInsideCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        Tweens::Reset();
        Value x, y;
        int inside = 0, completes = 0;
        auto seq = Tweens::NewSequence()
                       .Append(LinearTo(x, 1.0f, 1.0f))
                       .AppendCallback([&] { ++inside; })
                       .Append(LinearTo(y, 3.0f, 1.0f))
                       .OnComplete([&] { ++completes; });
        Frame(0.25f);
        // Jumps from 0.25 to the end. y had not been reached yet but must still get its end value.
        // OnComplete fires either way; the flag decides only about the callback placed at 1.
        seq.Complete(withCallbacks);
        EXPECT_EQ(x.v, 1.0f);
        EXPECT_EQ(y.v, 3.0f);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(inside, withCallbacks ? 1 : 0);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(Sequences, OnlyCallbacksRunOnTheNextTick) {
    std::vector<int> order;
    Tweens::NewSequence()
        .AppendCallback([&] { order.push_back(1); })
        .AppendCallback([&] { order.push_back(2); })
        .OnComplete([&] { order.push_back(3); });
    // A sequence of callbacks has no length, yet nothing runs while it is being built. The first
    // tick then runs them in the order they were added and completes.
    EXPECT_TRUE(order.empty());
    Frame(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Sequences, RejectsTweensThatCannotJoin) {
    eng::LogCapture log;
    Value x, y;
    auto running = LinearTo(x, 1.0f, 1.0f);
    // One tick is enough to make the tween count as running, which is what rules it out below.
    Frame(0.25f);
    auto seq = Tweens::NewSequence().Append(running);
    EXPECT_TRUE(log.Contains(
        "Sequence: a tween that is running, finished or in another sequence cannot be added"));
    EXPECT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive()) << "the rejected tween carries on on its own";

    auto spare = LinearTo(y, 1.0f, 1.0f);
    auto other = Tweens::NewSequence().Append(spare);
    log.Clear();
    // spare already belongs to the other sequence. The log was cleared just before, so the single
    // record is this refusal.
    seq.Append(spare);
    EXPECT_EQ(log.Records().size(), 1u);
    seq.Append(seq);
    EXPECT_TRUE(log.Contains("Sequence: cannot add a sequence to itself"));
    seq.Append(eng::TweenHandle{});
    EXPECT_TRUE(log.Contains("Sequence: cannot add an empty tween"));

    // This tick starts the other sequence, which closes it to changes: its length stays at 1 s
    // instead of growing to 2 s.
    Frame(0.25f);
    log.Clear();
    other.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains("Sequence: cannot change a sequence once it has started"));
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
}

TEST_F(Sequences, EndlessNestedTweenPlaysOnce) {
    eng::LogCapture log;
    Value x;
    auto seq = Tweens::NewSequence().Append(LinearTo(x, 1.0f, 0.5f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("Sequence: an endless tween inside a sequence plays once"));
    // Endless loops would leave the sequence without an end, so the nested tween is cut to a
    // single pass of 0.5 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(3, 0.25f);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}
