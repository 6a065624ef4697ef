// The balance bar: where it leans for the fleets' health, and its reactions to the match states.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/battle/ShipUnit.h"
#include "game/battle/ui/VictorySliderController.h"
#include "game/turns/ShipAI.h"
#include "tests/game/battleui/ScreensTestSupport.h"

namespace screenstest {
namespace {

using game::InGameManager;
using game::ShipAI;
using game::ShipUnit;
using game::VictorySliderController;
using GameState = InGameManager::GameState;

class VictorySliderTest : public ScreensTest {
  protected:
    // Nothing here hands the controller its bar or its manager. The manager therefore exists
    // first, and the slider is put on the same object ahead of the controller.
    void SetUp() override {
        MakeManager();
        eng::World::Batch([&] {
            auto* rect = eng::RectTransform::Create("Balance");
            bar = rect->gameObject().AddComponent<eng::Slider>();
            controller = rect->gameObject().AddComponent<VictorySliderController>();
        });
        runtime.Step();
    }
    // Makes a ship at full health and brings it down by damage: Ship(100, 20) takes 80. When the
    // wanted health is not below the maximum, no damage is dealt. It steps the runtime, so time
    // moves on for anything already in the scene.
    eng::Ref<ShipUnit> Ship(int maxHealth, int health) {
        eng::GameObject* object = eng::GameObject::Create("Ship");
        eng::GameObject::Create("Visual", &object->transform());
        auto* unit = object->AddComponent<ShipUnit>();
        auto* ai = object->AddComponent<ShipAI>();
        ai->SetMaxHealth(maxHealth, true);
        runtime.Step();
        if (health < maxHealth) ai->TakeDamage(maxHealth - health, {0, 0}, 0);
        return unit;
    }
    eng::Slider* bar = nullptr;
    VictorySliderController* controller = nullptr;
};

TEST_F(VictorySliderTest, StartsBalanced) {
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

// The expected values are the allies' remaining fraction divided by the sum of both fractions.
// Allies at half against a full enemy give 0.5 / (0.5 + 1) = 1/3. The first case rules out
// comparing raw health, since 160 against 80 would give 2/3 instead of 0.5.
TEST_F(VictorySliderTest, LeansTowardsTheSideWithMoreOfItsHealthLeft) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> allies, enemies;  // max, current
        bool sinkEnemies, sinkAllies;
        float expected;
    };
    const Case cases[] = {
        {"both at full health", {{100, 100}, {60, 60}}, {{80, 80}}, false, false, 0.5f},
        {"allies at half", {{100, 50}}, {{100, 100}}, false, false, 1.0f / 3},
        {"enemy fleet gone", {{100, 10}}, {{100, 100}}, true, false, 1.0f},
        {"ally fleet gone", {{100, 100}}, {{100, 40}}, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VictorySliderController::Units allies, enemies;
        for (auto [max, hp] : c.allies) allies.push_back(Ship(max, hp));
        for (auto [max, hp] : c.enemies) enemies.push_back(Ship(max, hp));
        // One controller serves all the cases, so what the previous one left is cleared before the
        // new fleets are watched.
        controller->ResetSlider();
        // The controller receives pointers to these local lists, so monitoring has to stop before
        // the loop body ends.
        controller->StartMonitoring(&allies, &enemies);
        // Ships are sunk only after monitoring has begun, so they are part of the fleet's starting
        // strength and count as lost health.
        if (c.sinkEnemies)
            for (auto& ship : enemies) eng::World::Destroy(&ship->gameObject());
        if (c.sinkAllies)
            for (auto& ship : allies) eng::World::Destroy(&ship->gameObject());
        runtime.RunSeconds(1.8);  // the next update and its animation
        EXPECT_NEAR(bar->value(), c.expected, 1e-4f);
        controller->StopMonitoring();
        // References to ships sunk above are dead by now and must not be followed.
        for (auto& ship : allies)
            if (ship.Alive()) eng::World::Destroy(&ship->gameObject());
        for (auto& ship : enemies)
            if (ship.Alive()) eng::World::Destroy(&ship->gameObject());
        runtime.Step();
    }
}

// Raises the manager's state event by hand, so the controller's reactions are checked without
// playing a match.
TEST_F(VictorySliderTest, FollowsTheMatchStates) {
    VictorySliderController::Units allies{Ship(100, 20)}, enemies{Ship(100, 100)};
    controller->StartMonitoring(&allies, &enemies);
    runtime.RunSeconds(0.6);
    // The fleets stand at 0.2 and 1, which puts the target at 0.2 / 1.2, about 0.17. After this
    // short run the bar may still be moving, so only its direction is checked.
    const float leaning = bar->value();
    EXPECT_LT(leaning, 0.5f);

    manager->OnStateChanged.Invoke(GameState::RoundEnd);
    EXPECT_FALSE(controller->isActive());
    // With both fleets whole again, a bar still being updated would return to 0.5; staying put is
    // what shows that it is frozen.
    allies[0]->GetComponent<ShipAI>()->SetMaxHealth(100, true);
    runtime.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(bar->value(), leaning) << "frozen after the round";

    manager->OnStateChanged.Invoke(GameState::DraftUnits);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    // The remembered starting strength is dropped along with the bar's position, so the next round
    // measures its own fleets.
    EXPECT_EQ(controller->initialAllyMaxHealth(), 0);

    // Play starts from the manager's own lists (empty here): nothing to show, the bar stays.
    manager->OnStateChanged.Invoke(GameState::RoundPlaying);
    EXPECT_TRUE(controller->isActive());
    runtime.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

}  // namespace
}  // namespace screenstest
