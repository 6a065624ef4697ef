// Frame hooks that add and remove hooks while their stage runs: a removed hook stops at once, an
// added one starts with the next frame, and a hook removing itself (or everything) finishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::FrameLoop;
using eng::FrameStage;

TEST(FrameHooksTest, ChangesMadeWhileAStageRunsTakeEffectAsTheyShould) {
    test::TestRuntime runtime;
    std::vector<std::string> calls;
    int second = 0, added = 0;
    int first = FrameLoop::AddHook(FrameStage::EndOfFrame, [&] {
        calls.push_back("first");
        // Removes itself and the next hook, and adds many (the list grows under the stage).
        FrameLoop::RemoveHook(first);
        FrameLoop::RemoveHook(second);
        for (int i = 0; i < 64; ++i) {
            added = FrameLoop::AddHook(FrameStage::EndOfFrame, [&calls, i] {
                calls.push_back("added" + std::to_string(i));
            });
        }
        calls.push_back("first done");
    });
    second = FrameLoop::AddHook(FrameStage::EndOfFrame, [&] { calls.push_back("second"); });
    runtime.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first done"}));

    calls.clear();
    runtime.Step();
    ASSERT_EQ(calls.size(), 64u) << "the added ones run from the next frame, the removed never";
    EXPECT_EQ(calls.front(), "added0");
    EXPECT_EQ(calls.back(), "added63");
    for (int i = 0; i < 64; ++i) FrameLoop::RemoveHook(added - i);

    calls.clear();
    int clearer = FrameLoop::AddHook(FrameStage::EndOfFrame, [&] {
        calls.push_back("clearer");
        FrameLoop::RemoveHook(clearer);
    });
    FrameLoop::AddHook(FrameStage::EndOfFrame, [&] { calls.push_back("after"); });
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer", "after", "after"}));
}

}  // namespace
