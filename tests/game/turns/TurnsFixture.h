#pragma once
// A headless battle field for the turn tests: a TurnManager, ships of both sides with their
// ShipUnit and ShipAI, and a camera for screen-to-world conversion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/ShipDefinition.h"
#include "game/turns/EnemyAIMovement.h"
#include "game/turns/ShipAI.h"
#include "game/turns/ShipBody.h"
#include "game/turns/TurnManager.h"
#include "tests/support/TestRuntime.h"

namespace turns_test {

class TurnsFixture : public ::testing::Test {
  protected:
    // `drawn`: frames are drawn offscreen, for what is worked out only when it is shown.
    explicit TurnsFixture(bool drawn = false) : rt(1, drawn) {}

    test::TestRuntime rt;
    eng::LogCapture log;
    game::TurnManager* turns = nullptr;
    game::EnemyAIMovement* targeting = nullptr;
    eng::Camera* camera = nullptr;
    std::shared_ptr<eng::ScriptedInput> script = std::make_shared<eng::ScriptedInput>();
    std::vector<std::string> started;  // names of the ships whose turns started, in order

    // Finished matches on record; 0 makes this the player's first match ever.
    void SetPlays(int plays) { eng::PreferencesStore::Get().SetInt("totalPlays", plays); }

    // Creates the TurnManager with quick enemy turns; call SetPlays first.
    void MakeTurnManager() {
        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->setTag(eng::Camera::kMainCameraTag);
        cameraObject->transform().setPosition({0, 0, -10});
        camera = cameraObject->AddComponent<eng::Camera>();
        eng::Input::AddSource(script);

        eng::GameObject* object = eng::GameObject::Create("TurnManager");
        targeting = object->AddComponent<game::EnemyAIMovement>();
        turns = object->AddComponent<game::TurnManager>();
        turns->enemyAI = targeting;
        turns->enemyThinkingTimeMin = turns->enemyThinkingTimeMax = 0.05f;
        turns->initialWaitTime = 0.1f;
        turns->velocityCheckInterval = 0.1f;
        turns->maxWaitTime = 0.3f;
        turns->useRandomFirstPlayer = false;
        turns->OnTurnStarted.Add(
            [this](game::ShipUnit* ship) { started.push_back(ship->gameObject().name()); });
        rt.Step();  // Start: reads the play count
    }

    // A ship as the game builds it; without a body it only has a visual child and its ShipAI.
    game::ShipUnit* MakeShip(const std::string& name, game::Team team, int spawnOrder,
                             eng::Vec2 position = {}, bool withBody = false, int melee = 20) {
        eng::GameObject* object = eng::GameObject::Create(name);
        object->transform().setPosition({position.x, position.y, 0});
        game::ShipUnit* unit = nullptr;
        eng::World::Batch([&] {
            if (withBody) {
                game::AddShipBody(*object, game::art::HullStyle{}, 1);
            } else {
                eng::GameObject::Create("Visual", &object->transform());
                object->AddComponent<game::ShipAI>();
            }
            unit = object->AddComponent<game::ShipUnit>();
        });
        unit->SetupTeam(team);
        definition_.meleeAttack = melee;
        definition_.maxLife = 100;
        unit->SetCombatStats(&definition_, 1);
        if (spawnOrder >= 0 && turns) turns->RegisterUnitWithSpawnOrder(unit, spawnOrder);
        return unit;
    }
    game::ShipDefinition definition_;

    static game::ShipAI* AI(game::ShipUnit* unit) { return unit->GetComponent<game::ShipAI>(); }

    // Runs until `count` turns have started (or the time runs out).
    bool RunTurns(size_t count, double maxSeconds = 60) {
        return rt.RunUntil([&] { return started.size() >= count; }, maxSeconds);
    }

    eng::Vec2 ToScreen(eng::Vec2 world) const {
        const eng::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

}  // namespace turns_test
