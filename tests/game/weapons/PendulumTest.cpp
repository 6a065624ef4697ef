// The swinging ornament: one per map, a damped swing, kicks capped at 45 degrees.
#include <cmath>

#include "game/weapons/PendulumSwing2D.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace weapons_test;
using game::PendulumSwing2D;

namespace {

// The swing only shows, so its motion is checked where frames are drawn.
class PendulumTest : public WeaponsFixture {
  protected:
    // Drawn by default, unlike the base fixture, since the motion tests need frames;
    // HeadlessPendulumTest passes false to turn that off.
    explicit PendulumTest(bool drawn = true) : WeaponsFixture(drawn) {}
    PendulumSwing2D* Make(const char* name, bool perpetual = false) {
        PendulumSwing2D* swing = nullptr;
        eng::World::Batch([&] {
            swing = eng::GameObject::Create(name)->AddComponent<PendulumSwing2D>();
            // Without random phase and jitter the angle depends on time alone, so the tests can
            // compare it with a formula.
            swing->randomizePhase = false;
            swing->microJitter = 0;
            swing->perpetual = perpetual;
        });
        return swing;
    }
};

TEST_F(PendulumTest, SecondOrnamentRemovesItself) {
    PendulumSwing2D* first = Make("First");
    // Held by Ref because the step is expected to destroy this one, and Alive() can still be asked
    // afterwards where a raw pointer would dangle.
    eng::Ref<PendulumSwing2D> second = Make("Second");
    rt.Step();
    EXPECT_EQ(PendulumSwing2D::Instance(), first);
    EXPECT_FALSE(second.Alive());
}

struct KickCase {
    const char* name;
    float start;
    float kick;
    float expected;
};

class KickTest : public PendulumTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(KickTest, KickAddsToTheAmplitudeUpTo45Degrees) {
    const KickCase& c = GetParam();
    PendulumSwing2D* swing = Make("Swing");
    swing->SetAmplitude(c.start, true);
    swing->Kick(c.kick);
    EXPECT_FLOAT_EQ(swing->CurrentAmplitude(), c.expected);
}

// Both start and kick count by size: -30 kicked by 30 gives 30 + 30 = 60, cut to 45, where a
// signed sum would give 0.
INSTANTIATE_TEST_SUITE_P(Kicks, KickTest,
                         ::testing::Values(KickCase{"small", 10, 5, 15},
                                           KickCase{"negative_counts_as_size", 10, -5, 15},
                                           KickCase{"capped", 40, 20, 45},
                                           KickCase{"from_negative_amplitude", -30, 30, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PendulumTest, SwingDiesAwayUnlessPerpetual) {
    PendulumSwing2D* damped = Make("Damped");
    // Quarter of a swing at 0.6 Hz is the first peak.
    const float peakTime = 1.0f / (4 * 0.6f);
    // The peak comes at 1 / 2.4 = 0.417 s, where damping leaves 10 * exp(-0.083), about 9.2
    // degrees. Twenty seconds later the envelope is down to about 0.17, well under the 0.5 limit.
    EXPECT_NEAR(damped->AngleAt(peakTime), 10 * std::exp(-0.2f * peakTime), 1e-3f);
    EXPECT_LT(std::fabs(damped->AngleAt(peakTime + 20)), 0.5f);
    damped->perpetual = true;
    // The added time works out at 20 s, which is 12 whole swings at 0.6 Hz, so this lands on the
    // same peak, now undamped at 10.
    EXPECT_NEAR(damped->AngleAt(peakTime + 20 / 0.6f * 0.6f), 10, 1e-2f);
    rt.RunSeconds(0.5);
    const float z = damped->transform().localEulerAngles().z;
    EXPECT_TRUE(z > 0.5f && z < 10.5f) << z;
}

class HeadlessPendulumTest : public PendulumTest {
  protected:
    HeadlessPendulumTest() : PendulumTest(false) {}
};

TEST_F(HeadlessPendulumTest, NothingDrawnNothingSwingsButKicksStillCount) {
    PendulumSwing2D* swing = Make("Swing", true);
    rt.RunSeconds(0.5);
    EXPECT_EQ(swing->transform().localEulerAngles().z, 0.0f);
    swing->Kick(5);
    // No amplitude was set, so this is the default 10 plus the kick of 5.
    EXPECT_FLOAT_EQ(swing->CurrentAmplitude(), 15);
    rt.RunSeconds(0.5);
    EXPECT_EQ(swing->transform().localEulerAngles().z, 0.0f);
}

}  // namespace
