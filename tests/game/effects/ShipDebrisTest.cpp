// Every hit a ship takes throws its splinters with the debris sound; a flurry of hits plays the
// sound at most ten times a second.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/ShipTemplates.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/ShipDefinition.h"
#include "game/content/Content.h"
#include "game/effects/PS_OnEffectStopped.h"
#include "game/scenes/ShipDebris.h"
#include "game/services/SoundManager.h"
#include "game/turns/ShipAI.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(ShipDebrisTest, EachHitThrowsSplintersAndTheSoundIsCappedAtTenASecond) {
    test::TestRuntime runtime;
    auto* sound = eng::GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    sound->dropDebrish = std::make_shared<eng::AudioClip>("debris", std::vector<float>(441, 0.1f));
    game::GameContent content = game::Content::LoadFrom(game::Content::SourceContentDir());
    auto ship = content.FindShip("ram_sloop");
    ASSERT_NE(ship, nullptr);
    game::InstallShipDebris();
    game::ShipTemplates::Register(ship);
    eng::GameObject* object = eng::World::Instantiate(*ship->GetTemplateForTier(1), {0, 0, 0});
    object->GetComponent<game::ShipUnit>()->SetupTeam(game::Team::Ally);
    auto* ai = object->GetComponent<game::ShipAI>();
    ASSERT_NE(ai, nullptr);
    eng::ParticleSystem* debris = ai->debrishParticleSystem.Get();
    ASSERT_NE(debris, nullptr) << "the ship carries its splinters";
    ASSERT_NE(debris->gameObject().GetComponent<game::PS_OnEffectStopped>(), nullptr);
    runtime.Step(3);
    eng::AudioMixer::ClearHistory();

    // One hit: a burst of splinters and one sound.
    ai->TakeDamage(1, {0, 1}, 0);
    runtime.Step(2);
    EXPECT_GT(debris->particleCount(), 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("debris"), 1);

    // A hit every two frames for two seconds (an arrow storm): never more than ten a second.
    runtime.RunSeconds(1.0);
    eng::AudioMixer::ClearHistory();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 2 == 0) ai->TakeDamage(0, {0, 1}, 0);
        runtime.Step();
    }
    const int sounds = eng::AudioMixer::PlayCount("debris");
    EXPECT_GE(sounds, 2);
    EXPECT_LE(sounds, 21);
}

}  // namespace
