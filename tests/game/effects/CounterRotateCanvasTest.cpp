// The counter-rotating canvas: its world rotation mirrors its parent's on the chosen axes, and a
// missing parent is reported by name.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/effects/CounterRotateCanvas.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::CounterRotateCanvas;

TEST(CounterRotateCanvasTest, WorldRotationMirrorsTheParentOnChosenAxes) {
    test::TestRuntime runtime;
    auto* ship = eng::GameObject::Create("Ship");
    auto* bar = eng::GameObject::Create("Bar", &ship->transform());
    auto* counter = bar->AddComponent<CounterRotateCanvas>();
    ship->transform().setEulerAngles({0, 0, 40});
    runtime.Step();
    EXPECT_NEAR(bar->transform().eulerAngles().z, 320, 1e-3f);

    // It follows the parent every frame, after the parent's own updates.
    ship->transform().setEulerAngles({0, 0, 90});
    runtime.Step();
    EXPECT_NEAR(bar->transform().eulerAngles().z, 270, 1e-3f);

    counter->SetCounterRotationAxes(true, true, false);
    runtime.Step();
    EXPECT_NEAR(bar->transform().eulerAngles().z, 0, 1e-3f);

    auto* other = eng::GameObject::Create("Other");
    other->transform().setEulerAngles({0, 0, 10});
    counter->SetCounterRotationAxes(true, true, true);
    counter->SetParentReference(&other->transform());
    runtime.Step();
    EXPECT_NEAR(bar->transform().eulerAngles().z, 350, 1e-3f);
}

TEST(CounterRotateCanvasTest, WarnsWhenThereIsNoParent) {
    test::TestRuntime runtime;
    eng::LogCapture log;
    auto* lone = eng::GameObject::Create("Lonely");
    lone->AddComponent<CounterRotateCanvas>();
    runtime.Step(2);
    EXPECT_EQ(log.Count("[CounterRotateCanvas] No se encontró objeto padre para Lonely"), 1);
}

}  // namespace
