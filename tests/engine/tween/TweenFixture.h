#pragma once
// Tween tests step the clocks by hand: each Frame(dt) begins a frame of `dt` real seconds and
// advances the tweens once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Tweens::Reset();
    }
    void TearDown() override {
        eng::Tweens::Reset();
        eng::Time::Reset();
    }
    static void Frame(float dt) {
        eng::Time::BeginFrame(dt);
        eng::Tweens::Tick();
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
};

// A float with a getter and a setter, for tweens that need something to move.
struct Value {
    float v = 0;
    int writes = 0;
    auto Get() {
        return [this] { return v; };
    }
    auto Set() {
        return [this](float x) {
            v = x;
            ++writes;
        };
    }
};

// A linear tween of `value` to `end`.
inline eng::TweenHandle LinearTo(Value& value, float end, float duration) {
    return eng::Tweens::To(value.Get(), value.Set(), end, duration).SetEase(eng::Ease::Linear);
}
