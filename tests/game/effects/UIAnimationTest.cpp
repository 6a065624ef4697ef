// Authored UI tweens: they replay from their start values on every enable, OnStart and
// OnComplete frame the run, and the last entry's loop setting is the one that holds.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/UIAnimation.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::AnimatedProperties;
using game::AnimationType;
using game::UIAnimation;

// Filled through references held by the listeners that MakeAnimation adds, so the caller's Counts
// has to stay alive while frames are being stepped.
struct Counts {
    int started = 0;
    int completed = 0;
};

// The object is switched off before the component is added, so no run can start until the test
// enables it. By then the delay, the duration, the entries and both listeners are in place, and
// the very first OnStart is counted.
UIAnimation* MakeAnimation(const std::vector<AnimatedProperties>& entries, Counts& counts,
                           float delay = 0.25f, float duration = 0.5f) {
    auto* rect = eng::RectTransform::Create("Popup");
    rect->gameObject().AddComponent<eng::CanvasGroup>();
    rect->gameObject().SetActive(false);
    auto* anim = rect->gameObject().AddComponent<UIAnimation>();
    anim->Delay = delay;
    anim->Duration = duration;
    anim->Animations = entries;
    anim->OnStart.Add([&counts] { ++counts.started; });
    anim->OnComplete.Add([&counts] { ++counts.completed; });
    return anim;
}

TEST(UIAnimationTest, ReplaysFromItsStartValuesOnEveryEnable) {
    test::TestRuntime runtime;
    AnimatedProperties pop;
    pop.AnimationType = AnimationType::Scale;
    pop.scaleStart = {0, 0, 0};
    pop.scaleEnd = {1, 1, 1};
    AnimatedProperties fade;
    fade.AnimationType = AnimationType::Fade;
    fade.fadeStart = 0;
    fade.fadeEnd = 1;
    AnimatedProperties slide;
    slide.AnimationType = AnimationType::Position;
    slide.positionStart = {0, -200, 0};
    slide.positionEnd = {0, 40, 0};
    Counts counts;
    // With the default delay of 0.25 s and 0.5 s for each entry, the three entries in a row end at
    // 0.25 + 3 * 0.5 = 1.75 s.
    UIAnimation* anim = MakeAnimation({pop, fade, slide}, counts);
    auto& go = anim->gameObject();
    auto* group = go.GetComponent<eng::CanvasGroup>();
    auto* rect = go.GetComponent<eng::RectTransform>();

    // The second pass starts with the end values (scale 1, alpha 1, y 40) still on the object, so
    // it passes only if enabling writes the start values again.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        go.SetActive(true);
        // Start values at once, before the delay has passed.
        EXPECT_EQ(counts.started, run);
        EXPECT_EQ(go.transform().localScale().x, 0);
        EXPECT_EQ(group->alpha(), 0);
        EXPECT_EQ(rect->anchoredPosition().y, -200);
        runtime.RunSeconds(0.2);
        EXPECT_EQ(go.transform().localScale().x, 0);  // still in the delay
        // OnComplete after Delay + Duration: not before.
        runtime.RunSeconds(0.5);
        EXPECT_EQ(counts.completed, run - 1);
        // This brings the run to 2.0 s, past its end at 1.75 s. The check before it was made at
        // 0.7 s, when even the first entry, due to end at 0.75 s, was still moving.
        runtime.RunSeconds(1.3);
        EXPECT_EQ(counts.completed, run);
        // The entries run one after the other, each to its end.
        EXPECT_FLOAT_EQ(go.transform().localScale().x, 1);
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40);
        go.SetActive(false);
    }
}

TEST(UIAnimationTest, DisablingMidwayStopsTheRunAndItsCompletion) {
    test::TestRuntime runtime;
    AnimatedProperties pop;
    pop.scaleStart = {0, 0, 0};
    Counts counts;
    UIAnimation* anim = MakeAnimation({pop}, counts);
    anim->gameObject().SetActive(true);
    // 0.4 s is the 0.25 s delay plus 0.15 s of the 0.5 s tween, so the object is disabled with the
    // scale partway.
    runtime.RunSeconds(0.4);
    anim->gameObject().SetActive(false);
    const float frozen = anim->transform().localScale().x;
    // One more second would carry the run to 1.4 s, well past its end at 0.75 s. A tween that
    // outlived the disabling would show up here as a changed scale or as a completion.
    runtime.RunSeconds(1);
    EXPECT_EQ(anim->transform().localScale().x, frozen);
    EXPECT_EQ(counts.completed, 0);
}

TEST(UIAnimationTest, AnEmptyListStillFramesTheRun) {
    test::TestRuntime runtime;
    Counts counts;
    // Without entries the run still lasts Delay + Duration = 0.5 + 1.0 = 1.5 s. The checks sit on
    // either side of that: no completion at 1.4 s, one at 1.6 s.
    UIAnimation* anim = MakeAnimation({}, counts, 0.5f, 1.0f);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(counts.started, 1);
    runtime.RunSeconds(1.4);
    EXPECT_EQ(counts.completed, 0);
    runtime.RunSeconds(0.2);
    EXPECT_EQ(counts.completed, 1);
}

TEST(UIAnimationTest, TheLastEntrysLoopSettingWins) {
    test::TestRuntime runtime;
    AnimatedProperties endless;
    endless.LoopCount = -1;
    endless.LoopType = eng::LoopType::Yoyo;
    AnimatedProperties twice;
    twice.AnimationType = AnimationType::PunchScale;
    twice.punchScaleEnd = {0.2f, 0.2f, 0};
    twice.LoopCount = 2;
    twice.LoopType = eng::LoopType::Restart;
    Counts counts;
    // The two entries ask for different loop counts and loop types, so the values read back from
    // the sequence show which entry decided. With no delay, one play is 2 * 0.25 = 0.5 s.
    UIAnimation* anim = MakeAnimation({endless, twice}, counts, 0, 0.25f);
    anim->gameObject().SetActive(true);
    const eng::Tween* seq = anim->sequence().Get();
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->Loops(), 2);
    EXPECT_EQ(seq->loopType(), eng::LoopType::Restart);
    runtime.RunSeconds(1.2);  // two plays of 0.5 s
    EXPECT_TRUE(anim->sequence().IsComplete());

    // Reversed order: now the endless entry is last and the run never finishes.
    anim->gameObject().SetActive(false);
    // The list is swapped while the object is off; the next enable builds its sequence from the
    // new order.
    anim->Animations = {twice, endless};
    anim->gameObject().SetActive(true);
    // A negative loop count means endless. The 3 s that follow would be six plays of 0.5 s, so a
    // sequence still active after them is not merely finishing a second loop.
    EXPECT_LT(anim->sequence().Get()->Loops(), 0);
    runtime.RunSeconds(3);
    EXPECT_TRUE(anim->sequence().IsActive());
}

}  // namespace
